// An offscreen GL frame that nobody reads back must still be waited for, as
// a window's swap waits: otherwise the driver queues frame after frame and
// the program's memory grows with every one.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "platform/render/render_fixture.h"
#include "platform/render/sprite_renderer.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

using namespace platform;

// Resident memory now, in megabytes.
double ResidentMb() {
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / 1048576.0;
}

class OffscreenPresentTest : public testing_support::RenderWorld {
 protected:
  void SetUp() override {
    World::SetUp();
#if defined(__SANITIZE_ADDRESS__)
    // The GL driver holds on to some memory to the end and is unloaded before
    // the leak check runs, so the checker would blame memory that is not ours.
    __lsan_disable();
#endif
    std::string error;
    render = testing_support::AddOffscreenRenderer(*engine, 1280, 720, error, "opengl");
    if (!render) GTEST_SKIP() << "no GL renderer here: " << error;
    MakeCamera(5.0f);
  }
  void TearDown() override {
    World::TearDown();
#if defined(__SANITIZE_ADDRESS__)
    __lsan_enable();
#endif
  }
};

// A busy frame at 1280x720 (a full-screen picture and a hundred squares over
// it), drawn many times without a read-back: after the first frames have
// settled, memory stays where it was. Left to queue, the driver took about
// half a megabyte more for each frame.
TEST_F(OffscreenPresentTest, MemoryStaysFlatOverManyFramesWithoutReadBack) {
#if defined(__SANITIZE_ADDRESS__)
  // The address checker keeps freed memory aside for a while (its
  // quarantine, a few hundred megabytes), so resident memory grows with
  // every frame's ordinary allocations and says nothing about the driver.
  GTEST_SKIP() << "resident memory is the address checker's here";
#endif
  auto tex = Texture2D::Create(256, 256);
  tex->Fill({200, 180, 160, 255});
  tex->Apply();
  MakeQuad("Backdrop", {0, 0, 5}, {18.0f, 10.0f}, Color::white(),
           Material::Create("Backdrop", Color::white(), tex));
  for (int i = 0; i < 100; ++i)
    MakeQuad("Square", {-8.0f + 0.16f * i, -4.0f + 0.08f * i, 0}, {1.0f, 1.0f},
             Color(0.1f * (i % 10), 0.2f, 0.5f, 0.5f));
  constexpr int kSettle = 100, kFrames = 600;
  for (int i = 0; i < kSettle; ++i) Step();
  const double before = ResidentMb();
  for (int i = 0; i < kFrames; ++i) Step();
  const double grown = ResidentMb() - before;
  EXPECT_LT(grown, 30.0) << "memory grew " << grown << " MB over " << kFrames << " frames";
}

}  // namespace
