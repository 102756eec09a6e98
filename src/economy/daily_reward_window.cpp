/*
 * Shows the reward calendar as a row of day tiles and turns a claim into coins. Claim() only asks
 * the calendar; payment happens in OnClaimed(), which Awake() hooks to the calendar's claimed
 * event. Refresh() redraws tiles and button from the calendar's status, so the window keeps no
 * claim state itself.
 */
#include "economy/daily_reward_window.h"

#include "base/coin_purse.h"
#include "base/label.h"
#include "base/localization.h"
#include "platform/core/debug.h"
#include "platform/core/transform.h"
#include "platform/ui/image.h"

namespace game {

namespace {

std::string Fill(std::string pattern, const std::string& mark, const std::string& with) {
  // Replaces the first occurrence only; a pattern without the mark comes back unchanged.
  const std::size_t at = pattern.find(mark);
  if (at != std::string::npos) pattern.replace(at, mark.size(), with);
  return pattern;
}

void SetShown(const platform::Ref<platform::GameObject>& go, bool shown) {
  if (go) go->SetActive(shown);
}

}  // namespace

std::string DailyRewardWindow::RewardText(const std::string& unit, int amount) {
  // Zero and negative amounts name the unit alone, without a number.
  if (amount < 1) return Fill(Localization::Reward::gotUnit, "{0}", unit);
  return Fill(Fill(Localization::Reward::got, "{0}", std::to_string(amount)), "{1}", unit);
}

void DailyRewardWindow::Awake() {
  // Tied to this window: a claim whose event comes after the scene has gone
  // pays nobody twice, and a window of a later scene listens for itself.
  platform::DailyRewardCalendar::Current().claimed.Add(
      [this](const platform::DailyReward& r) { OnClaimed(r); }, this);
}

void DailyRewardWindow::OnEnable() {
  // Reopening the window must not show the panel of an earlier claim.
  SetShown(rewardPanel, false);
  Refresh();
}

void DailyRewardWindow::Refresh() {
  platform::DailyRewardCalendar& calendar = platform::DailyRewardCalendar::Current();
  const platform::DailyRewardStatus st = calendar.Status();
  for (int i = 0; i < static_cast<int>(days.size()); ++i) {
    const Day& tile = days[static_cast<std::size_t>(i)];
    // Calendar days count from 1, tiles from 0: with daysClaimed 2, tiles 0 and 1 get the mark.
    const int day = i + 1;
    SetLabel(tile.amount.get(), std::to_string(calendar.reward(day).amount));
    SetShown(tile.claimed, day <= st.daysClaimed);
    SetShown(tile.today, st.claimable && day == st.day);
  }
  if (claimButton) claimButton->interactable = st.claimable;
}

void DailyRewardWindow::Claim() {
  platform::DailyRewardCalendar::Current().Claim();
  Refresh();
}

void DailyRewardWindow::OnClaimed(const platform::DailyReward& reward) {
  if (reward.amount < 0)
    platform::Debug::LogWarning("Daily reward: day " + std::to_string(reward.day) +
                                " gives a negative amount (" + std::to_string(reward.amount) +
                                "); nothing is taken");
  // Nothing to pay still stores and shows the balance.
  CoinPurse::Pay(reward.amount > 0 ? reward.amount : 0);
  // The coins are paid before this point, so a missing panel does not cost the player the reward.
  if (!rewardPanel) return;
  SetLabel(rewardText.get(), RewardText(reward.unit, reward.amount));
  if (rewardPicture) rewardPicture->sprite = reward.picture ? reward.picture : coinPicture;
  rewardPanel->SetActive(true);
  Refresh();
}

}  // namespace game
