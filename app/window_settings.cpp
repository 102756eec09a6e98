/*
 * Carries the window placement between runs as text in one data-folder file, merged at start with
 * the command line's options.
 */
#include "window_settings.h"

#include <string>

#include "platform/core/debug.h"
#include "platform/storage/data_folder.h"

namespace app {

namespace {
// A settings file is a few lines; anything larger is not one of ours.
constexpr std::size_t kMostBytes = 4096;
}  // namespace

platform::WindowPlacement StartingWindow(const Options& o) {
  platform::WindowPlacement p;
  bool remembered = false;
  if (auto text = platform::DataFolder::ReadFile(kWindowFile, kMostBytes)) {
    std::string error;
    if (auto read = platform::ParseWindowPlacement(*text, error)) {
      p = *read;
      remembered = true;
    } else {
      platform::Debug::LogWarning(std::string(kWindowFile) + ": " + error +
                                  "; the window opens as the command line says");
    }
  }
  // Only the size is replaced, so a remembered place survives a given size.
  if (o.windowGiven || !remembered) {
    p.width = o.windowWidth;
    p.height = o.windowHeight;
  }
  // Only ever turns fullscreen on; without the option a remembered fullscreen stays.
  if (o.fullscreen) p.fullscreen = true;
  return p;
}

// ParseWindowPlacement must be able to read this text, or StartingWindow drops it with a warning.
bool RememberWindow() {
  return platform::DataFolder::WriteFile(
      kWindowFile, platform::FormatWindowPlacement(platform::WindowMemory::Current()));
}

}  // namespace app
