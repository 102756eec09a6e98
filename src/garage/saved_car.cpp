/*
 * Turns a garage entry's controls into the text key that stands for its car, and uses that key
 * both to load the car and to strike it from the stored list. The key is put together afresh at
 * each press or delete, so it follows what the controls hold. The stored list is a single string
 * of keys parted by "|".
 */
#include "garage/saved_car.h"

#include <charconv>

#include "base/stored_preferences.h"
#include "garage/save.h"
#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/scene.h"
#include "platform/core/scene_check.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "workshop/id.h"

namespace game {

using platform::Debug;
using platform::GameObject;

namespace {

// entry -> list container -> its parent -> its parent -> the garage window.
constexpr int kLevelsUpToWindow = 4;

}  // namespace

void savedCar::Awake() {
  auto* button = gameObject()->GetComponent<platform::Button>();
  KRAYLO_REQUIRE(button, "savedCar: entry \"" + gameObject()->name + "\" has no button to press");
  platform::Ref<savedCar> self(this);
  // The listener holds a Ref and tests it, so a press that comes after the entry is gone does
  // nothing.
  button->onClick.AddListener([self] {
    if (self) self->Pressed();
  });
}

void savedCar::Pressed() {
  KRAYLO_REQUIRE(save, "savedCar: entry \"" + gameObject()->name + "\" has no garage to load into");
  save->Load(true, EntryName());

  platform::Transform* window = transform();
  for (int i = 0; i < kLevelsUpToWindow && window; ++i) window = window->parent();
  if (window) window->gameObject()->SetActive(false);
}

void savedCar::DeleteCar() {
  const std::string E = EntryName();
  std::string list = StoredPreferences::GetString(StoredPreferences::kSavedCars);
  if (RemoveEntry(list, E)) {
    StoredPreferences::SetString(StoredPreferences::kSavedCars, list);
  } else {
    Debug::LogWarning("savedCar: \"" + E + "\" is not in the garage list any more");
  }
  platform::Destroy(gameObject());
  // Destroy comes first: the layout counts live entries, and this one must not keep its place.
  if (save) save->ArrangeEntries();
}

std::string savedCar::EntryName() const {
  int id = 0;
  std::string name;
  if (number) id = number->id;
  if (label) name = label->text;
  return std::to_string(id) + "_" + name;
}

bool savedCar::SplitEntryName(const std::string& E, int& id, std::string& name) {
  const std::size_t bar = E.find('_');
  if (bar == std::string::npos || bar == 0) return false;
  int value = 0;
  const char* first = E.data();
  const char* last = E.data() + bar;
  const auto [end, error] = std::from_chars(first, last, value);
  // Writing the value back catches what from_chars accepts: "07" parses as 7 but prints as "7", so
  // it is refused.
  if (error != std::errc() || end != last || value < 0 || std::to_string(value) != E.substr(0, bar))
    return false;
  id = value;
  name = E.substr(bar + 1);
  return true;
}

bool savedCar::RemoveEntry(std::string& list, const std::string& E) {
  std::size_t begin = 0;
  while (begin < list.size()) {
    const std::size_t bar = list.find('|', begin);
    const std::size_t end = bar == std::string::npos ? list.size() : bar;
    if (list.compare(begin, end - begin, E) == 0) {
      // The bar after the element goes too: "1_a|2_b|3_c" without "2_b" becomes "1_a|3_c". A last
      // element has none, so "1_a|2_b" becomes "1_a|".
      list.erase(begin, (bar == std::string::npos ? end : bar + 1) - begin);
      return true;
    }
    if (bar == std::string::npos) break;
    begin = bar + 1;
  }
  return false;
}

}  // namespace game
