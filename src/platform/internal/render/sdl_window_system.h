#pragma once
#include "platform/internal/guard.h"
// The window's side of the frame, first in every frame: takes the system's
// events, hands mouse, touch, key, wheel and text events to the input layer
// (screen pixels, origin bottom left, drawable pixels on a high-DPI screen),
// and handles the window itself: F11 and --fullscreen, resizing, closing
// (quit), focus and minimising (the application's focus and pause calls).
// It draws nothing: the RenderSystem with the window's device does that.
#include <string>

#include "platform/core/engine_system.h"
#include "platform/input/input_event.h"
#include "platform/internal/input/sdl_input_translator.h"

union SDL_Event;

namespace platform {

class SdlRenderDevice;

class SdlWindowSystem : public EngineSystem {
 public:
  int order() const override { return -200; }  // before input reads what came in
  void Poll() override;

 private:
  void Handle(const SDL_Event& e, SdlRenderDevice& device);
  void ToggleFullscreen(SdlRenderDevice& device);
  // The window shows at the place and size the player gave it.
  bool Windowed(SdlRenderDevice& device) const;

  // Window reports before this time (SDL ticks, ms) follow a fullscreen change.
  static constexpr unsigned long long kSettleMs = 750;
  unsigned long long settleUntil_ = 0;

  SdlInputTranslator input_;  // mouse, touch, keys and text go to Input through it
};

}  // namespace platform
