#pragma once
// The daily-reward window: the seven days of the calendar with what each
// pays, the days of this cycle already claimed and today's, and the claim
// button, which can be pressed while today has a reward. A claimed day pays
// its coins into the balance and shows what it gave: its picture and "You got
// 50 coins!", or "You got wheel!" for a reward without an amount.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/render/sprite.h"
#include "platform/services/daily_reward_calendar.h"
#include "platform/ui/button.h"

namespace game {

class DailyRewardWindow : public platform::Behaviour {
 public:
  /// One tile per day of the cycle, in order, set by the scene; each with the children
  /// "Amount" (text), "Claimed" (its mark) and "Today" (its highlight).
  std::vector<platform::Ref<platform::GameObject>> days;
  /// Claims today's reward, usable only while one is due; set by the scene.
  platform::Ref<platform::Button> claimButton;
  /// Shown after a claim, set by the scene: the children "Picture" (image) and "Text".
  platform::Ref<platform::GameObject> rewardPanel;
  /// The picture of a reward that brings none of its own; set by the scene.
  std::shared_ptr<platform::Sprite> coinPicture;

  void Awake() override;
  void OnEnable() override;
  std::string TypeName() const override { return "DailyRewardWindow"; }

  // Bound to the claim button.
  void Claim();
  // The tiles and the button as the calendar stands today.
  void Refresh();
  // The calendar handed over a claimed day's reward.
  void OnClaimed(const platform::DailyReward& reward);

  static std::string RewardText(const std::string& unit, int amount);
};

}  // namespace game
