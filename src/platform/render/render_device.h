#pragma once
// Where a frame is drawn. The SDL device draws into a window or offscreen;
// tests and the null back-end run without one.
#include <string>
#include <vector>

#include "platform/math/color.h"

namespace platform {

class DrawList;

class RenderDevice {
 public:
  virtual ~RenderDevice() = default;
  virtual std::string name() const = 0;
  // Drawable pixels (on a high-DPI screen more than the window's size).
  virtual void OutputSize(int& width, int& height) = 0;
  virtual void BeginFrame(Color32 clear) = 0;
  virtual void Draw(const DrawList& list) = 0;
  // A block of the frame drawn so far, x, y from the bottom left, rows from
  // the bottom. The block lies inside the frame.
  virtual bool ReadPixels(int x, int y, int width, int height, std::vector<Color32>& out) = 0;
  virtual void Present() = 0;
};

}  // namespace platform
