// The wheel shop on a small scene of its own: five designs, a strip, a shop
// window with its cross, the extras' overlays. What a purchase costs and
// stores, what the strip shows during a scene and after a restart.
#include "economy/shop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/stored_preferences.h"
#include "common/world.h"
#include "content/pictures.h"
#include "economy/coin_manager.h"
#include "economy/shop_item.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"
#include "scenes/wheel_templates.h"
#include "shell/close.h"
#include "workshop/drag_handeler.h"
#include "workshop/snap_scrolling.h"

namespace {

using game::Coin_manager;
using game::Shop;
using game::StoredPreferences;
using platform::GameObject;
using platform::UiFactory;

// Designs count from 0 to 4, while the picture of design p is named p + 1, so design 2 wears
// picture "3". The stored keys are shifted by one in the same way.
constexpr int kDesigns = 5;

// One item: its picture, its price, its lock; all of them buttons where the
// shop needs one.
platform::Template Item() {
  // The lambda runs on each new item, so every item gets children of its own. The tests look up
  // "Image", "Text" and "zamok" by these names, and renaming one here breaks the lookups. The text
  // starts empty so that a price read later must come from the shop.
  return {
      "item", [](GameObject& go) {
        auto* parts = go.AddComponent<game::ShopItem>();
        parts->image =
            UiFactory::CreateObject("Image", go.transform(), {})->AddComponent<platform::Image>();
        parts->text = UiFactory::CreateText("Text", go.transform(), {}, "")->gameObject();
        parts->zamok = UiFactory::CreateObject("zamok", go.transform(), {});
        parts->zamok->AddComponent<platform::Button>();
        // An item carries two buttons. The lock's button pays for the design, and the root's
        // button puts a design already owned into the strip once more.
        go.AddComponent<platform::Button>();
      }};
}

// Builds every object the shop refers to by hand. The window is left active and the buttons get no
// listener here, so a closed window or a working press shows that the shop did it itself.
void BuildShopScene(int designs, bool loadAwake) {
  platform::Transform* canvas = UiFactory::CreateCanvas("Canvas")->transform();
  platform::ScrollRect* view =
      UiFactory::CreateScrollView("Strip", canvas, {.size = {420, 150}}, {120, 120});
  auto* strip = view->content->gameObject()->AddComponent<game::SnapScrolling>();
  strip->panOffset = 20;
  strip->defaultWheel = game::WheelTemplates::StripEntry(0, 0, game::WheelTemplates::Wheel());

  GameObject* window = UiFactory::CreateObject("ShopWindow", canvas, {});
  UiFactory::CreateScrollView("Items", window->transform(), {}, {100, 100});
  GameObject* cross = UiFactory::CreateObject("Close", window->transform(), {});
  GameObject* content = UiFactory::CreateObject("Content", window->transform(), {});

  auto* shop = GameObject::Create("ShopManager")->AddComponent<Shop>();
  // The fields are filled in after AddComponent has returned, so the scene works only as long as
  // the shop reads them later than that call.
  shop->loadAwake = loadAwake;
  for (int d = 0; d < designs; ++d) shop->sprites.push_back(game::Pictures::Wheel(d));
  shop->c = cross->AddComponent<game::Close>();
  shop->shop = window;
  shop->shopItem = Item();
  shop->content = content->transform();
  shop->scrolling = strip;
  // The bound is inclusive, which makes kColorItems + 1 overlays: index 0 is the background
  // picker, and a colour sits at the index its key ends in, such as 5 for "color_5".
  for (int k = 0; k <= Shop::kColorItems; ++k) {
    GameObject* overlay = UiFactory::CreateObject("Extra" + std::to_string(k), canvas, {});
    overlay->AddComponent<platform::Button>();
    shop->anotherItems.emplace_back(overlay);
  }
  // The wheels DefaultWheel resets, wearing another design.
  for (int i = 0; i < 2; ++i) {
    auto* wheel = GameObject::Create("ShownWheel")->AddComponent<platform::SpriteRenderer>();
    // Design 3 is picture "4", so a reset to design 0, picture "1", can be told from a wheel left
    // alone.
    wheel->sprite = game::Pictures::Wheel(3);
    shop->wheels.emplace_back(wheel);
  }
}

class ShopTest : public testing_support::World {
 protected:
  // May be called again within one test: the stored preferences carry over, which is how the tests
  // play a restart. Each call finds the new scene's shop, so item or lock pointers taken before it
  // must not be used afterwards. A failed ASSERT leaves only this helper, not the test that called
  // it.
  void Load(int designs = kDesigns, bool loadAwake = true) {
    LoadScene([designs, loadAwake] { BuildShopScene(designs, loadAwake); });
    Step();
    shop = platform::FindObjectOfType<Shop>();
    ASSERT_NE(shop, nullptr);
  }
  void LoadWith(int coins) {
    // The balance has to be stored before the scene is loaded, because the tests expect the coins
    // to start from the stored value.
    StoredPreferences::SetInt(StoredPreferences::kCoins, coins);
    Load();
  }
  static void Press(GameObject* go) {
    ASSERT_NE(go, nullptr);
    // Invokes the click directly, with no check here that the object is active or the window open.
    // This lets a test press a lock that is already hidden.
    go->GetComponent<platform::Button>()->onClick.Invoke();
  }
  // Found also while the window is closed.
  GameObject* Item(const std::string& name) const {
    platform::Transform* t = shop->content->Find(name);
    return t ? t->gameObject() : nullptr;
  }
  GameObject* Item(int p) const { return Item(std::to_string(p)); }
  GameObject* LockOf(int p) const {
    GameObject* item = Item(p);
    return item ? item->transform()->Find("zamok")->gameObject() : nullptr;
  }
  GameObject* Extra(int k) const { return shop->anotherItems[static_cast<std::size_t>(k)].get(); }
  // An overlay covers an extra until it is bought, so an active overlay means locked.
  bool ExtraLocked(int k) const { return Extra(k)->activeSelf(); }
  bool WindowOpen() const { return shop->shop->activeSelf(); }
  // The strip's entries, as the names of their pictures, in strip order.
  static std::vector<std::string> Strip() {
    std::vector<std::string> shown;
    game::SnapScrolling* strip = platform::FindObjectOfType<game::SnapScrolling>();
    for (const auto& entry : strip->instPans) {
      GameObject* go = entry.get();
      if (!go) {
        // A vanished entry still takes a place in the list, so the positions compared with the
        // drag ids below stay in step.
        shown.emplace_back("none");
        continue;
      }
      auto* drag = go->GetComponent<game::DragHandeler>();
      // The size before the push is the entry's own index, so this checks on every call that the
      // ids run 0, 1, 2 and so on without gaps, even after the strip was laid out again.
      EXPECT_EQ(drag->id, static_cast<int>(shown.size())) << go->name;
      shown.push_back(go->GetComponent<platform::Image>()->sprite->name);
    }
    return shown;
  }
  // Writes the two marks a purchase of design p leaves. For p = 2 that is tr_3 = 3 and memory3 =
  // 4, the same values the purchase test reads back. The count of bought wheels is not touched, so
  // a test that needs it stores it itself.
  static void StoreBought(int p) {
    StoredPreferences::SetInt(StoredPreferences::TrKey(p + 1), p + 1);
    StoredPreferences::SetInt(StoredPreferences::MemoryKey(p + 1), p + 2);
  }

  Shop* shop = nullptr;
};

TEST_F(ShopTest, FiveDesignsOfferFourItemsPricedByDesignAllLocked) {
  LoadWith(0);
  std::vector<std::string> prices;
  for (int p = 1; p <= 4; ++p) {
    GameObject* item = Item(p);
    ASSERT_NE(item, nullptr) << p;
    prices.push_back(
        item->transform()->Find("Text")->gameObject()->GetComponent<platform::Text>()->text);
    EXPECT_EQ(item->transform()
                  ->Find("Image")
                  ->gameObject()
                  ->GetComponent<platform::Image>()
                  ->sprite->name,
              std::to_string(p + 1));
    EXPECT_TRUE(LockOf(p)->activeSelf()) << p;
  }
  // The four prices follow 100 + 10 * p, so design 3 costs 130.
  EXPECT_EQ(prices, (std::vector<std::string>{"110", "120", "130", "140"}));
  EXPECT_EQ(Item(0), nullptr) << "design 0 is free and not on sale";
  EXPECT_EQ(Item(5), nullptr);
  EXPECT_EQ(Strip(), std::vector<std::string>{"1"});
  EXPECT_FALSE(WindowOpen()) << "the window waits closed";
}

// 90 is below the cheapest design at 110, so each press must be refused. A refusal leaves the
// window open, unlike a purchase.
TEST_F(ShopTest, NinetyCoinsBuyNothing) {
  LoadWith(90);
  shop->On();
  for (int p = 1; p <= 4; ++p) Press(LockOf(p));
  for (int k = 0; k <= Shop::kColorItems; ++k) Press(Extra(k));
  Step();
  EXPECT_EQ(Coin_manager::coins, 90);
  EXPECT_EQ(StoredPreferences::GetInt(StoredPreferences::kCoins), 90);
  for (int p = 1; p <= 4; ++p) {
    EXPECT_TRUE(LockOf(p)->activeSelf()) << p;
    // Asks for the key itself, since reading a number could not tell a missing mark from a stored
    // zero.
    EXPECT_FALSE(StoredPreferences::HasKey(StoredPreferences::TrKey(p + 1))) << p;
  }
  for (int k = 0; k <= Shop::kColorItems; ++k) EXPECT_TRUE(ExtraLocked(k)) << k;
  EXPECT_EQ(Shop::wheelsCount, 0);
  EXPECT_EQ(Strip(), std::vector<std::string>{"1"});
  EXPECT_TRUE(WindowOpen());
}

TEST_F(ShopTest, BuyingDesignTwoPaysStoresUnlocksAndExtendsTheStrip) {
  LoadWith(300);
  shop->On();
  GameObject* lock = LockOf(2);
  Press(lock);
  // Design 2 costs 120, and 300 - 120 leaves 180.
  EXPECT_EQ(Coin_manager::coins, 180);
  EXPECT_EQ(Coin_manager::currentCoins, 180) << "a game-over display does not count the purchase";
  EXPECT_EQ(StoredPreferences::GetInt(StoredPreferences::kCoins), 180);
  EXPECT_EQ(StoredPreferences::GetInt("tr_3"), 3);
  EXPECT_EQ(StoredPreferences::GetInt("memory3"), 4);
  EXPECT_EQ(StoredPreferences::GetInt(StoredPreferences::kWheelsCount), 1);
  EXPECT_EQ(Shop::wheelsCount, 1);
  // The array in memory is indexed like the stored keys, by design + 1, so design 2 is at 3.
  EXPECT_EQ(Shop::memory[3], 4);
  EXPECT_FALSE(lock->activeSelf());
  EXPECT_FALSE(WindowOpen()) << "a purchase closes the window";
  // The strip is laid out again once the frame is over.
  Step();
  EXPECT_EQ(Strip(), (std::vector<std::string>{"1", "3"}));
  EXPECT_TRUE(platform::FindObjectOfType<game::SnapScrolling>()->loaded);

  // Owned, the item adds its design once more; the lock is not paid again.
  shop->On();
  Press(Item(2));
  Press(lock);
  Step();
  EXPECT_EQ(Coin_manager::coins, 180);
  EXPECT_EQ(Shop::wheelsCount, 1);
  // The purchase put in one "3", and the two presses above added one each. The hidden lock
  // therefore acts like the item once the design is owned: it adds to the strip but takes no
  // coins.
  EXPECT_EQ(Strip(), (std::vector<std::string>{"1", "3", "3", "3"}));
}

TEST_F(ShopTest, AnItemNotBoughtDoesNothingWhenPressed) {
  LoadWith(300);
  shop->On();
  Press(Item(3));
  Step();
  EXPECT_TRUE(WindowOpen());
  // memory4 is the strip mark of design 3, the item pressed.
  EXPECT_FALSE(StoredPreferences::HasKey("memory4"));
  EXPECT_EQ(Coin_manager::coins, 300);
  EXPECT_TRUE(LockOf(3)->activeSelf());
  EXPECT_EQ(Strip(), std::vector<std::string>{"1"});
}

TEST_F(ShopTest, AfterARestartTheStripHoldsDesignZeroThenTheBoughtOnesInDesignOrder) {
  // Bought 4 first, then 2; design 3 bought but its strip mark damaged;
  // design 1 marked for the strip but never bought.
  StoreBought(4);
  StoreBought(2);
  StoredPreferences::SetInt(StoredPreferences::TrKey(4), 4);
  // A sound mark for design 3 would be 5, its key number plus one.
  StoredPreferences::SetInt(StoredPreferences::MemoryKey(4), 99);
  StoredPreferences::SetInt(StoredPreferences::MemoryKey(2), 3);
  StoredPreferences::SetInt(StoredPreferences::kWheelsCount, 3);
  Load();
  // Designs 0, 2 and 4 wear pictures 1, 3 and 5. The order in which they were bought plays no
  // part.
  EXPECT_EQ(Strip(), (std::vector<std::string>{"1", "3", "5"}));
  EXPECT_TRUE(
      testing_support::LogContains("design 1 is marked for the strip but was never bought"));
  EXPECT_FALSE(LockOf(2)->activeSelf());
  EXPECT_FALSE(LockOf(4)->activeSelf());
  EXPECT_TRUE(LockOf(1)->activeSelf());
  // Design 3 is bought, yet its lock still shows, because its strip mark is damaged.
  EXPECT_TRUE(LockOf(3)->activeSelf());
  EXPECT_EQ(Shop::wheelsCount, 3);
  // Slot p holds the bought mark of design p, which is p + 1 or 0. Slot 3 is 4 although the strip
  // mark of design 3 is damaged, and slot 1 is 0 because design 1 has a strip mark only.
  EXPECT_EQ(shop->transport, (std::vector<int>{0, 0, 3, 4, 5, 0, 0}));

  // Design 3 is owned: pressing its item brings it into the strip.
  Press(Item(3));
  Step();
  // Within a scene a design is added at the end, so picture 4 follows 5. The press also mends the
  // strip mark, and the next load sorts the design into its place.
  EXPECT_EQ(Strip(), (std::vector<std::string>{"1", "3", "5", "4"}));
  EXPECT_EQ(StoredPreferences::GetInt("memory4"), 5);
  Load();
  EXPECT_EQ(Strip(), (std::vector<std::string>{"1", "3", "4", "5"}));
}

TEST_F(ShopTest, ColourFiveBoughtStaysUnlockedOnTheNextScene) {
  LoadWith(300);
  // The gap between the two counters stands for coins won in a run. A purchase must lower both by
  // the same 250, or the gap would change.
  const int won = Coin_manager::coins - Coin_manager::currentCoins;
  shop->On();
  Press(Extra(5));
  EXPECT_EQ(StoredPreferences::GetString("color_5"), "color_5");
  EXPECT_EQ(Coin_manager::coins, 50);
  EXPECT_EQ(StoredPreferences::GetInt(StoredPreferences::kCoins), 50);
  EXPECT_EQ(Coin_manager::coins - Coin_manager::currentCoins, won)
      << "a colour bought is not counted as coins a run won";
  EXPECT_FALSE(ExtraLocked(5));
  EXPECT_FALSE(WindowOpen());
  Press(Extra(6));
  EXPECT_EQ(Coin_manager::coins, 50) << "250 is more than is left";

  Load();
  EXPECT_FALSE(ExtraLocked(5)) << "hidden from the scene's start";
  for (int k : {0, 1, 4, 6, 17}) EXPECT_TRUE(ExtraLocked(k)) << k;
}

TEST_F(ShopTest, TheBackgroundPickerIsTheExtraAtZero) {
  // Exactly the price, so this also checks that a balance equal to the price is enough.
  LoadWith(250);
  Press(Extra(0));
  EXPECT_EQ(StoredPreferences::GetString(StoredPreferences::kBackground), "background");
  EXPECT_EQ(Coin_manager::coins, 0);
  EXPECT_FALSE(ExtraLocked(0));
  // Bought once: pressed again (by whatever still could), it costs nothing.
  Coin_manager::coins = 400;
  shop->BuyAnotherItem(250, "background", 0);
  EXPECT_EQ(Coin_manager::coins, 400);
}

TEST_F(ShopTest, OpeningHoldsTheListStillForAMoment) {
  LoadWith(0);
  // The true includes inactive objects, which is needed because the window is still closed here.
  auto* list = shop->shop->GetComponentInChildren<platform::ScrollRect>(true);
  ASSERT_NE(list, nullptr);
  shop->On();
  EXPECT_TRUE(WindowOpen());
  EXPECT_FALSE(list->inertia);
  Steps(2);
  EXPECT_TRUE(list->inertia);
}

TEST_F(ShopTest, DefaultWheelPutsDesignZeroOnTheTwoWheels) {
  LoadWith(0);
  shop->DefaultWheel();
  for (const auto& wheel : shop->wheels) EXPECT_EQ(wheel->sprite->name, "1");
}

TEST_F(ShopTest, APictureOnlyShopSetsNothingUp) {
  // Gives the shop something it could show, so the empty strip below is not merely for lack of
  // bought designs.
  StoreBought(2);
  Load(kDesigns, /*loadAwake=*/false);
  EXPECT_TRUE(WindowOpen()) << "the window is not its to close";
  EXPECT_EQ(Item(1), nullptr);
  EXPECT_TRUE(platform::FindObjectOfType<game::SnapScrolling>()->instPans.empty());
  EXPECT_TRUE(ExtraLocked(0));
  EXPECT_EQ(shop->sprites.size(), static_cast<std::size_t>(kDesigns));
}

TEST_F(ShopTest, AnItemWhoseNameIsNoDesignBuysNothing) {
  LoadWith(300);
  // The shop takes the design from the item's name at the moment of the press, so a rename after
  // loading is enough to upset it.
  Item(2)->name = "two";
  Press(Item("two")->transform()->Find("zamok")->gameObject());
  EXPECT_EQ(Coin_manager::coins, 300);
  EXPECT_TRUE(testing_support::LogContains("names no design"));
  // One past the last design, then the free design 0. The balance of 300 covers the 100 asked, so
  // only the design number can be the reason for refusing.
  shop->Buy(kDesigns, 100);
  shop->Buy(0, 100);
  EXPECT_EQ(Coin_manager::coins, 300);
}

}  // namespace
