// The coin balance: loaded by a display when it comes up, stored and shown
// on every change; a game-over display shows what the run won or lost.
#include "economy/coin_manager.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "base/bounds.h"
#include "base/coin_purse.h"
#include "base/shared_values.h"
#include "base/stored_preferences.h"
#include "common/world.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/player_prefs.h"
#include "platform/storage/store_batch.h"
#include "platform/storage/write_gate.h"
#include "platform/time/time.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"

namespace {

using game::Coin_manager;
using game::MassiveShared;
using game::StoredPreferences;

// A car launched, as the workshop's launch leaves the shared values.
void Launch() {
  MassiveShared::playCount += 1;
  MassiveShared::play = true;
}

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

TEST_F(CoinManagerTest, AGameOverDisplayShowsTheCoinsTheRunWonOrLost) {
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
    Launch();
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

// At the top of the balance a payment stops there instead of wrapping to a
// debt (the sanitizer build stopped on the overflow); and a stored balance
// below 0 never comes back as one.
TEST_F(CoinBalanceTest, TheBalanceHoldsWithinZeroAndItsMostAndNeverWraps) {
  constexpr int kTop = game::CoinPurse::kMaxCoins;
  StoredPreferences::SetInt(StoredPreferences::kCoins, 2147483600);
  game::CoinPurse::Pay(100);  // a video's coins, before any display has read the balance
  EXPECT_EQ(Coin_manager::coins, kTop);
  EXPECT_EQ(StoredPreferences::GetInt(StoredPreferences::kCoins), kTop);
  game::CoinPurse::Pay(1000);
  EXPECT_EQ(Coin_manager::coins, kTop);
  game::CoinPurse::Pay(-kTop);
  game::CoinPurse::Pay(-kTop);
  EXPECT_EQ(Coin_manager::coins, 0);

  struct AddCase {
    int balance;
    long long coins;
    int gives;
  };
  for (const AddCase& c :
       {AddCase{0, 5, 5}, AddCase{kTop - 3, 3, kTop}, AddCase{kTop - 3, 50, kTop},
        AddCase{10, -11, 0}, AddCase{kTop, 1LL << 62, kTop}, AddCase{kTop, -(1LL << 62), 0},
        AddCase{-5, 0, 0}})
    EXPECT_EQ(game::CoinPurse::Added(c.balance, c.coins), c.gives) << c.balance << " + " << c.coins;

  // Saturating counts: a play count at its top stays there.
  EXPECT_EQ(game::AddSaturated(INT_MAX, 1), INT_MAX);
  EXPECT_EQ(game::AddSaturated(41, 1), 42);
}

// A purchase and what it buys reach the disk in one commit: the wallet's
// payments join the caller's batch. Outside one, a payment is written at once;
// a look at the balance that leaves it as stored writes nothing.
TEST_F(CoinBalanceTest, PaymentsInsideABatchAreOneCommitAndOutsideOneAreWrittenAtOnce) {
  using platform::WriteGate;
  StoredPreferences::SetInt(StoredPreferences::kCoins, 500);
  int before = WriteGate::Passed();
  game::CoinPurse::Pay(0);  // a display's first look: the stored balance
  EXPECT_EQ(WriteGate::Passed(), before);
  game::CoinPurse::Pay(10);
  EXPECT_EQ(WriteGate::Passed(), before + 1);
  before = WriteGate::Passed();
  {
    platform::StoreBatch purchase("a purchase");
    ASSERT_TRUE(game::CoinPurse::CanAfford(300));
    game::CoinPurse::Pay(-300);
    StoredPreferences::SetString(StoredPreferences::ColorKey(3), StoredPreferences::ColorKey(3));
    game::CoinPurse::Pay(25);  // and a pickup in the same event
    EXPECT_EQ(WriteGate::Passed(), before) << "nothing reaches the disk before the commit";
  }
  EXPECT_EQ(WriteGate::Passed(), before + 1);
  EXPECT_FALSE(game::CoinPurse::CanAfford(236));
  EXPECT_TRUE(game::CoinPurse::CanAfford(235));

  // What the disk holds, read by a fresh start.
  platform::PlayerPrefs::Close();
  platform::PlayerPrefs::Open(dataDir / platform::DataFolder::kPrefsFileName);
  EXPECT_EQ(StoredPreferences::GetInt(StoredPreferences::kCoins), 235);
}

}  // namespace

namespace {

// The balance as the play scenes show it: a count-up on the balance, and a
// won-coins panel that counts from the scene's balance and hands it back.
class CoinDisplaysTest : public testing_support::World {
 protected:
  platform::Text* Display(const char* name, bool gameOver, float countUp, bool active = true) {
    platform::Text* text = platform::UiFactory::CreateText(name, canvas(), {}, "");
    text->gameObject()->SetActive(false);
    auto* m = text->gameObject()->AddComponent<Coin_manager>();
    m->isGameOverScreen = gameOver;
    m->countUpSeconds = countUp;
    text->gameObject()->SetActive(active);
    return text;
  }
  platform::Transform* canvas() {
    if (!canvas_) canvas_ = platform::UiFactory::CreateCanvas()->transform();
    return canvas_;
  }
  static void Pay(int n) {
    Coin_manager::coins += n;
    Coin_manager::CoinUpdate();
  }
  static int Number(const platform::Text* t) { return std::stoi(t->text); }
  platform::Transform* canvas_ = nullptr;
};

TEST_F(CoinDisplaysTest, ARiseCountsUpInRealTimeWhileTheStoreHasTheBalanceAtOnce) {
  StoredPreferences::SetInt(StoredPreferences::kCoins, 100);
  platform::Text* balance = Display("Coins", false, 0.5f);
  EXPECT_EQ(balance->text, "100") << "the first showing is at once";
  // The workshop keeps game time nearly stopped while the player builds.
  platform::Time::SetTimeScale(0.0001f);
  Pay(200);
  EXPECT_EQ(StoredPreferences::GetInt(StoredPreferences::kCoins), 300);
  Step(0.1);
  EXPECT_GT(Number(balance), 100);
  EXPECT_LT(Number(balance), 200);
  Step(0.15);
  EXPECT_NEAR(Number(balance), 200, 2) << "halfway after a quarter second";
  // Paid again mid-run: it runs on from where it stands.
  Pay(100);
  Step(0.05);
  EXPECT_GT(Number(balance), 200);
  Steps(40, 0.02);
  EXPECT_EQ(balance->text, "400");
  // A fall shows at once.
  Coin_manager::coins -= 150;
  Coin_manager::CoinUpdate();
  EXPECT_EQ(balance->text, "250");
}

TEST_F(CoinDisplaysTest, ARiseTicksTheFigureInRealTimeAndAFallDoesNot) {
  StoredPreferences::SetInt(StoredPreferences::kCoins, 100);
  platform::Text* balance = Display("Coins", false, 0.0f);
  auto* manager = balance->gameObject()->GetComponent<Coin_manager>();
  platform::Time::SetTimeScale(0.0f);  // the finish holds the game: the tick still runs
  balance->transform()->SetLocalScale({0.5f, 0.5f, 1.0f});  // laid out at half size
  Step(0.02);
  EXPECT_EQ(manager->tickSwell(), 0.0f) << "the first showing is no rise";
  Pay(1);
  Step(0.02);
  const float swollen = balance->transform()->localScale().x;
  EXPECT_GT(swollen, 0.55f) << "a coin swells the figure";
  Step(0.1);
  EXPECT_LT(balance->transform()->localScale().x, swollen) << "and it settles back";
  Steps(20, 0.02);
  EXPECT_EQ(balance->transform()->localScale().x, 0.5f) << "to exactly its size";
  Coin_manager::coins -= 50;
  Coin_manager::CoinUpdate();
  Step(0.02);
  EXPECT_EQ(balance->transform()->localScale().x, 0.5f) << "a purchase does not tick";
  platform::Time::SetTimeScale(1.0f);
}

// What a won-coins panel counts is what the run won: not a purchase, nor a
// reward claimed before the launch; and the balance under the panel goes
// along with what it shows.
TEST_F(CoinDisplaysTest, AWonPanelCountsWhatTheRunWonWhileTheBalanceUnderItCountsUp) {
  StoredPreferences::SetInt(StoredPreferences::kCoins, 400);
  platform::Text* balance = Display("Coins", false, 0.5f);
  platform::Text* won = Display("Won", true, 0.0f, false);
  Pay(-250);  // a colour bought while building
  Pay(50);    // the daily reward claimed
  Launch();
  Pay(4);  // coins picked up on the way
  won->gameObject()->SetActive(true);
  EXPECT_EQ(won->text, "4") << "the run's coins only";
  const int shownBefore = Number(balance);
  Pay(30);  // the finish pays
  EXPECT_EQ(won->text, "34");
  Step(0.1);
  EXPECT_GT(Number(balance), shownBefore) << "the balance under the panel counts up";
  EXPECT_LT(Number(balance), 234);
  Steps(30, 0.02);
  EXPECT_EQ(balance->text, "234");

  won->gameObject()->SetActive(false);
  MassiveShared::play = false;  // back to building
  EXPECT_EQ(Coin_manager::c.get(), balance->gameObject());
  Pay(100);  // a free-coins video
  Steps(30, 0.02);
  EXPECT_EQ(balance->text, "334");

  // The next launch wins nothing: its panel starts at 0, then counts what comes.
  Launch();
  won->gameObject()->SetActive(true);
  EXPECT_EQ(won->text, "0");
  Pay(1);
  EXPECT_EQ(won->text, "1");
  EXPECT_EQ(StoredPreferences::GetInt(StoredPreferences::kCoins), 335);
}

}  // namespace
