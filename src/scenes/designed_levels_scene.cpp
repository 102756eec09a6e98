#include "scenes/designed_levels_scene.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/apply_localization.h"
#include "base/localization.h"
#include "base/names.h"
#include "base/settings.h"
#include "content/pictures.h"
#include "content/sounds.h"
#include "endless/hazards.h"
#include "levels/backdrop.h"
#include "levels/finish_marks.h"
#include "levels/finish_trigger.h"
#include "levels/level_buttons.h"
#include "levels/level_file.h"
#include "levels/level_manager.h"
#include "levels/level_num.h"
#include "levels/level_templates.h"
#include "levels/mover.h"
#include "levels/reloadl_level_trigger.h"
#include "levels/tutor.h"
#include "levels/ui_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/scene.h"
#include "platform/core/scene_check.h"
#include "platform/math/quaternion.h"
#include "platform/ui/animation.h"
#include "platform/ui/animation_clip.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"
#include "scenes/controls.h"
#include "scenes/economy_windows.h"
#include "scenes/ghost_controls.h"
#include "scenes/level_parts.h"
#include "scenes/placements.h"
#include "scenes/play_scene.h"
#include "scenes/rating_window.h"
#include "shell/top_window.h"

namespace game {

using namespace platform;

namespace {

const bool kRegistered = [] {
  SceneList::Add(3, {"Levels", &BuildDesignedLevelsScene});
  return true;
}();

const Color kPanel(1.0f, 1.0f, 1.0f, 0.95f);
const Color kGaugeBack(0.85f, 0.85f, 0.88f, 1.0f);
const Color kInk(0.25f, 0.45f, 0.95f, 1.0f);

// A star of the gauge drops out with a little shrink.
AnimationClip LoseClip() {
  AnimationClip clip("lose");
  clip.Scale("", {{0.0f, {1, 1, 1}}, {0.15f, {1.3f, 1.3f, 1}}, {0.4f, {0, 0, 1}}});
  return clip;
}

// The ink gauge "Gauge" at the top: its fill is the ink left; its three
// stars sit along it at a quarter, a half and three quarters.
UIManager* InkGauge(Transform& canvas) {
  Image* back = UiFactory::CreateImage("GaugeBack", &canvas, Placements::kGauge, kGaugeBack);
  back->raycastTarget = false;
  Image* gauge = UiFactory::CreateImage(
      "Gauge", back->transform(), {.anchor = {0, 0}, .size = {0, 0}, .anchorMax = {1, 1}}, kInk);
  gauge->type = Image::Type::Filled;
  gauge->fillMethod = Image::FillMethod::Horizontal;
  gauge->raycastTarget = false;
  auto* ui = gauge->gameObject()->AddComponent<UIManager>();
  ui->starsController = gauge;
  ui->starAnimationName = "lose";
  for (int i = 0; i < 3; ++i) {
    Image* star = UiFactory::CreateImage(
        "Star" + std::to_string(i + 1), back->transform(),
        {.anchor = {0.25f * static_cast<float>(i + 1), 0.5f}, .size = {60, 60}});
    star->sprite = Pictures::Get("star_full");
    star->raycastTarget = false;
    star->gameObject()->AddComponent<Animation>()->AddClip(LoseClip());
    ui->stars[static_cast<std::size_t>(i)] = star->gameObject();
  }
  return ui;
}

// A part of the finish panel that the level manager hides shrunk to nothing
// (and a coin label cleared to no colour) grows and fades back in each time
// it is shown, a little after the one before it. A star flies in besides,
// spinning down from `from` above the panel into its slot at `to`.
void ShowsItself(GameObject& go, float after, std::optional<Vector2> from = std::nullopt,
                 Vector2 to = {}) {
  AnimationClip clip("show");
  clip.Scale("", {{0.0f, {0, 0, 1}},
                  {after, {0, 0, 1}},
                  {after + 0.2f, {1.15f, 1.15f, 1}},
                  {after + 0.3f, {1, 1, 1}}});
  if (from) {
    clip.AnchoredPosition("", {{0.0f, *from}, {after, *from}, {after + 0.25f, to}});
    clip.Rotation("", {{0.0f, 200.0f}, {after, 200.0f}, {after + 0.25f, 0.0f}});
  }
  if (go.GetComponent<Text>()) {
    const Color clear(0, 0, 0, 0);
    clip.Colour("", {{0.0f, clear}, {after, clear}, {after + 0.2f, Color::black()}});
  }
  auto* anim = go.AddComponent<Animation>();
  anim->useUnscaledTime = true;
  anim->AddClip(clip);
  anim->clip = "show";
  anim->playAutomatically = true;
}

// The finish panel: three stars, the coins each paid, next, retry and three
// stars by video.
void FinishPanel(Level_manager& lm, LevelButtons& buttons, Transform& canvas) {
  Image* panel = UiFactory::CreateImage("FinishPanel", &canvas, {.size = {820, 560}}, kPanel);
  WindowLook(panel, 112, *panel->gameObject());
  Transform* p = panel->transform();
  Text* title = UiFactory::CreateText(
      "Title", p, {.position = Placements::kFinishTitle, .size = {700, 100}}, "", 72);
  title->alignment = TextAnchor::MiddleCenter;
  Localize(title, applyLocalization::TextType::Game_finish);
  for (int i = 0; i < 3; ++i) {
    const float x = Placements::kFinishStarPitch * static_cast<float>(i - 1);
    Image* empty = UiFactory::CreateImage("Slot" + std::to_string(i + 1), p,
                                          {.position = {x, 30}, .size = {150, 150}});
    empty->sprite = Pictures::Get("star_empty");
    Image* star = UiFactory::CreateImage("Star" + std::to_string(i + 1), p,
                                         {.position = {x, 30}, .size = {150, 150}});
    star->sprite = Pictures::Get("star_full");
    ShowsItself(*star->gameObject(), 0.15f * static_cast<float>(i), Vector2{x * 2.4f, 420},
                {x, 30});
    lm.uiFinishStars[static_cast<std::size_t>(i)] = star->gameObject();
    // What each star newly earned pays.
    std::string label = std::to_string(Level_manager::CoinsForNewStars(1));
    label.insert(label.begin(), '+');
    Text* pays = UiFactory::CreateText("Coins" + std::to_string(i + 1), p,
                                       {.position = {x, -72}, .size = {200, 56}}, label, 40);
    pays->alignment = TextAnchor::MiddleCenter;
    ShowsItself(*pays->gameObject(), 0.15f * static_cast<float>(i));
    lm.uiFinishCoinText[static_cast<std::size_t>(i)] = pays->gameObject();
  }
  // Both go back to building, the car on the start point: the car may be
  // changed before the next try.
  Bind(Icon("Retry", p, Placements::FinishCorner(false), "icon_restart"), buttons,
       &LevelButtons::Retry);
  Bind(Icon("Next", p, Placements::FinishCorner(true), "icon_launch"), buttons,
       &LevelButtons::Next);
  // Between them, a little higher, so its "watch ad" stays on the panel.
  const LevelParts::PictureButtonParts three = LevelParts::PictureButton(
      "ThreeStars", p, {.position = {0, -170}, .size = {120, 120}}, "icon_three_stars", true);
  ShowsItself(*three.button->gameObject(), 0.45f);
  Localize(three.caption, applyLocalization::TextType::Watch_ad);
  Bind(three.button->gameObject(), lm, &Level_manager::GetThreeStars);
  lm.getThreeStars = three.button;
  // Under the title, across the middle: what this finish paid in all.
  WonCoins(*p, {40, 140});
  panel->gameObject()->AddComponent<TopWindow>();
  // The panel's own sound, which the level manager plays as it shows it.
  panel->gameObject()->AddComponent<platform::AudioSource>()->SetClip(Sounds::Get(Sounds::kFinish));
  panel->gameObject()->SetActive(false);
  lm.finishPanel = panel->gameObject();
}

// Shown on the finish panel, over its title, once the last level is behind
// the player: it goes with the panel and leaves every press to what is under it.
GameObject* TheEnd(Transform& panel) {
  // Opaque, so the title under it does not show through.
  Image* notice = UiFactory::CreateImage(
      "TheEnd", &panel, {.position = Placements::kFinishTitle, .size = {800, 110}}, Color::white());
  notice->raycastTarget = false;
  Text* text = UiFactory::CreateText("Text", notice->transform(), {.size = {780, 100}},
                                     Localization::Workshop::allLevelsDone, 48);
  text->alignment = TextAnchor::MiddleCenter;
  text->raycastTarget = false;
  notice->gameObject()->SetActive(false);
  return notice->gameObject();
}

// The first-run hints. While the car is built: draw its body first, over
// the car, and an arrow from the wheel strip up to it to drag a wheel on;
// once wheels are on, what the colour and width tools do while the car is
// still small, then a pulsing launch button. While the car drives on the
// first levels: draw a road to the finish (not under the finish panel).
constexpr int kLevelsWithRoadHint = 2;

Text* HintText(const std::string& name, Transform* parent, const UiPlace& place,
               const std::string& words) {
  Text* text = Readable(UiFactory::CreateText(name, parent, place, words, 30));
  text->alignment = TextAnchor::MiddleCenter;
  text->color = Color(0.15f, 0.15f, 0.2f, 1.0f);
  text->raycastTarget = false;
  return text;
}

Text* HintText(const std::string& name, Transform* parent, const UiPlace& place,
               applyLocalization::TextType type) {
  return Localize(HintText(name, parent, place, ""), type);
}

// Hides what it is given while its own object shows (the finish panel over
// the hints), and brings back what it hid when that goes.
class HidesWhileShown : public Behaviour {
 public:
  std::vector<platform::Ref<GameObject>> covered;

  void OnEnable() override {
    hidden_.clear();
    for (const auto& go : covered)
      if (go && go->activeSelf()) {
        go->SetActive(false);
        hidden_.push_back(go);
      }
  }
  void OnDisable() override {
    for (const auto& go : hidden_)
      if (go) go->SetActive(true);
    hidden_.clear();
  }
  std::string TypeName() const override { return "HidesWhileShown"; }

 private:
  std::vector<platform::Ref<GameObject>> hidden_;
};

Image* HintArrow(const std::string& name, Transform* parent, const UiPlace& place, float turn) {
  Image* arrow = UiFactory::CreateImage(name, parent, place);
  arrow->sprite = Pictures::Get("arrow");
  arrow->raycastTarget = false;
  arrow->transform()->SetLocalRotation(Quaternion::Euler(0.0f, 0.0f, turn));
  return arrow;
}

void Tutorial(Level_manager& lm, LevelButtons& buttons, const PlayScene& play) {
  Transform* building = play.mas->TwoCanvas->transform();
  GameObject* host = UiFactory::CreateObject(
      "Tutor", building, {.anchor = {0, 0}, .size = {0, 0}, .anchorMax = {1, 1}});
  host->SetActive(false);
  auto* tutor = host->AddComponent<Tutor>();
  tutor->mas = play.mas;

  // The arrow rises from the strip towards where the car is built; each
  // screen shape has its own clip (they differ in how far up the car sits).
  GameObject* wheels =
      UiFactory::CreateObject("WheelsTutorial", host->transform(),
                              {.anchor = {0.5f, 0}, .position = {-80, 200}, .size = {200, 120}});
  tutor->wheelArrow =
      HintArrow("Arrow", wheels->transform(), {.size = {110, 110}}, 150.0f)->transform();
  HintText("Text", wheels->transform(),
           {.position = {70, -20}, .size = {420, 50}, .pivot = {0, 0.5f}},
           Localization::Workshop::dragWheelOn)
      ->alignment = TextAnchor::MiddleLeft;
  auto* clips = wheels->AddComponent<Animation>();
  clips->useUnscaledTime = true;
  const std::pair<const char*, float> rise[] = {
      {"tutorial_wide", 330.0f}, {"tutorial_fullhd", 300.0f}, {"tutorial_frameless", 280.0f}};
  for (const auto& [name, top] : rise) {
    AnimationClip clip(name);
    clip.AnchoredPosition("", {{0.0f, {-80, 200}}, {0.6f, {-200, top}}});
    clips->AddClip(clip);
  }
  tutor->uiWheelsTutorial = wheels;
  // Over the car: the Tutor keeps it there. The words sit a little above
  // the car's root, where its body is drawn.
  GameObject* body = UiFactory::CreateObject("BodyTutorial", host->transform(), {.size = {0, 0}});
  HintText("Text", body->transform(), {.position = {0, 90}, .size = {520, 50}},
           Localization::Workshop::drawBodyFirst);
  tutor->bodyTutorial = body;

  GameObject* tools = UiFactory::CreateObject("ToolsTutorial", host->transform(),
                                              {.anchor = {0, 1}, .size = {0, 0}});
  HintText("Colour", tools->transform(), {.position = {210, -165}, .size = {380, 50}},
           applyLocalization::TextType::Tutorial_changeColor);
  HintText("Width", tools->transform(), {.position = {430, -255}, .size = {380, 50}},
           applyLocalization::TextType::Tutorial_changeWidth);
  tools->SetActive(false);
  tutor->nextTutor = tools;

  // The launch button beats while it waits for the first launch.
  if (play.launch) {
    GameObject* launch = play.launch->gameObject();
    AnimationClip beat("play");
    beat.Scale("", {{0.0f, {1, 1, 1}}, {0.3f, {1.12f, 1.12f, 1}}, {0.6f, {1, 1, 1}}});
    auto* pulse = launch->AddComponent<Animation>();
    pulse->useUnscaledTime = true;
    pulse->AddClip(beat);
    tutor->play = launch;
  }

  // While driving, where the roads are drawn.
  GameObject* road = HintText("RoadTutorial", play.mas->ps->transform(),
                              {.anchor = {0.5f, 1}, .position = {0, -260}, .size = {900, 50}},
                              applyLocalization::TextType::Tutorial_finish)
                         ->gameObject();
  tutor->levelDrawTutorials.push_back(road);
  if (lm.finishPanel) lm.finishPanel->AddComponent<HidesWhileShown>()->covered.push_back(road);
  // It belongs to the first levels: moving on past them takes it away.
  buttons.roadHint = road;
  buttons.roadHintLevels = kLevelsWithRoadHint;
  host->SetActive(true);
}

void LevelInterface(Level_manager& lm, LevelButtons& buttons, const PlayScene& play) {
  Transform& canvas = *play.canvas;
  lm.fillLine = InkGauge(canvas)->starsController;
  // Under the gauge and the first levels' road hint: which way the finish lies.
  FinishMarks::Arrow(canvas, Placements::kArrowUnderGauge, play.mas->transform());
  Text* label =
      Readable(UiFactory::CreateText("LevelNumber", &canvas, Placements::kLevelLabel, "", 44));
  label->alignment = TextAnchor::MiddleRight;
  label->raycastTarget = false;
  lm.levelNumber = label;
  // The counter that raises the rating window; the label's words are the
  // level manager's, which writes them for every level it loads.
  GameObject::Create("Level_num")->AddComponent<Level_num>()->rating = RatingWindow(canvas);

  // The video buttons while building, in a row between the strip and the
  // launch button: the hint, then skipping the level.
  Transform* building = play.mas->TwoCanvas->transform();
  const LevelParts::PictureButtonParts skip =
      LevelParts::PictureButton("Skip", building, Placements::VideoButton(0), "icon_skip", true);
  Localize(skip.caption, applyLocalization::TextType::Watch_ad);
  Bind(skip.button->gameObject(), lm, &Level_manager::SkipLevel);
  lm.skipButton = skip.button;
  const LevelParts::PictureButtonParts hint =
      LevelParts::PictureButton("Hint", building, Placements::VideoButton(1), "icon_hint", true);
  hint.caption->text = Localization::Workshop::hint;
  Bind(hint.button->gameObject(), lm, &Level_manager::Hint);
  lm.hintButton = hint.button;

  FinishPanel(lm, buttons, canvas);
  KRAYLO_EXPECT(play.pause, "designed levels: no pause menu to hand the finish panel");
  if (play.pause) play.pause->endPanels.emplace_back(lm.finishPanel);
  lm.theEnd = TheEnd(*lm.finishPanel->transform());
  KRAYLO_EXPECT(play.garage.garage, "designed levels: no garage button to lock while driving");
  lm.garageButton = play.garage.garage;
  // The launch also gives the wheels the level's start motor.
  KRAYLO_EXPECT(play.launch, "designed levels: no launch button");
  if (play.launch) {
    lm.startButton = play.launch;
    Bind(play.launch->gameObject(), buttons, &LevelButtons::Launch);
  }
  LevelParts::GameOverScreen(canvas);
  Tutorial(lm, buttons, play);
}

}  // namespace

void BuildDesignedLevelsScene() {
  BuildDesignedLevelsSceneOn(&BuildPlayScene);
}

void BuildDesignedLevelsSceneOn(const PlayKit& kit) {
  const std::map<int, LevelFile> files = LevelFile::LoadAll(Settings::current().levelsFolder);
  // The level manager comes first, as the scene's own rules: the levels are
  // handed to it before anything is created.
  GameObject* host = GameObject::Create("Level_manager");
  host->SetActive(false);
  auto* lm = host->AddComponent<Level_manager>();
  lm->loadFromSaved = true;
  lm->lineMaterial = Material::Create("Road");
  lm->lineColor = Color(0.19f, 0.18f, 0.25f, 1.0f);
  LevelTemplates::Parts parts{
      .finish = [](GameObject& go) { go.AddComponent<FinishTrigger>(); },
      .restart = [](GameObject& go) { go.AddComponent<ReloadlLevelTrigger>(); },
      .coin = Hazards::Coin(),
      .bomb = Hazards::Bomb(),
      .saw = Hazards::Saw(),
      .mover =
          [](GameObject& go, const LevelFile::Mover& m) {
            auto* mover = go.AddComponent<Mover>();
            mover->travel = m.travel;
            mover->period = m.period;
          }};
  // Level n sits at index n - 1 whatever else failed to load, so the stored
  // level and its stars keep meaning the same file; a level that is not
  // there leaves an empty place, which play skips.
  const std::size_t count = files.empty() ? 0 : static_cast<std::size_t>(files.rbegin()->first);
  lm->levels.resize(count);
  lm->hintLevels.resize(count);
  lm->levelLineLengths.assign(count, 0);
  for (const auto& [number, file] : files) {
    const int index = number - 1;
    const auto at = static_cast<std::size_t>(index);
    lm->levels[at] = LevelTemplates::Of(file, index, parts);
    lm->hintLevels[at] = LevelTemplates::HintOf(file, index);
    lm->levelLineLengths[at] = file.ink;
  }
  lm->reloadTrigger = GameObject::Create("Restart zones");

  const PlayScene play =
      kit({.moveSpeed = 1000, .endless = false, .levelMode = true, .loadAll = false});
  lm->saver = play.save;
  // However far the player looks over the level, the picture behind it goes along.
  if (play.background) play.background->AddComponent<Backdrop>();
  auto* buttons = host->AddComponent<LevelButtons>();
  buttons->mas = play.mas;
  buttons->manager = lm;
  LevelInterface(*lm, *buttons, play);
  GhostControls(play, *lm);
  host->SetActive(true);
}

}  // namespace game
