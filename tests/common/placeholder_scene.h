#pragma once
// The showcase, a scene of the tests only. One screenshot shows
// what the renderer and the game's pictures can do: a camera with its
// background colour, a tiled background that scrolls, the ground, ribbon
// strokes, a line, sprites at several depths and turns, a particle burst,
// every picture, and the overlay. A behaviour logs from a routine, so the
// command line has something to run.
#include <memory>

#include "platform/core/behaviour.h"
#include "platform/math/color.h"
#include "platform/math/vector.h"
#include "platform/render/material.h"

namespace game {

class Heartbeat : public platform::Behaviour {
 public:
  /// Seconds of game time between beats.
  float interval = 0.5f;
  /// Beats so far, each one logged; run time.
  int beats = 0;
  /// The background picture it scrolls, if any; set by the scene.
  std::shared_ptr<platform::Material> scrolling;
  /// How fast the picture scrolls, in picture repeats per second of game time.
  platform::Vector2 scrollSpeed{0.06f, 0.02f};
  /// A band across the top of the screen, drawn in the overlay; clear: none. Set by the scene.
  platform::Color overlay = platform::Color::clear();

  void Start() override;
  void Update() override;

 private:
  platform::Routine Beat();
};

void BuildPlaceholderScene();

// Where the tests register the showcase: out of the way of the game's own scenes.
inline constexpr int kPlaceholderIndex = 91;
// Adds the showcase to the scene list (once) and returns its index.
int RegisterPlaceholderScene();

}  // namespace game
