#pragma once
// What of a typed car name may become part of the garage's file names and
// of its list. The player's text is cleaned, never refused: a car is never
// lost over its name. Taken out are the list separator "|", path separators,
// the characters other systems do not allow in a file name (: * ? " < >),
// control characters, invisible format characters (the right-to-left
// override among them) and bytes that are not UTF-8; leading and trailing
// spaces and dots go too, so "." and ".." cannot name a folder. What is left
// is cut to kMaxLetters letters, and an empty result becomes "name".
#include <string>
#include <string_view>

namespace game {

class CarName {
 public:
  // Enough for a name to read well on a garage entry, and far below any
  // file system's limit once the number and the file endings are added.
  static constexpr int kMaxLetters = 24;
  static constexpr std::string_view kWhenEmpty = "name";

  static std::string Clean(std::string_view typed);
};

}  // namespace game
