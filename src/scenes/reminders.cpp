/*
 * Builds the reminder's two halves, the controller on an object of its own and the popup on its
 * own canvas, and hands both to the scene.
 */
#include "scenes/reminders.h"

#include "platform/core/game_object.h"
#include "scenes/placements.h"
#include "scenes/popup_card.h"

namespace game {

using namespace platform;

Reminders BuildReminders() {
  auto* controller = GameObject::Create("Reminders")->AddComponent<NotificatonController>();

  Transform* layer = PopupLayer("ReminderPopup");
  const PopupCard card =
      BuildPopupCard("Reminder", *layer, Placements::kReminderPopup, ReminderPopup::kShowSeconds);
  // Leaves 20 free on either side of the card.
  const float width = Placements::kReminderPopup.size.x - 40.0f;
  Text* text = PassiveLabel("Text", card.card->transform(),
                            {.position = {0, -25}, .size = {width, 110}}, 32);
  // The behaviour sits beside the card, not on it, so it stays active while the card is hidden.
  auto* popup =
      UiFactory::CreateObject("Popup", layer, {.size = {0, 0}})->AddComponent<ReminderPopup>();
  popup->notification = card.card;
  popup->heading = card.heading;
  popup->text = text;
  return {controller, popup};
}

}  // namespace game
