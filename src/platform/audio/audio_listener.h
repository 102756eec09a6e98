#pragma once
// The ear of the game: one for the program. Pausing it holds every source
// where it is (sources started meanwhile wait at their beginning); the sound
// controls' mute works through it.
namespace platform {

class AudioListener {
 public:
  static bool pause();
  static void SetPause(bool paused);
  // Master volume, kept within 0..1.
  static float volume();
  static void SetVolume(float volume);
};

}  // namespace platform
