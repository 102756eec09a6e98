#include "scenes/level_picker.h"

#include <map>
#include <string>

#include "base/apply_localization.h"
#include "base/settings.h"
#include "content/pictures.h"
#include "levels/level_file.h"
#include "levels/load_l.h"
#include "platform/core/scene_check.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "scenes/controls.h"
#include "scenes/level_parts.h"
#include "scenes/placements.h"
#include "shell/close.h"
#include "shell/top_window.h"

namespace game {

using namespace platform;

namespace {

// The designed levels' scene.
constexpr int kLevelsScene = 3;

const Color kCell(0.86f, 0.9f, 0.95f, 1.0f);
const Color kNumber(0.15f, 0.15f, 0.2f, 1.0f);
// A lock lets the level it covers show through, dimmed.
const Color kLocked(0.0f, 0.0f, 0.0f, 0.4f);

constexpr Vector2 kPanelSize{1560, 940};
// A little of the row past the last whole one shows, so the list reads as
// one that scrolls.
constexpr Vector2 kListSize{1460, 820};
constexpr int kColumns = 8;
constexpr Vector2 kPitch{180, 190};
constexpr Vector2 kCellSize{160, 170};
constexpr float kMargin = 10.0f;
constexpr float kStarSize = 40.0f;

// The numbers of the levels whose files load; a damaged or missing file
// leaves its number out, as play leaves it out.
std::vector<int> LevelNumbers() {
  std::vector<int> numbers;
  for (const auto& [number, file] : LevelFile::LoadAll(Settings::current().levelsFolder))
    numbers.push_back(number);
  return numbers;
}

LevelChoice::CellParts LevelCell(Transform* grid, int index, int number, LevelChoice& choice) {
  const int row = index / kColumns, column = index % kColumns;
  LevelChoice::CellParts parts;
  parts.number = number;
  Image* cell =
      UiFactory::CreateImage("Level" + std::to_string(number), grid,
                             {.anchor = {0, 1},
                              .position = {kMargin + kPitch.x * (static_cast<float>(column) + 0.5f),
                                           -kMargin - kPitch.y * (static_cast<float>(row) + 0.5f)},
                              .size = kCellSize},
                             kCell);
  auto* button = cell->gameObject()->AddComponent<Button>();
  Bind(cell->gameObject(), choice, &LevelChoice::Pick, number);
  parts.button = button;
  Text* label =
      UiFactory::CreateText("Number", cell->transform(), {.position = {0, 25}, .size = {150, 90}},
                            std::to_string(number), 64, kNumber);
  label->alignment = TextAnchor::MiddleCenter;
  label->raycastTarget = false;
  LevelParts::DimsWith(*button, *label);
  for (int s = 0; s < 3; ++s) {
    Image* star =
        UiFactory::CreateImage("Star" + std::to_string(s + 1), cell->transform(),
                               {.position = {(kStarSize + 4.0f) * static_cast<float>(s - 1), -50},
                                .size = {kStarSize, kStarSize}});
    star->sprite = Pictures::Get("star_empty");
    star->preserveAspect = true;
    star->raycastTarget = false;
    parts.stars[static_cast<std::size_t>(s)] = star;
  }
  Image* cover = UiFactory::CreateImage("Locked", cell->transform(), Placements::kStretch, kLocked);
  cover->raycastTarget = false;
  // Where the stars would be, so the number still reads under the cover.
  Image* lock =
      UiFactory::CreateImage("Lock", cover->transform(), {.position = {0, -45}, .size = {64, 64}});
  lock->sprite = Pictures::Get("icon_lock");
  lock->preserveAspect = true;
  lock->raycastTarget = false;
  parts.lock = cover->gameObject();
  return parts;
}

GameObject* PickerWindow(Transform& canvas, LevelChoice*& choice) {
  // Over the whole screen, so nothing under it is pressed while it is open.
  Image* shade =
      UiFactory::CreateImage("LevelPickerWindow", &canvas, Placements::kStretch, kWindowShade);
  GameObject* window = shade->gameObject();
  window->SetActive(false);
  window->AddComponent<TopWindow>();
  WindowLook(
      UiFactory::CreateImage("Panel", window->transform(), {.size = kPanelSize}, kWindowPanel),
      kTitleBand, *window);
  Text* title = UiFactory::CreateText(
      "Title", window->transform(),
      {.position = Placements::WindowTitle(kPanelSize), .size = {800, 90}}, "", 60, kNumber);
  title->alignment = TextAnchor::MiddleCenter;
  title->raycastTarget = false;
  Localize(title, applyLocalization::TextType::SelectMode_levelsMode);

  choice = window->AddComponent<LevelChoice>();
  // On the canvas, which stays up: a window closed during the fade would
  // stop the wait for the load with it.
  auto* loader = canvas.gameObject()->AddComponent<Load_l>();
  loader->lev = kLevelsScene;
  choice->loader = loader;

  const std::vector<int> numbers = LevelNumbers();
  const int rows = (static_cast<int>(numbers.size()) + kColumns - 1) / kColumns;
  ScrollRect* list = UiFactory::CreateScrollView(
      "Levels", window->transform(), {.position = {0, -40}, .size = kListSize},
      {kListSize.x, std::max(kListSize.y, 2 * kMargin + kPitch.y * static_cast<float>(rows))});
  list->horizontal = false;
  list->movementType = ScrollRect::MovementType::Clamped;
  // The grid stands in the middle of the list's width.
  GameObject* grid = UiFactory::CreateObject(
      "Grid", list->content->transform(),
      {.anchor = {0.5f, 1}, .size = {2 * kMargin + kPitch.x * kColumns, 0}, .pivot = {0.5f, 1}});
  for (std::size_t i = 0; i < numbers.size(); ++i)
    choice->cells.push_back(LevelCell(grid->transform(), static_cast<int>(i), numbers[i], *choice));
  // After the list, so a row scrolled up under it never covers the cross.
  GameObject* cross =
      Icon("Close", window->transform(), Placements::WindowClose(kPanelSize), "icon_close");
  Bind(cross, *cross->AddComponent<Close>(), &Close::Closes);
  return window;
}

}  // namespace

LevelPickerParts LevelPickerButton(Transform& parent, const UiPlace& place) {
  LevelPickerParts parts;
  Canvas* canvas = parent.gameObject()->GetComponentInParent<Canvas>();
  KRAYLO_REQUIRE_OR(canvas, "level picker: its button stands on no canvas", parts);
  canvas = canvas->rootCanvas();
  parts.window = PickerWindow(*canvas->transform(), parts.choice);
  parts.button = LevelParts::PictureButton("LevelPicker", &parent, place, "icon_levels").button;
  GameObject* window = parts.window;
  OnClick(parts.button->gameObject(), [window = Ref<GameObject>(window)] {
    if (window) window->SetActive(true);
  });
  return parts;
}

}  // namespace game
