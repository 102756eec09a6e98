#pragma once
// The game's settings, kept in one place so they are easy to change: who made
// the game, where players write to, and where its store page lives. The
// defaults below are what the game ships with; tests may change current(),
// and a fresh program start brings the defaults back.
#include <string>

namespace game {

struct Settings {
  std::string developerName = "Kraylo Team";
  std::string contactEmail = "team@kraylo.example";
  std::string storePageUrl = "https://kraylo.example/store";
  /// Where the designed levels' files are read from.
  std::string levelsFolder = std::string(KRAYLO_SOURCE_DIR) + "/assets/levels";

  // The settings the game runs with.
  static Settings& current();
  static void ResetShared();
};

}  // namespace game
