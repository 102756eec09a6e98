#pragma once
// The reminder of every play scene: the controller that sets one whenever
// the player leaves the game and cancels it when the game is opened again,
// and the popup that shows a reminder falling due while the game runs.
#include "shell/notificaton_controller.h"
#include "shell/reminder_popup.h"

namespace game {

struct Reminders {
  /// Sets and cancels the reminder; on the object "Reminders".
  NotificatonController* controller = nullptr;
  /// Shows a due reminder inside the game, on the canvas "ReminderPopup".
  ReminderPopup* popup = nullptr;
};

Reminders BuildReminders();

}  // namespace game
