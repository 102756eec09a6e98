#include "levels/level_choice.h"

#include <algorithm>

#include "base/stored_preferences.h"
#include "content/pictures.h"
#include "platform/core/debug.h"
#include "platform/core/scene_check.h"

namespace game {

std::vector<LevelChoice::Cell> LevelChoice::Cells(const std::vector<int>& numbers,
                                                  const std::map<int, int>& finished, int reached) {
  const int furthest = finished.empty() ? 0 : finished.rbegin()->first;
  // The first level there is past the furthest finished opens with it.
  const auto next = std::upper_bound(numbers.begin(), numbers.end(), furthest);
  const int openTo = std::max(
      {next != numbers.end() ? *next : furthest, reached, numbers.empty() ? 0 : numbers.front()});
  std::vector<Cell> cells;
  cells.reserve(numbers.size());
  for (int n : numbers) {
    const auto it = finished.find(n);
    cells.push_back({.number = n,
                     .open = n <= openTo,
                     .stars = it == finished.end() ? 0 : std::clamp(it->second, 0, 3)});
  }
  return cells;
}

std::vector<LevelChoice::Cell> LevelChoice::Stored(const std::vector<int>& numbers) {
  std::map<int, int> finished;
  // A finish leaves the stars of level n under index n - 1, even a finish of
  // no stars; a level between these whose file has since gone may still have
  // been finished, and that still counts as progress.
  for (int n = 1; n <= (numbers.empty() ? 0 : numbers.back()); ++n) {
    const std::string key = StoredPreferences::LevelStarsKey(n - 1);
    if (StoredPreferences::HasKey(key)) finished[n] = StoredPreferences::GetInt(key);
  }
  return Cells(numbers, finished, StoredPreferences::GetInt(StoredPreferences::kLevelN) + 1);
}

void LevelChoice::OnEnable() {
  Refresh();
}

void LevelChoice::Refresh() {
  std::vector<int> numbers;
  numbers.reserve(cells.size());
  for (const CellParts& c : cells) numbers.push_back(c.number);
  shown_ = Stored(numbers);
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
