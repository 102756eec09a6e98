// The coin balance: loaded by a display when it comes up, stored and shown
// on every change; a game-over display shows what the run won or lost.
#include "garage/coin_manager.h"

#include <gtest/gtest.h>

#include "base/stored_preferences.h"
#include "common/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"

namespace {

using game::Coin_manager;
using game::StoredPreferences;

class CoinManagerTest : public testing_support::World {
 protected:
  platform::Text* Display(bool gameOver) {
    platform::Text* text = platform::UiFactory::CreateText(
        "Coins", platform::UiFactory::CreateCanvas()->transform(), {}, "");
    text->gameObject()->SetActive(false);
    text->gameObject()->AddComponent<Coin_manager>()->isGameOverScreen = gameOver;
    text->gameObject()->SetActive(true);
    return text;
  }
};

TEST_F(CoinManagerTest, AGameOverDisplayShowsTheCoinsWonOrLostSinceItCameUp) {
  StoredPreferences::SetInt(StoredPreferences::kCoins, 120);
  struct Row {
    bool gameOver;
    int balance;
    const char* shown;
  };
  const Row rows[] = {{true, 125, "5"}, {true, 115, "5"}, {false, 125, "125"}, {false, 115, "115"}};
  for (const Row& r : rows) {
    StoredPreferences::SetInt(StoredPreferences::kCoins, 120);
    platform::Text* text = Display(r.gameOver);
    EXPECT_EQ(text->text, r.gameOver ? "0" : "120");
    Coin_manager::coins = r.balance;
    Coin_manager::CoinUpdate();
    EXPECT_EQ(text->text, r.shown) << r.gameOver << " " << r.balance;
    EXPECT_EQ(StoredPreferences::GetInt(StoredPreferences::kCoins), r.balance);
  }
}

TEST_F(CoinManagerTest, TheNewestDisplayShowsTheBalance) {
  StoredPreferences::SetInt(StoredPreferences::kCoins, 7);
  platform::Text* older = Display(false);
  platform::Text* newer = Display(false);
  Coin_manager::coins += 3;
  Coin_manager::CoinUpdate();
  EXPECT_EQ(newer->text, "10");
  EXPECT_EQ(older->text, "7");
}

}  // namespace

namespace {

// Coins paid before any balance display came up (a video watched on a
// screen without one) are added to the stored balance, not written over it.
class CoinBalanceTest : public testing_support::World {};

TEST_F(CoinBalanceTest, APaymentBeforeAnyDisplayAddsToTheStoredBalance) {
  game::StoredPreferences::SetInt(game::StoredPreferences::kCoins, 250);
  game::Coin_manager::coins += 100;
  game::Coin_manager::CoinUpdate();
  EXPECT_EQ(game::StoredPreferences::GetInt(game::StoredPreferences::kCoins), 350);
  EXPECT_EQ(game::Coin_manager::coins, 350);
  game::Coin_manager::coins -= 50;
  game::Coin_manager::CoinUpdate();
  EXPECT_EQ(game::StoredPreferences::GetInt(game::StoredPreferences::kCoins), 300);
}

}  // namespace
