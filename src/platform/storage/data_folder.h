#pragma once
// The game's private folder for the player's files (saved cars, the
// key-value store). File names come from players, so every name is checked
// to be one plain entry of this folder before anything touches the disk.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class DataFolder {
 public:
  // $XDG_DATA_HOME/kraylo, else $HOME/.local/share/kraylo, unless SetRoot
  // chose another folder. Created on first use.
  static std::filesystem::path Root();
  // An empty path goes back to the rule above.
  static void SetRoot(const std::filesystem::path& root);

  // Replaces the whole file or leaves the old one: the bytes go to a
  // temporary file that is synced and then renamed over the name.
  static bool WriteFile(std::string_view name, std::string_view bytes);
  // The same in two steps, for a file that must change together with the
  // store: Stage leaves the bytes, synced, in a temporary file of the folder
  // and gives its name; Publish puts it in place of `name`. A temporary
  // that a kill left behind is removed by RemoveTemporaries.
  static std::optional<std::string> Stage(std::string_view bytes);
  static bool Publish(std::string_view staged, std::string_view name);
  // Removes every write temporary of the folder; gives how many went.
  static int RemoveTemporaries();
  // Nothing, with a log line, for a file larger than maxBytes: it is
  // refused before a byte of it is read, so a huge file costs no memory.
  static std::optional<std::string> ReadFile(std::string_view name,
                                             std::size_t maxBytes = SIZE_MAX);
  static bool Exists(std::string_view name);
  // Renames a damaged file to name + ".damaged-N" (the first N free), never
  // over another file: the bytes are the player's and are kept. Gives the
  // new name, or nothing (logged) when it could not be moved.
  static std::optional<std::string> MoveAside(std::string_view name);
  static bool Delete(std::string_view name);
  // The plain files in the folder, sorted, without write temporaries.
  static std::vector<std::string> List();
  // Empty for a name that is refused.
  static std::filesystem::path PathOf(std::string_view name);

  // True for a name that is one plain entry of the folder. Does not log.
  static bool IsValidName(std::string_view name);

  // The key-value store's file; WriteFile and Delete leave it (and its
  // journal and moved-aside copies) alone.
  static constexpr std::string_view kPrefsFileName = "prefs.sqlite";
};

}  // namespace platform
