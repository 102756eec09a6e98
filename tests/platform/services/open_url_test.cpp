// Opening an address: the opener gets the address as one argument, shell
// characters and all, and no shell ever reads it; every other scheme is
// refused before anything is started.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "common/recording_opener.h"
#include "common/world.h"
#include "platform/core/debug.h"
#include "platform/services/application.h"

namespace {

namespace fs = std::filesystem;
using platform::Application;
using testing_support::LogContains;

class OpenUrlTest : public testing_support::World {
 protected:
  void SetUp() override {
    // Sets up the world first, since the opener is built from dataDir.
    World::SetUp();
    opener_.emplace(dataDir);
    record = opener_->record;
  }
  std::string Recorded() const { return opener_->Recorded(); }

  // Optional because it can only be built in SetUp, once dataDir is there to pass to it.
  std::optional<testing_support::RecordingOpener> opener_;
  fs::path record;
};

TEST_F(OpenUrlTest, TheAddressReachesTheOpenerAsOneArgument) {
  const fs::path marker = dataDir / "marker";
  // A shell reading this would run the touch and create the marker. ${IFS} stands in for the
  // space, because an address with a real space is refused, as the next test shows.
  const std::string address =
      "https://example.com/a?b=1&c=$(touch${IFS}" + marker.string() + ");d=`id`|e>f'g\"h*";
  EXPECT_TRUE(Application::OpenURL(address));
  EXPECT_EQ(Recorded(), "1\n" + address + "\n");
  EXPECT_FALSE(fs::exists(marker));
}

TEST_F(OpenUrlTest, OtherSchemesAreRefusedWithALogLine) {
  for (const char* address : {"file:///etc/passwd", "javascript:alert(1)", "ftp://example.com/",
                              "data:text/html,hi", "-h", "", "https://exa mple.com/"}) {
    // Cleared for each address, so a refusal logged for an earlier one cannot satisfy the check
    // below.
    platform::Debug::Clear();
    EXPECT_FALSE(Application::OpenURL(address)) << address;
    EXPECT_TRUE(LogContains("OpenURL: refused")) << address;
  }
  // An opener started by mistake would run on its own and might write late; without the wait, the
  // missing record would prove little.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(fs::exists(record));
}

TEST_F(OpenUrlTest, AHeadlessRunWithoutAnOpenerOnlyLogs) {
  // With an empty opener the call still returns true, although nothing is opened.
  Application::SetUrlOpener("");
  EXPECT_TRUE(Application::OpenURL("https://example.com/"));
  EXPECT_TRUE(LogContains("a headless run opens nothing"));
}

}  // namespace
