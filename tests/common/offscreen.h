#pragma once
// The offscreen renderer for pixel tests: a render system on SDL's offscreen
// driver (software by default, as the screenshots use), and reading one pixel
// of the frame drawn last.
#include <string>

#include "platform/core/engine.h"
#include "platform/math/color.h"
#include "platform/render/render_system.h"

namespace testing_support {

// Adds it to the engine and sets the screen size; nullptr, with the reason in
// error, when SDL refuses.
platform::RenderSystem* AddOffscreenRenderer(platform::Engine& engine, int width, int height,
                                             std::string& error,
                                             const std::string& driver = "software");

// Pixel at (x, y), origin bottom left; a failed read is a test failure.
platform::Color32 ReadPixel(platform::RenderSystem& render, int x, int y);

}  // namespace testing_support
