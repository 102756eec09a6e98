/*
 * Gives a test a renderer that needs no window, and single pixels to check from it.
 */
#include "common/offscreen.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/backends.h"
#include "platform/services/application.h"

namespace testing_support {

platform::RenderSystem* AddOffscreenRenderer(platform::Engine& engine, int width, int height,
                                             std::string& error, const std::string& driver) {
  auto device = platform::OpenOffscreenDevice(width, height, driver, error);
  if (!device) return nullptr;
  // Set only once the device has opened, so a failed call leaves the screen size alone.
  platform::Screen::SetSize(width, height);
  // The engine owns the system; the caller's pointer is only borrowed.
  return &static_cast<platform::RenderSystem&>(
      engine.AddSystem(std::make_unique<platform::RenderSystem>(std::move(device))));
}

platform::Color32 ReadPixel(platform::RenderSystem& render, int x, int y) {
  std::vector<platform::Color32> px;
  EXPECT_TRUE(render.ReadScreen(x, y, 1, 1, px)) << "pixel " << x << "," << y;
  // EXPECT_TRUE does not stop the function, so an empty read must not be indexed.
  return px.empty() ? platform::Color32{} : px[0];
}

}  // namespace testing_support
