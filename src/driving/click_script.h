#pragma once
// A gas or brake button: held, it ramps every wheel's motor from the wheel's
// own spin, so the motor takes over smoothly, and fades the engine sound in;
// released, every wheel rolls free and the sound fades down. The sound is
// not heard while the game stands still (paused, or after the run ended).
#include "platform/audio/audio_source.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/time/routine.h"

namespace game {

class ClickScript : public platform::Behaviour {
 public:
  /// The pedal is held; set by its press and release.
  bool clickedIs = false;
  /// Hidden while the pedal is held; the scene hands it the car pen.
  platform::Ref<platform::GameObject> Swipe;
  /// Hidden while held, shown at release; the scene hands it the road pen.
  platform::Ref<platform::GameObject> Swipe1;
  /// The engine hum, its object's audio source, found on creation.
  platform::Ref<platform::AudioSource> audioSource;
  /// The gas pedal (ramps forward), else the brake; set by the scene.
  bool isGas = false;

  void Awake() override;
  void Update() override;
  void DumpFields(nlohmann::json& out) const override;

  void Down();
  void Up();

 private:
  // The game stands still or the run is over: no engine to hear.
  static bool Silenced();
  platform::Routine UpVolume();
  platform::Routine DownVolume();
};

}  // namespace game
