#pragma once
// What every play scene is built on: the main camera with the workshop and
// the follow camera, the scene's background, the car root, the car and road
// pens, the workshop's interface with the garage windows, the car keeper and
// the fader. Each play scene adds its own world and rules around it.
#include <functional>

#include "driving/click_script.h"
#include "garage/save.h"
#include "platform/core/transform.h"
#include "platform/ui/button.h"
#include "scenes/garage_windows.h"
#include "scenes/reminders.h"
#include "scenes/sound_controls.h"
#include "shell/pause.h"
#include "workshop/massive.h"

namespace game {

struct PlaySetup {
  /// Motor speed given to every wheel at launch, degrees per second.
  int moveSpeed = 1000;
  /// The endless scene: no fall check, a wider view at launch.
  bool endless = false;
  /// Roads measure the ink they use (designed levels).
  bool levelMode = false;
  /// The keeper rebuilds the working car when the scene starts.
  bool loadAll = true;
  /// Builds the scene's own world, after the camera and before the car root.
  std::function<void()> world{};
};

// The controls the keyboard presses as the pointer would.
struct PlayControls {
  /// The gas and brake pedals, shown while a car runs.
  ClickScript* gas = nullptr;
  ClickScript* brake = nullptr;
  /// The tool bar's undo, the restart beside the pause, the pause button.
  platform::Button* undo = nullptr;
  platform::Button* restart = nullptr;
  platform::Button* pause = nullptr;
  /// "RESUME" in the pause menu.
  platform::Button* resume = nullptr;
};

// What the kit made that the scenes build on, handed over so that no scene
// looks a control up by its name: a name may change, the handle stays.
struct PlayScene {
  Massive* mas = nullptr;
  /// The interface root, "Canvas".
  platform::Transform* canvas = nullptr;
  Save* save = nullptr;
  /// The pause menu's behaviour: a scene with a finish hands it its panel.
  Pause* pause = nullptr;
  /// The picture behind the world.
  platform::GameObject* background = nullptr;
  /// The launch button, whose click the kit leaves to the scene.
  platform::Button* launch = nullptr;
  /// The tool bar's garage and save buttons.
  GarageControls garage{};
  /// The sound buttons, the music and the effects player.
  SoundControls sound{};
  /// The reminder's controller and popup.
  Reminders reminders{};
  /// What the keys press.
  PlayControls controls{};
};

PlayScene BuildPlayScene(const PlaySetup& setup);
// The kit a scene is built on: BuildPlayScene, unless a caller hands another.
using PlayKit = std::function<PlayScene(const PlaySetup&)>;

// A flat picture of `size` at `at`, drawn with `material`.
platform::GameObject* Quad(const std::string& name, platform::Vector3 at, platform::Vector2 size,
                           std::shared_ptr<platform::Material> material);

}  // namespace game
