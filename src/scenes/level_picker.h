#pragma once
// The level picker: a picture button "LevelPicker" that opens the window
// "LevelPickerWindow", a scrolling grid of the designed levels by world:
// each world that has levels a heading (named as the world is in the level
// files, "meadow", ...) with a small backdrop, its name, the stars earned in
// it and a lock while it is shut, then its levels ("Level1", "Level2", ... by
// their file numbers) in its colours, each with its number, the stars of its
// latest finish and a lock while it is closed; a press on an open one begins
// the designed levels on it. The window has a cross and waits hidden
// on the canvas of `parent`.
#include "levels/level_choice.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_factory.h"

namespace game {

struct LevelPickerParts {
  platform::Button* button = nullptr;
  platform::GameObject* window = nullptr;
  LevelChoice* choice = nullptr;
};

// The button at `place` on `parent`, the window on its canvas.
LevelPickerParts LevelPickerButton(platform::Transform& parent, const platform::UiPlace& place);

}  // namespace game
