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
#include "platform/ui/image.h"

namespace game {

class DailyRewardWindow : public platform::Behaviour {
 public:
  // The parts of one day's tile, as its builder hands them over.
  struct Day {
    /// The coins the day pays (a text); set by the scene.
    platform::Ref<platform::GameObject> amount;
    /// The day's mark once claimed; set by the scene.
    platform::Ref<platform::GameObject> claimed;
    /// The day's highlight while it is today's; set by the scene.
    platform::Ref<platform::GameObject> today;
  };
  /// One tile per day of the cycle, in order; set by the scene.
  std::vector<Day> days;
  /// Claims today's reward, usable only while one is due; set by the scene.
  platform::Ref<platform::Button> claimButton;
  /// Shown after a claim, with the reward's picture and what it gave; set by the scene.
  platform::Ref<platform::GameObject> rewardPanel;
  /// The reward panel's picture of what the claim gave; set by the scene.
  platform::Ref<platform::Image> rewardPicture;
  /// The reward panel's text saying what the claim gave; set by the scene.
  platform::Ref<platform::GameObject> rewardText;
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
