#include "levels/level_choice.h"

#include <algorithm>

#include "base/stored_preferences.h"
#include "content/pictures.h"
#include "platform/core/debug.h"
#include "platform/core/scene_check.h"

namespace game {

std::vector<LevelChoice::Cell> LevelChoice::Cells(const std::vector<int>& numbers,
                                                  const std::map<int, int>& finished, int reached,
                                                  const std::vector<int>& worlds) {
  const int furthest = finished.empty() ? 0 : finished.rbegin()->first;
  // In the order of the worlds a later number may come first: the rule goes by number.
  std::vector<int> ascending = numbers;
  std::sort(ascending.begin(), ascending.end());
  // The first level there is past the furthest finished opens with it.
  const auto next = std::upper_bound(ascending.begin(), ascending.end(), furthest);
  const int openTo = std::max({next != ascending.end() ? *next : furthest, reached,
                               ascending.empty() ? 0 : ascending.front()});
  auto worldOf = [&worlds](std::size_t i) { return i < worlds.size() ? worlds[i] : 0; };
  // Each world there is: its first level, whether all of it is finished, and
  // whether any of it is (then the player has been there: it stays open).
  struct Held {
    int first = 0;
    bool done = true;
    bool begun = false;
  };
  std::map<int, Held> held;
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    Held& h = held.try_emplace(worldOf(i), Held{.first = numbers[i]}).first->second;
    const bool finish = finished.count(numbers[i]) > 0;
    h.first = std::min(h.first, numbers[i]);
    h.done = h.done && finish;
    h.begun = h.begun || finish;
  }
  std::map<int, bool> worldOpen;
  const Held* before = nullptr;
  for (const auto& [world, h] : held) {
    worldOpen[world] = !before || before->done || h.begun || reached >= h.first;
    before = &h;
  }
  std::vector<Cell> cells;
  cells.reserve(numbers.size());
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    const int n = numbers[i];
    const auto it = finished.find(n);
    cells.push_back({.number = n,
                     .open = n <= openTo && worldOpen[worldOf(i)],
                     .stars = it == finished.end() ? 0 : std::clamp(it->second, 0, 3),
                     .world = worldOf(i)});
  }
  return cells;
}

std::vector<LevelChoice::Row> LevelChoice::Rows(const std::vector<Cell>& cells) {
  std::map<int, Row> rows;
  for (const Cell& c : cells) {
    Row& row = rows.try_emplace(c.world, Row{.world = c.world}).first->second;
    row.stars += c.stars;
    row.most += 3;
    // A world is open as its levels are: its first level always is while it is.
    row.open = row.open || c.open;
  }
  std::vector<Row> out;
  for (const auto& [world, row] : rows) out.push_back(row);
  return out;
}

std::vector<LevelChoice::Cell> LevelChoice::Stored(const std::vector<int>& numbers,
                                                   const std::vector<int>& worlds) {
  std::map<int, int> finished;
  // A finish leaves the stars of level n under index n - 1, even a finish of
  // no stars; a level between these whose file has since gone may still have
  // been finished, and that still counts as progress.
  const int last = numbers.empty() ? 0 : *std::max_element(numbers.begin(), numbers.end());
  for (int n = 1; n <= last; ++n) {
    const std::string key = StoredPreferences::LevelStarsKey(n - 1);
    if (StoredPreferences::HasKey(key)) finished[n] = StoredPreferences::GetInt(key);
  }
  return Cells(numbers, finished, StoredPreferences::GetInt(StoredPreferences::kLevelN) + 1,
               worlds);
}

void LevelChoice::OnEnable() {
  Refresh();
}

void LevelChoice::Refresh() {
  std::vector<int> numbers, worlds;
  numbers.reserve(cells.size());
  for (const CellParts& c : cells) {
    numbers.push_back(c.number);
    worlds.push_back(c.world);
  }
  shown_ = Stored(numbers, worlds);
  for (const Row& row : Rows(shown_))
    for (const RowParts& parts : rows) {
      if (parts.world != row.world) continue;
      if (parts.stars)
        parts.stars->text = std::to_string(row.stars) + "/" + std::to_string(row.most);
      if (parts.lock) parts.lock->SetActive(!row.open);
    }
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const CellParts& parts = cells[i];
    const Cell& cell = shown_[i];
    if (parts.button) parts.button->interactable = cell.open;
    if (parts.lock) parts.lock->SetActive(!cell.open);
    // A locked level has no stars yet; its lock stands in their place.
    for (int s = 0; s < 3; ++s)
      if (platform::Image* star = parts.stars[static_cast<std::size_t>(s)].get()) {
        star->sprite = Pictures::Get(s < cell.stars ? "star_full" : "star_empty");
        star->gameObject()->SetActive(cell.open);
      }
  }
}

void LevelChoice::Pick(int number) {
  if (picked_) return;
  const auto it = std::find_if(shown_.begin(), shown_.end(),
                               [number](const Cell& c) { return c.number == number; });
  if (it == shown_.end() || !it->open) return;
  KRAYLO_EXPECT(loader, "LevelChoice: nothing to load the levels with");
  if (!loader) return;
  picked_ = true;
  StoredPreferences::SetInt(StoredPreferences::kLevelN, number - 1);
  platform::Debug::Log("Level picked: " + std::to_string(number));
  loader->Load();
}

}  // namespace game
