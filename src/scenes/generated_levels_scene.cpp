#include "scenes/generated_levels_scene.h"

#include "base/apply_localization.h"
#include "base/names.h"
#include "endless/hazards.h"
#include "levels/backdrop.h"
#include "levels/daily_map.h"
#include "levels/finish.h"
#include "levels/finish_manager.h"
#include "levels/finish_marks.h"
#include "levels/generator.h"
#include "levels/level_for_old.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/scene_check.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/polygon_collider2d.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/ui/animation.h"
#include "platform/ui/animation_clip.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"
#include "scenes/controls.h"
#include "scenes/daily_map_scene.h"
#include "scenes/economy_windows.h"
#include "scenes/level_parts.h"
#include "scenes/placements.h"
#include "scenes/play_scene.h"
#include "scenes/rating_window.h"
#include "shell/top_window.h"
#include "workshop/level_bounds.h"

namespace game {

using namespace platform;

namespace {

// The initialiser runs for its side effect, the entry in the scene list; the constant's value is
// not read here.
const bool kRegistered = [] {
  SceneList::Add(4, {"Generated", &BuildGeneratedLevelsScene});
  return true;
}();

// The first map's finish, before the maps grow.
constexpr Vector3 kFirstFinish{40.0f, 4.0f, 0.0f};

// The platform the car starts on; everything after it is drawn by the player.
constexpr Vector3 kPlatformAt{-3.0f, -3.5f, 0.0f};
constexpr Vector2 kPlatformSize{24.0f, 3.0f};

void StartPlatform() {
  GameObject* ground = Quad("Ground", kPlatformAt, kPlatformSize,
                            Material::Create("Ground", Color(0.36f, 0.55f, 0.25f)));
  ground->layer = GameLayers::kGround;
  ground->AddComponent<BoxCollider2D>()->SetSize({1.0f, 1.0f});
}

// How far the map reaches: the start platform, then whatever the generator
// lays out.
LevelBounds* MapBounds() {
  auto* bounds = GameObject::Create("Bounds")->AddComponent<LevelBounds>();
  const Vector2 mid(kPlatformAt), half = kPlatformSize * 0.5f;
  bounds->Include(mid - half);
  bounds->Include(mid + half);
  return bounds;
}

// The finish: a flag in a trigger box, which the generator moves.
GameObject* FinishZone() {
  GameObject* finish = GameObject::Create("Finish");
  finish->transform()->SetPosition(kFirstFinish);
  auto* box = finish->AddComponent<BoxCollider2D>();
  box->SetSize({2.0f, 3.0f});
  box->SetIsTrigger(true);
  finish->AddComponent<Finish>();
  // Up in the sky there is no ground to stand on: the flag fills the box.
  FinishMarks::Flag(*finish->transform(), {0.0f, -1.2f}, FinishMarks::kFlagHeight);
  return finish;
}

// The panel the finish animation shows.
GameObject* FinishBanner(Transform& canvas) {
  Image* panel =
      UiFactory::CreateImage("FinishPanel", &canvas, {.size = {760, 300}}, Color(1, 1, 1, 0.95f));
  WindowLook(panel, 0, *panel->gameObject());
  Text* title = UiFactory::CreateText("Title", panel->transform(), {.size = {700, 120}}, "", 80);
  title->alignment = TextAnchor::MiddleCenter;
  Localize(title, applyLocalization::TextType::Game_finish);
  WonCoins(*panel->transform(), {40, -100});
  panel->gameObject()->AddComponent<TopWindow>();
  AnimationClip clip("Game_over");
  clip.Scale("", {{0.0f, {0, 0, 1}}, {0.25f, {1.1f, 1.1f, 1}}, {0.35f, {1, 1, 1}}});
  auto* anim = panel->gameObject()->AddComponent<Animation>();
  anim->useUnscaledTime = true;
  anim->AddClip(clip);
  return panel->gameObject();
}

}  // namespace

void BuildGeneratedLevelsScene() {
  const PlayScene play = BuildPlayScene({.moveSpeed = 1000, .world = &StartPlatform});
  Bind(play.launch->gameObject(), *play.mas, &Massive::Click);
  // The maps reach far in every direction: the picture behind them goes along.
  play.background->AddComponent<Backdrop>();
  Transform& canvas = *play.canvas;

  GameObject* finish = FinishZone();
  auto* generator = GameObject::Create("Generator");
  generator->SetActive(false);
  auto* g = generator->AddComponent<Generator>();
  g->finish = finish->transform();
  g->coins = Hazards::Coin();
  g->bomb = Hazards::Bomb();
  g->pila = Hazards::Saw();
  g->bounds = MapBounds();
  // One date for the map and its panel, even across midnight.
  const DailyMap::Date today = DailyMap::Today();
  if (DailyMap::chosen) DailyMapGenerator(*g, today);
  generator->SetActive(true);

  GameObject* banner = FinishBanner(canvas);
  auto* fm = GameObject::Create("Finish_manager")->AddComponent<Finish_manager>();
  fm->finish_sprite = banner;
  KRAYLO_EXPECT(play.pause, "generated levels: no pause menu to hand the finish banner");
  if (play.pause) play.pause->endPanels.emplace_back(banner);

  // The arrow at the top turns to the finish from wherever the view is.
  FinishMarks::Arrow(canvas, Placements::kArrowOnRow, play.mas->transform(), finish->transform());

  if (DailyMap::chosen) {
    DailyMapPanel(canvas, *g, *fm, today);
  } else {
    Text* label =
        Readable(UiFactory::CreateText("LevelNumber", &canvas, Placements::kLevelLabel, "", 44));
    label->alignment = TextAnchor::MiddleRight;
    label->raycastTarget = false;
    label->gameObject()->AddComponent<LevelForOld>()->rating = RatingWindow(canvas);
  }

  LevelParts::GameOverScreen(canvas);
}

}  // namespace game
