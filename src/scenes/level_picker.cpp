#include "scenes/level_picker.h"

#include <map>
#include <string>

#include "base/apply_localization.h"
#include "base/settings.h"
#include "content/pictures.h"
#include "levels/level_file.h"
#include "levels/load_l.h"
#include "levels/worlds.h"
#include "platform/core/scene_check.h"
#include "platform/render/sprite.h"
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
// Each world's heading over its levels: its backdrop, name and stars.
constexpr float kHeading = 130.0f;
constexpr Vector2 kHeadingSize{1420, 116};
constexpr Vector2 kBackdropSize{220, 100};

// The levels whose files load, each with where its world stands among the
// worlds; a damaged or missing file leaves its number out, as play leaves it out.
struct Listed {
  int number = 0;
  int world = 0;
};
std::vector<Listed> ListedLevels() {
  std::vector<Listed> levels;
  for (const auto& [number, file] : LevelFile::LoadAll(Settings::current().levelsFolder))
    levels.push_back({number, std::max(0, Worlds::IndexOf(file.world))});
  return levels;
}

// A cell takes its colour from its world's scenery, light enough for its number.
Color CellColour(const World& world) {
  return Color::Lerp(world.colours.near, Color::white(), 0.6f);
}

// The world's heading at `top` (down from the grid's top): a small
// backdrop, its name and the stars earned in it, under a lock while it is shut.
LevelChoice::RowParts Heading(Transform* grid, float top, int index, const World& world) {
  LevelChoice::RowParts parts;
  parts.world = index;
  Image* band = UiFactory::CreateImage(
      world.name, grid,
      {.anchor = {0.5f, 1}, .position = {0, -top - kHeading * 0.5f}, .size = kHeadingSize},
      world.colours.skyTop);
  band->raycastTarget = false;
  Image* backdrop = UiFactory::CreateImage("Backdrop", band->transform(),
                                           {.anchor = {0, 0.5f},
                                            .position = {kMargin + kBackdropSize.x * 0.5f, 0},
                                            .size = kBackdropSize});
  backdrop->sprite = Sprite::Create(Worlds::Backdrop(world));
  backdrop->raycastTarget = false;
  Text* name = UiFactory::CreateText("Name", band->transform(),
                                     {.anchor = {0, 0.5f},
                                      .position = {2 * kMargin + kBackdropSize.x, 0},
                                      .size = {700, 90},
                                      .pivot = {0, 0.5f}},
                                     world.title, 60, Color::white());
  name->alignment = TextAnchor::MiddleLeft;
  name->raycastTarget = false;
  Image* star = UiFactory::CreateImage(
      "Star", band->transform(), {.anchor = {1, 0.5f}, .position = {-330, 0}, .size = {64, 64}});
  star->sprite = Pictures::Get("star_full");
  star->preserveAspect = true;
  star->raycastTarget = false;
  Text* stars = UiFactory::CreateText(
      "Stars", band->transform(),
      {.anchor = {1, 0.5f}, .position = {-2 * kMargin, 0}, .size = {280, 90}, .pivot = {1, 0.5f}},
      "", 56, Color::white());
  stars->alignment = TextAnchor::MiddleRight;
  stars->raycastTarget = false;
  parts.stars = stars;
  Image* cover = UiFactory::CreateImage("Locked", band->transform(), Placements::kStretch, kLocked);
  cover->raycastTarget = false;
  Image* lock =
      UiFactory::CreateImage("Lock", cover->transform(), {.position = {0, 0}, .size = {80, 80}});
  lock->sprite = Pictures::Get("icon_lock");
  lock->preserveAspect = true;
  lock->raycastTarget = false;
  parts.lock = cover->gameObject();
  return parts;
}

LevelChoice::CellParts LevelCell(Transform* grid, float top, int index, const Listed& level,
                                 LevelChoice& choice) {
  const int row = index / kColumns, column = index % kColumns;
  const int number = level.number;
  LevelChoice::CellParts parts;
  parts.number = number;
  parts.world = level.world;
  const World& world = Worlds::All()[static_cast<std::size_t>(level.world)];
  Image* cell = UiFactory::CreateImage(
      "Level" + std::to_string(number), grid,
      {.anchor = {0, 1},
       .position = {kMargin + kPitch.x * (static_cast<float>(column) + 0.5f),
                    -top - kMargin - kPitch.y * (static_cast<float>(row) + 0.5f)},
       .size = kCellSize},
      CellColour(world));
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

  // Each world that has levels: its heading, then its levels in rows.
  const std::vector<Listed> levels = ListedLevels();
  std::map<int, std::vector<Listed>> byWorld;
  for (const Listed& l : levels) byWorld[l.world].push_back(l);
  float height = 0.0f;
  for (const auto& [world, held] : byWorld) {
    const int rows = (static_cast<int>(held.size()) + kColumns - 1) / kColumns;
    height += kHeading + 2 * kMargin + kPitch.y * static_cast<float>(rows);
  }
  ScrollRect* list = UiFactory::CreateScrollView("Levels", window->transform(),
                                                 {.position = {0, -40}, .size = kListSize},
                                                 {kListSize.x, std::max(kListSize.y, height)});
  list->horizontal = false;
  list->movementType = ScrollRect::MovementType::Clamped;
  // The grid stands in the middle of the list's width.
  GameObject* grid = UiFactory::CreateObject(
      "Grid", list->content->transform(),
      {.anchor = {0.5f, 1}, .size = {2 * kMargin + kPitch.x * kColumns, 0}, .pivot = {0.5f, 1}});
  float top = 0.0f;
  for (const auto& [world, held] : byWorld) {
    choice->rows.push_back(
        Heading(grid->transform(), top, world, Worlds::All()[static_cast<std::size_t>(world)]));
    top += kHeading;
    for (std::size_t i = 0; i < held.size(); ++i)
      choice->cells.push_back(
          LevelCell(grid->transform(), top, static_cast<int>(i), held[i], *choice));
    const int rows = (static_cast<int>(held.size()) + kColumns - 1) / kColumns;
    top += 2 * kMargin + kPitch.y * static_cast<float>(rows);
  }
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
