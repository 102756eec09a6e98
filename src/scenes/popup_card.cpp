/*
 * Builds the pieces popups share: a canvas, a card on it and labels that ignore presses. A caller
 * makes the layer first, since the card is created on it, and then adds its own labels to the
 * card. The card is returned inactive with an empty heading, for the popup's behaviour to fill and
 * show.
 */
#include "scenes/popup_card.h"

#include "platform/ui/animation.h"
#include "platform/ui/animation_clip.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/outline.h"
#include "shell/popup_in_turn.h"

namespace game {

using namespace platform;

namespace {

const Color kEdge(0.25f, 0.62f, 0.3f, 1.0f);

// Above the interface's canvas, below the video panel's.
constexpr int kPopupSortingOrder = 100;

// The heading's band along the top of the card.
constexpr float kHeadingHeight = 60.0f;
// Measured to the heading's centre: a band 60 high, centred 40 below the card's edge, starts 10
// below it.
constexpr float kHeadingFromTop = 40.0f;
constexpr float kHeadingMargin = 60.0f;

}  // namespace

Transform* PopupLayer(const std::string& name) {
  return UiFactory::CreateCanvas(name, kPopupSortingOrder)->transform();
}

Text* PassiveLabel(const std::string& name, Transform* parent, const UiPlace& place, int size,
                   TextAnchor align, Color colour) {
  Text* t = UiFactory::CreateText(name, parent, place, "", size, colour);
  t->alignment = align;
  t->raycastTarget = false;
  return t;
}

PopupCard BuildPopupCard(const std::string& name, Transform& layer, const UiPlace& place,
                         float stay) {
  Image* card = UiFactory::CreateImage(name, &layer, place, Color::white());
  card->raycastTarget = false;
  auto* edge = card->gameObject()->AddComponent<Outline>();
  edge->effectColor = kEdge;
  edge->effectDistance = {3.0f, -3.0f};
  Text* heading = PassiveLabel("Header", card->transform(),
                               {.position = {0, place.size.y / 2 - kHeadingFromTop},
                                .size = {place.size.x - kHeadingMargin, kHeadingHeight}},
                               40, TextAnchor::MiddleCenter, kEdge);
  AnimationClip clip(PopupInTurn::kClip);
  // `stay` covers the whole show, growth and shrinking included: with 4 seconds the card holds
  // full size from 0.3 to 3.75. It must be above 0.55, or the shrink would start before the growth
  // has ended.
  clip.Scale("", {{0.0f, {0, 0, 1}},
                  {0.2f, {1.1f, 1.1f, 1}},
                  {0.3f, {1, 1, 1}},
                  {stay - 0.25f, {1, 1, 1}},
                  {stay, {0, 0, 1}}});
  auto* anim = card->gameObject()->AddComponent<Animation>();
  anim->useUnscaledTime = true;
  anim->AddClip(clip);
  card->gameObject()->SetActive(false);
  return {card->gameObject(), heading};
}

}  // namespace game
