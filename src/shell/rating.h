#pragma once
// A star button of the rating window. The button's object is named with the
// stars it gives ("1" to "5"). A press fills the stars up to it; about four
// seconds later the window thanks the player, and a rating of four or five
// opens the game's page in the store; about eight seconds after that the
// window goes. The waits are game time scaled by the time scale of the
// moment, so they take as long while the game is held still.
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace game {

class Rating : public platform::Behaviour {
 public:
  /// The window's filled stars, the first star first; scene data.
  std::vector<platform::Ref<platform::GameObject>> stars;
  /// The prompt ("Please, rate the game"), hidden when the thanks come; scene data.
  platform::Ref<platform::GameObject> content;
  /// The thanks ("Thank you!"), shown after the rating; scene data.
  platform::Ref<platform::GameObject> content_1;
  /// The whole rating window, destroyed at the end; scene data.
  platform::Ref<platform::GameObject> destroyable;

  // Seconds of real time from the press to the thanks, and from the thanks
  // to the window's end.
  static constexpr float kThanksAfter = 4.0f;
  static constexpr float kGoneAfter = 8.0f;

  void Rate();
  void Redirect();
  void Destr();

  std::string TypeName() const override { return "Rating"; }

  // The stars the button gives: its object's name as a number from 1 to
  // the number of stars; none, for a scene error, otherwise.
  int StarsGiven() const;
};

}  // namespace game
