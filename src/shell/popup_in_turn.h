#pragma once
// A popup that shows two lines of text for a few seconds of real time,
// with its animation. Popups asked for while one is up wait their turn, so
// several asked for at once show one after another. While a window is open
// (or whatever else a kind of popup waits for holds) they wait, and one
// that is up when it starts gives way to it and comes back whole after.
#include <deque>
#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/time/routine.h"

namespace game {

class PopupInTurn : public platform::Behaviour {
 public:
  // How long one popup stays, in real time: the game is often stopped while
  // the player builds.
  static constexpr float kShowSeconds = 2.5f;
  // The animation clip a popup plays as it shows.
  static constexpr const char* kClip = "notification";

  void OnEnable() override;
  void OnDisable() override;

  // Popups still waiting, the one on screen not counted.
  int waiting() const { return static_cast<int>(queue_.size()); }
  // A popup is on screen.
  bool showing() const { return onScreen_; }

 protected:
  struct Lines {
    std::string first;
    std::string second;
  };
  // Shows lines now, or after the popups before it.
  void Show(Lines lines);
  // The popup object the scene set; none: there is nothing to show on.
  virtual platform::GameObject* popup() const = 0;
  // Writes lines on the popup, just before it shows.
  virtual void Put(const Lines& lines) = 0;
  // While true, popups wait; the one up gives way.
  virtual bool Held() const;

 private:
  platform::Routine ShowInTurn();

  std::deque<Lines> queue_;
  bool running_ = false;
  bool onScreen_ = false;
};

}  // namespace game
