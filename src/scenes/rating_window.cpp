/*
 * Builds the rating window once, complete but hidden, and wires its presses. The shade over the
 * screen is the window itself; the panel, both texts, the stars and the cross are its children, so
 * hiding it hides them all. Each star carries its own Rating, and these share the same filled
 * stars, texts and window. The cross goes through Close instead and rates nothing.
 */
#include "scenes/rating_window.h"

#include <string>
#include <vector>

#include "base/apply_localization.h"
#include "content/pictures.h"
#include "platform/core/ref.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"
#include "scenes/controls.h"
#include "scenes/placements.h"
#include "shell/close.h"
#include "shell/rating.h"
#include "shell/top_window.h"

namespace game {

using namespace platform;
using TT = applyLocalization::TextType;

namespace {

constexpr int kStars = 5;
constexpr Vector2 kPanelSize{1060.0f, 460.0f};
constexpr float kStarSize = 150.0f;
constexpr float kStarPitch = 175.0f;
constexpr float kStarsY = -60.0f;
constexpr UiPlace kWords{.position = {0, 110}, .size = {800, 90}};

// Both texts use the same place, so only one of them may be active at a time.
Text* Words(const std::string& name, Transform* window, TT type) {
  Text* t = UiFactory::CreateText(name, window, kWords, "", 60, Color::black());
  t->alignment = TextAnchor::MiddleCenter;
  t->raycastTarget = false;
  return Localize(t, type);
}

}  // namespace

GameObject* RatingWindow(Transform& canvas) {
  // Over the whole screen, so no stroke is drawn under it while it asks.
  Image* shade = UiFactory::CreateImage("Rating", &canvas, Placements::kStretch, kWindowShade);
  GameObject* window = shade->gameObject();
  window->AddComponent<TopWindow>();
  WindowLook(
      UiFactory::CreateImage("Panel", window->transform(), {.size = kPanelSize}, kWindowPanel), 0,
      *window);
  GameObject* prompt = Words("Prompt", window->transform(), TT::RateGame)->gameObject();
  GameObject* thanks = Words("Thanks", window->transform(), TT::ThankYou)->gameObject();
  // The thanks start hidden, leaving the prompt alone in the shared place.
  thanks->SetActive(false);

  // Each star is a button, its empty outline, with the filled star over it
  // that a rating shows.
  std::vector<Ref<GameObject>> filled;
  std::vector<GameObject*> buttons;
  for (int s = 0; s < kStars; ++s) {
    // Centres the row on the panel: star 0 lies at (0 - 2) * 175 = -350, star 2 at 0 and star 4 at
    // 350.
    const float x = (static_cast<float>(s) - (kStars - 1) * 0.5f) * kStarPitch;
    GameObject* button =
        Icon(std::to_string(s + 1), window->transform(),
             {.position = {x, kStarsY}, .size = {kStarSize, kStarSize}}, "star_empty");
    // Anchors at opposite corners with no extra size make the filled star cover its button
    // exactly.
    Image* full = UiFactory::CreateImage("Full", button->transform(),
                                         {.anchor = {0, 0}, .size = {0, 0}, .anchorMax = {1, 1}});
    full->sprite = Pictures::Get("star_full");
    full->preserveAspect = true;
    // The filled star lies over the button, so it must let presses through to it.
    full->raycastTarget = false;
    full->gameObject()->SetActive(false);
    filled.emplace_back(full->gameObject());
    buttons.push_back(button);
  }
  // A second pass, because `filled` is complete only after the first: given out earlier, the list
  // for star 1 would hold a single star.
  for (GameObject* button : buttons) {
    auto* rating = button->AddComponent<Rating>();
    rating->stars = filled;
    rating->content = prompt;
    rating->content_1 = thanks;
    rating->destroyable = window;
    Bind(button, *rating, &Rating::Rate);
  }

  // A player who would rather not rate closes it.
  GameObject* cross =
      Icon("Close", window->transform(), Placements::WindowClose(kPanelSize), "icon_close");
  Bind(cross, *cross->AddComponent<Close>(), &Close::Closes);
  // The window's TopWindow was added before the cross existed, so its close button is set here.
  window->GetComponent<TopWindow>()->close = cross->GetComponent<Button>();
  window->SetActive(false);
  return window;
}

}  // namespace game
