#pragma once
// Scene 0 until the title screen exists: the showcase. One screenshot shows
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
  float interval = 0.5f;  // seconds of game time between beats
  int beats = 0;
  // The background picture it scrolls (world units of offset per second), if any.
  std::shared_ptr<platform::Material> scrolling;
  platform::Vector2 scrollSpeed{0.06f, 0.02f};
  // A band across the top of the screen, drawn in the overlay; clear: none.
  platform::Color overlay = platform::Color::clear();

  void Start() override;
  void Update() override;

 private:
  platform::Routine Beat();
};

void BuildPlaceholderScene();

}  // namespace game
