#pragma once
// The garage list "savedCars": the entry names of the kept cars in the order
// they were kept, each followed by "|", and the numbers they are given
// ("savedCarsCount"). A number is never given twice, nor one whose files are
// still in the data folder.
#include <string>
#include <vector>

namespace game {

class GarageList {
 public:
  // The pieces of a list between its separators; the last one is what
  // follows the final "|" (empty for a sound list).
  static std::vector<std::string> Pieces(const std::string& list);
  // The entries to show, in order: the list's pieces that name a car, a
  // last piece without its "|" included. Each with its number and name.
  struct Entry {
    std::string E;
    int id = 0;
    std::string name;
  };
  static std::vector<Entry> Entries();
  // The number the next car named `name` gets, stored as the new count; 0
  // when there is none left to give.
  static int NextCarNumber(const std::string& name, const std::string& extension);
  // The files of entry E's pictures: the full one taken off the screen, and
  // the small one written at the size the garage shows it (cars kept before
  // there were small pictures have only the full one).
  static std::string PictureFile(const std::string& E) { return E + ".png"; }
  static std::string ThumbnailFile(const std::string& E) { return E + ".thumb.png"; }
  // Adds entry E at the end of the list.
  static void Append(const std::string& E);
  // A store with no list (new, or started afresh after damage) gets one
  // again from the garage cars whose files are there.
  static void RebuildIfMissing();

 private:
  static int FreeCarNumber();
};

}  // namespace game
