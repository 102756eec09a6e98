// The shop in a play scene as the app builds it (the designed levels): the
// shop button, the window with every design and extra, the colour panel's
// locks, and purchases pressed as a player presses them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/stored_preferences.h"
#include "common/world.h"
#include "economy/coin_manager.h"
#include "economy/shop.h"
#include "platform/core/game_object.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input.h"
#include "platform/render/camera.h"
#include "platform/services/application.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scenes/designed_levels_scene.h"
#include "scenes/workshop_scene.h"
#include "workshop/massive.h"
#include "workshop/snap_scrolling.h"

namespace {

using game::StoredPreferences;
using platform::GameObject;
using platform::ScriptedInput;

constexpr char kWindow[] = "Canvas/ShopWindow";
constexpr char kWheels[] = "Canvas/ShopWindow/Items/Viewport/Content/Wheels/";
constexpr char kExtras[] = "Canvas/ShopWindow/Items/Viewport/Content/Extras/";

class ShopWindowTest : public testing_support::World {
 protected:
  void LoadWith(int coins, void (*build)() = &game::BuildDesignedLevelsScene, int index = 3) {
    StoredPreferences::SetInt(StoredPreferences::kCoins, coins);
    platform::Screen::SetSize(1280, 720);
    engine->GetOrAddSystem<platform::InputSystem>();
    LoadScene(build, index);
    Step();
  }
  void Click(const std::string& path) {
    GameObject* go = GameObject::Find(path);
    ASSERT_NE(go, nullptr) << path;
    ScriptedInput::PointerDown(go->GetComponent<platform::RectTransform>()->centerOnScreen());
    Step();
    ScriptedInput::PointerUp();
    Step();
  }
  // Windows grow in for a third of a second before they can be pressed.
  void Open(const std::string& button) {
    Click(button);
    Steps(25);
  }
  // The strip's entries by name, in strip order.
  static std::vector<std::string> Strip() {
    std::vector<std::string> names;
    for (const auto& entry : game::SnapScrolling::instance->instPans)
      names.push_back(entry ? entry->name : "none");
    return names;
  }
};

TEST_F(ShopWindowTest, TheShopButtonOpensEveryDesignAndExtraWithPricesLocksAndTheBalance) {
  LoadWith(75);
  EXPECT_FALSE(IsShown(kWindow));
  EXPECT_EQ(Strip(), std::vector<std::string>{"Wheel1"});
  Open("Canvas/TwoCanvas/Shop");
  ASSERT_TRUE(IsShown(kWindow));
  EXPECT_EQ(GameObject::Find(kWindow)->transform()->GetSiblingIndex(),
            static_cast<int>(GameObject::Find("Canvas")->transform()->children().size()) - 1)
      << "the window lies over the level's own interface";
  EXPECT_EQ(TextAt("Canvas/ShopWindow/Coins"), "75");
  for (int p = 1; p <= 15; ++p) {
    const std::string item = kWheels + std::to_string(p);
    EXPECT_EQ(TextAt(item + "/Text"), std::to_string(100 + 10 * p)) << p;
    EXPECT_TRUE(IsShown(item + "/zamok")) << p;
    auto* picture = GameObject::Find(item + "/Image")->GetComponent<platform::Image>();
    EXPECT_EQ(picture->sprite->name, std::to_string(p + 1));
  }
  EXPECT_FALSE(IsShown(std::string(kWheels) + "0"));
  EXPECT_FALSE(IsShown(std::string(kWheels) + "16"));
  for (int k = 0; k <= game::Shop::kColorItems; ++k) {
    const std::string item = kExtras + ("Item" + std::to_string(k));
    EXPECT_TRUE(IsShown(item + "/Extra" + std::to_string(k))) << k;
    EXPECT_EQ(TextAt(item + "/Text"), "250") << k;
  }
  Click("Canvas/ShopWindow/Close");
  EXPECT_FALSE(IsShown(kWindow));
}

TEST_F(ShopWindowTest, ADesignBoughtByAPressComesToTheStripAndThePriceLeavesTheBalance) {
  LoadWith(300);
  Open("Canvas/TwoCanvas/Shop");
  Click(std::string(kWheels) + "2/zamok/Buy");
  EXPECT_FALSE(IsShown(kWindow)) << "a purchase closes the window";
  EXPECT_EQ(game::Coin_manager::coins, 180);
  EXPECT_EQ(TextAt("Canvas/Coins"), "180") << "the level's own balance follows";
  EXPECT_EQ(Strip(), (std::vector<std::string>{"Wheel1", "Wheel3"}));

  // Open again, the window's balance is the new one and the lock is gone.
  Open("Canvas/TwoCanvas/Shop");
  EXPECT_EQ(TextAt("Canvas/ShopWindow/Coins"), "180");
  EXPECT_FALSE(IsShown(std::string(kWheels) + "2/zamok"));
  EXPECT_TRUE(IsShown(std::string(kWheels) + "3/zamok"));
}

TEST_F(ShopWindowTest, TheFirstColourIsFreeAndEveryOtherSwatchIsLockedUntilBought) {
  LoadWith(300);
  game::Massive* mas = platform::Camera::main()->gameObject()->GetComponent<game::Massive>();
  Open("Canvas/TwoCanvas/clr/Colors");
  EXPECT_FALSE(IsShown("Canvas/col/Color1/Lock"));
  for (int i = 2; i <= 18; ++i)
    EXPECT_TRUE(IsShown("Canvas/col/Color" + std::to_string(i) + "/Lock")) << i;

  // Colour item 5 is the sixth swatch; its lock takes the press and buys it.
  Click("Canvas/col/Color6");
  EXPECT_EQ(StoredPreferences::GetString("color_5"), "color_5");
  EXPECT_EQ(game::Coin_manager::coins, 50);
  EXPECT_EQ(mas->color, 1) << "the press bought the colour, it did not choose it";
  EXPECT_FALSE(IsShown("Canvas/col/Color6/Lock"));
  EXPECT_TRUE(IsShown("Canvas/col/Color7/Lock"));

  // The next scene starts with it open, in the panel and in the shop.
  LoadWith(50);
  mas = platform::Camera::main()->gameObject()->GetComponent<game::Massive>();
  Open("Canvas/TwoCanvas/Shop");
  EXPECT_FALSE(IsShown(std::string(kExtras) + "Item5/Extra5"));
  EXPECT_TRUE(IsShown(std::string(kExtras) + "Item4/Extra4"));
  Click("Canvas/ShopWindow/Close");
  Open("Canvas/TwoCanvas/clr/Colors");
  EXPECT_FALSE(IsShown("Canvas/col/Color6/Lock"));
  Click("Canvas/col/Color6");
  EXPECT_EQ(mas->color, 6);
}

// A press anywhere on an unbought item but its price does nothing; the
// price buys.
TEST_F(ShopWindowTest, OnlyThePriceOfAnUnboughtItemBuysIt) {
  LoadWith(300);
  Open("Canvas/TwoCanvas/Shop");
  for (const std::string& part :
       {std::string(kWheels) + "2/zamok", std::string(kWheels) + "2/Image",
        std::string(kExtras) + "Item5/Extra5", std::string(kExtras) + "Item5/Image"}) {
    Click(part);
    EXPECT_TRUE(IsShown(kWindow)) << part;
    EXPECT_EQ(game::Coin_manager::coins, 300) << part;
    EXPECT_EQ(StoredPreferences::GetInt(StoredPreferences::kCoins), 300) << part;
  }
  EXPECT_FALSE(StoredPreferences::HasKey("tr_3"));
  EXPECT_FALSE(StoredPreferences::HasKey("color_5"));
  EXPECT_EQ(Strip(), std::vector<std::string>{"Wheel1"});
  EXPECT_TRUE(IsShown(std::string(kWheels) + "2/zamok"));

  Click(std::string(kExtras) + "Item5/Extra5/Buy");
  EXPECT_FALSE(IsShown(kWindow));
  EXPECT_EQ(game::Coin_manager::coins, 50);
  EXPECT_EQ(StoredPreferences::GetString("color_5"), "color_5");
}

// The endless scene shows no balance until a run ends: the shop still
// weighs a purchase against the stored coins and shows them.
TEST_F(ShopWindowTest, TheEndlessSceneSellsFromTheStoredBalanceWithoutADisplayOfItsOwn) {
  LoadWith(200, &game::BuildWorkshopScene, 5);
  Open("Canvas/TwoCanvas/Shop");
  EXPECT_EQ(TextAt("Canvas/ShopWindow/Coins"), "200");
  Click(std::string(kWheels) + "1/zamok/Buy");
  EXPECT_EQ(StoredPreferences::GetInt(StoredPreferences::kCoins), 90);
  EXPECT_EQ(Strip(), (std::vector<std::string>{"Wheel1", "Wheel2"}));
}

}  // namespace
