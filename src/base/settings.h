#pragma once
// The game's settings, kept in one place so they are easy to change: who made
// the game, where players write to, where its store page lives, and its keys
// at the rewarded-video service. The defaults below are what the game ships
// with; tests may change current(), and a fresh program start brings the
// defaults back.
#include <string>

#include "platform/storage/game_files.h"

namespace game {

struct Settings {
  std::string developerName = "Kraylo Team";
  std::string contactEmail = "team@kraylo.example";
  std::string storePageUrl = "https://kraylo.example/store";
  /// The game's web page, where a link button goes unless its scene gives it another address.
  std::string linkUrl = "https://kraylo.example/";
  /// Our key at the rewarded-video service (86 letters, digits, '-' and '_'),
  /// handed over once when the ad manager starts.
  std::string adSdkKey =
      "rhTuvqCdmPG0tmKXPDZpAemm1za7v0fHhvjwdbT2HwDqzuM14qHOXHlpaBqCefuv2FSJghB6hRLeos47wGJkcU";
  /// The rewarded-video unit every reward button plays (16 lowercase hex digits).
  std::string rewardedAdUnitId = "fd55911ea2cbd390";
  /// A well-known public address the background menu asks to learn whether
  /// the player is online; its reply is a web page, never a picture.
  std::string probeUrl = "https://example.com/";
  /// Seconds a download may take, all told, before it counts as failed.
  double downloadSeconds = 5.0;
  /// Where the designed levels' files are read from: beside the executable
  /// (platform::GameFiles); tests point it elsewhere.
  std::string levelsFolder = platform::GameFiles::LevelsFolder();

  // The settings the game runs with.
  static Settings& current();
  static void ResetShared();
};

}  // namespace game
