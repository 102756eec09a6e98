#include "scenes/level_parts.h"

#include <string>
#include <vector>

#include "base/apply_localization.h"
#include "base/localization.h"
#include "base/names.h"
#include "content/pictures.h"
#include "economy/coin_manager.h"
#include "levels/game_over.h"
#include "levels/over_manager.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/ui/animation.h"
#include "platform/ui/animation_clip.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"
#include "scenes/controls.h"
#include "shell/top_window.h"

namespace game::LevelParts {

using namespace platform;

namespace {

const Color kPanel(1.0f, 1.0f, 1.0f, 0.95f);
const Color kCaption(0.12f, 0.12f, 0.16f, 1.0f);
constexpr int kCaptionSize = 26;

// Gives the button's captions and marks its own tint, so a button that
// cannot be used looks so down to its words.
class ShadeWithButton : public Behaviour {
 public:
  Ref<Button> button;
  std::vector<Ref<Graphic>> parts;

  void LateUpdate() override {
    if (!button) return;
    const Color tint = button->IsInteractable() ? button->normalColor : button->disabledColor;
    for (const Ref<Graphic>& part : parts)
      if (Graphic* g = part.get()) g->SetTransitionTint(tint);
  }
  std::string TypeName() const override { return "ShadeWithButton"; }
};

}  // namespace

void CoinBalance(Transform& canvas) {
  // On the row under the tool bar, right of the middle, below the pause and
  // restart buttons.
  Image* coin = UiFactory::CreateImage(
      "CoinIcon", &canvas, {.anchor = {0.5f, 1}, .position = {310, -190}, .size = {56, 56}});
  coin->sprite = Pictures::Get("coin");
  coin->raycastTarget = false;
  Text* balance = UiFactory::CreateText(
      "Coins", &canvas,
      {.anchor = {0.5f, 1}, .position = {350, -190}, .size = {180, 50}, .pivot = {0, 0.5f}}, "",
      44);
  Readable(balance)->alignment = TextAnchor::MiddleLeft;
  balance->raycastTarget = false;
  // A rise runs up for half a second, so the player sees the coins come in.
  balance->gameObject()->AddComponent<Coin_manager>()->countUpSeconds = 0.5f;
}

PictureButtonParts PictureButton(const std::string& name, Transform* parent, const UiPlace& place,
                                 const std::string& icon, bool caption) {
  GameObject* go = Icon(name, parent, place, icon);
  auto* button = go->GetComponent<Button>();
  if (!caption) return {.button = button};
  Text* text = UiFactory::CreateText("Text", go->transform(),
                                     {.anchor = {0.5f, 0},
                                      .position = {0, -2},
                                      .size = {place.size.x + 36, 32},
                                      .pivot = {0.5f, 1}},
                                     "", kCaptionSize, kCaption);
  Readable(text)->alignment = TextAnchor::MiddleCenter;
  text->raycastTarget = false;
  DimsWith(*button, *text);
  return {.button = button, .caption = text};
}

void DimsWith(Button& button, Graphic& part) {
  auto* shade = button.gameObject()->GetComponent<ShadeWithButton>();
  if (!shade) {
    shade = button.gameObject()->AddComponent<ShadeWithButton>();
    shade->button = &button;
  }
  shade->parts.emplace_back(&part);
}

GameOverParts GameOverScreen(Transform& canvas) {
  Image* panel = UiFactory::CreateImage("GameOver", &canvas, {.size = {760, 520}}, kPanel);
  WindowLook(panel, 150, *panel->gameObject());
  panel->gameObject()->AddComponent<TopWindow>();
  // Hidden from the start, so its coin display comes alive (and becomes the
  // one the balance is shown on) only when the run ends.
  panel->gameObject()->SetActive(false);
  Transform* p = panel->transform();
  Text* title =
      UiFactory::CreateText("Title", p, {.position = {0, 170}, .size = {700, 100}}, "", 72);
  title->alignment = TextAnchor::MiddleCenter;
  Localize(title, applyLocalization::TextType::Game_over);
  // "Coins:" ends just before the number, on its row.
  Text* label = UiFactory::CreateText(
      "CoinsLabel", p, {.position = {-60, 30}, .size = {300, 80}, .pivot = {1, 0.5f}}, "", 44);
  label->alignment = TextAnchor::MiddleRight;
  label->raycastTarget = false;
  Localize(label, applyLocalization::TextType::Game_coins);
  Text* won = UiFactory::CreateText(
      "Coins", p, {.position = {-40, 30}, .size = {300, 80}, .pivot = {0, 0.5f}}, "", 44);
  won->alignment = TextAnchor::MiddleLeft;
  won->gameObject()->AddComponent<Coin_manager>()->isGameOverScreen = true;

  auto* restart =
      UiFactory::CreateObject("Restarter", p, {.size = {0, 0}})->AddComponent<over_manager>();
  GameObject* reload =
      Bind(Icon("Reload", p, {.position = {0, -150}, .size = {140, 140}}, "icon_restart"), *restart,
           &over_manager::Reload);

  // Grows in as the run ends.
  AnimationClip clip("Game_over");
  clip.Scale("", {{0.0f, {0.0f, 0.0f, 1.0f}}, {0.25f, {1.1f, 1.1f, 1.0f}}, {0.35f, {1, 1, 1}}});
  auto* anim = panel->gameObject()->AddComponent<Animation>();
  anim->useUnscaledTime = true;
  anim->AddClip(clip);

  GameObject::Create("Game_over")->AddComponent<Game_over>()->gm_sprite = panel->gameObject();
  return {.panel = panel->gameObject(), .reload = reload->GetComponent<Button>()};
}

}  // namespace game::LevelParts
