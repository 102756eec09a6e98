#pragma once
// The list of designed levels a player picks from: which are open, and the
// stars each last finish left. Picking an open level makes it the stored
// current level and loads the designed levels through the fade, where the
// level manager begins on it.
#include <array>
#include <map>
#include <vector>

#include "levels/load_l.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace game {

class LevelChoice : public platform::Behaviour {
 public:
  // One level of the list as the player sees it.
  struct Cell {
    int number = 0;  // 1 the first, as its file is numbered
    bool open = false;
    int stars = 0;  // of its latest finish, 0 to 3
    int world = 0;  // where its world stands among the worlds, 0 the first
    bool operator==(const Cell&) const = default;
  };

  // One world of the list: the stars earned in its levels out of all they can
  // give, and whether it is open.
  struct Row {
    int world = 0;
    int stars = 0;
    int most = 0;
    bool open = false;
    bool operator==(const Row&) const = default;
  };

  // The controls of one level's cell.
  struct CellParts {
    /// The level it loads, 1 the first; set by the scene.
    int number = 0;
    /// Pressed to pick the level; usable only while the level is open; set by the scene.
    platform::Ref<platform::Button> button;
    /// The three stars, the first k shown full for k stars; set by the scene.
    std::array<platform::Ref<platform::Image>, 3> stars;
    /// The cover with its lock, shown while the level is locked; set by the scene.
    platform::Ref<platform::GameObject> lock;
    /// Where the level's world stands among the worlds, 0 the first; set by the scene.
    int world = 0;
  };

  // The controls of one world's heading.
  struct RowParts {
    /// Where the world stands among the worlds, 0 the first; set by the scene.
    int world = 0;
    /// Shows the stars earned in the world out of all it holds, "37/75"; set by the scene.
    platform::Ref<platform::Text> stars;
    /// The cover with its lock, shown while the world is locked; set by the scene.
    platform::Ref<platform::GameObject> lock;
  };

  /// Every level's cell, in the order of the numbers; set by the scene.
  std::vector<CellParts> cells;
  /// Every world's heading that has levels, the first world first; set by the scene.
  std::vector<RowParts> rows;
  /// Loads the designed levels through the fade; set by the scene.
  platform::Ref<Load_l> loader;

  // Which of `numbers` (the levels there are, ascending) are open: the first
  // of them, every one up to the furthest finished and the next one there
  // is after it (a number with no level is passed over, as play passes it),
  // and every one up to `reached`, the stored current level, which a skipped
  // level moves on without a finish. `finished` holds the stars of each
  // level finished, by number (a value outside 0..3 is held to it).
  // `worlds` holds the world of each of `numbers` (none: all the first's);
  // past those rules a level is open only while its world is: the first
  // world there is, a world whose previous one has every level finished,
  // and a world play has already reached (`reached` lies in or past it, or
  // one of its levels is finished).
  static std::vector<Cell> Cells(const std::vector<int>& numbers,
                                 const std::map<int, int>& finished, int reached,
                                 const std::vector<int>& worlds = {});
  // The worlds the cells belong to, in the order of the worlds, with the
  // stars earned in each and whether it is open.
  static std::vector<Row> Rows(const std::vector<Cell>& cells);
  // The cells from the player's store.
  static std::vector<Cell> Stored(const std::vector<int>& numbers,
                                  const std::vector<int>& worlds = {});

  void OnEnable() override;
  std::string TypeName() const override { return "LevelChoice"; }

  // The cells show the store as it is now.
  void Refresh();
  // Level `number` becomes the current level and the designed levels load,
  // if it is open; a locked one, or a second pick while the first loads,
  // does nothing.
  void Pick(int number);

 private:
  std::vector<Cell> shown_;
  bool picked_ = false;
};

}  // namespace game
