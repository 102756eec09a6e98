#pragma once
// The sound controls of a scene: the on and off buttons and the mute they
// show and the music (made once for the whole run). A scene with the
// controls begins unpaused.
//
// Mute and Play only change the sound; which button shows is the scene's
// set-up (each button hides itself and shows the other as it is pressed),
// and a later scene shows the state right as its controls begin.
#include <array>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/scene.h"

namespace game {

class Sound : public platform::Behaviour {
 public:
  /// The music player, made by the run's first Sound at its own position
  /// and kept across scene loads by the template; set by the scene.
  platform::Template sound;
  /// Element 0 shows while sound is on (pressing it mutes), element 1 while
  /// it is muted (pressing it plays); set by the scene.
  std::array<platform::Ref<platform::GameObject>, 2> buttons{};
  /// The music player has been made in this run.
  static bool s;
  /// Sound is muted, for the rest of the run (never stored: a new run starts
  /// with sound on).
  static bool mute;

  // Silences the music and every effect, holding them where they are.
  void Mute();
  // Lets them go on.
  void Play();

  void Awake() override;
  void Start() override;

  static void ResetShared();
};

}  // namespace game
