/*
 * Puts together the coin balance, the missions and daily-reward windows, the mission popup and the
 * end-of-run coin line, and wires them to the economy's components. EconomyWindows is the entry:
 * it builds both windows hidden, then hands them to the two buttons that switch them on. A builder
 * creates its controls, adds the component that runs them and stores the controls in that
 * component's fields. Mission rows go another way: Missions_manager gets a template, and a row
 * works out its own place when it is built.
 */
#include "scenes/economy_windows.h"

#include <string>

#include "base/apply_localization.h"
#include "content/pictures.h"
#include "economy/coin_manager.h"
#include "economy/daily_reward_window.h"
#include "economy/mission_row.h"
#include "economy/missions_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/services/daily_reward_calendar.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/outline.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"
#include "scenes/controls.h"
#include "scenes/level_parts.h"
#include "scenes/placements.h"
#include "scenes/popup_card.h"
#include "shell/check_buttons_interactable.h"
#include "shell/notification_manager.h"
#include "shell/show_reward.h"
#include "shell/top_window.h"

namespace game {

using namespace platform;
using TT = applyLocalization::TextType;

namespace {

const Color kRowColour(0.86f, 0.9f, 0.95f, 1.0f);
const Color kGold(0.98f, 0.75f, 0.2f, 1.0f);
const Color kGreen(0.25f, 0.62f, 0.3f, 1.0f);
const Color kDim(0.0f, 0.0f, 0.0f, 0.45f);

// The missions list: rows 960 by 66, 72 apart, from the top of the list.
constexpr Vector2 kRowSize{960.0f, 66.0f};
constexpr float kRowPitch = 72.0f;
// Ten rows reach 9 * 72 + 66 = 714 down from here, to y = -344, and the free-coins button begins
// at -370. An eleventh row would end at -416, over that button.
constexpr float kListTop = 370.0f;

// The daily reward's days: tiles 160 by 210, 175 apart.
constexpr Vector2 kDaySize{160.0f, 210.0f};
constexpr float kDayPitch = 175.0f;

Text* Label(const std::string& name, Transform* parent, const UiPlace& place, int size,
            TextAnchor align = TextAnchor::MiddleCenter, Color colour = Color::black()) {
  return PassiveLabel(name, parent, place, size, align, colour);
}

// Raycasts are off, so a press on the picture reaches what lies under it; the video mark on the
// free-coins button depends on this.
Image* Picture(const std::string& name, Transform* parent, const UiPlace& place,
               const std::string& picture) {
  Image* image = UiFactory::CreateImage(name, parent, place);
  image->sprite = Pictures::Get(picture);
  image->preserveAspect = true;
  image->raycastTarget = false;
  return image;
}

// A window over the whole screen: the shade keeps presses off what lies
// under it; the panel holds the title, the controls and the cross that
// closes it.
Transform* Window(const std::string& name, Transform& canvas, Vector2 panel, TT title) {
  // The shade is the root: panel, title, cross and the caller's controls are its children, so
  // switching this one object off hides the whole window. The panel is centred on it, so a control
  // placed from the shade's centre is placed from the panel's centre as well.
  Image* shade = UiFactory::CreateImage(name, &canvas, Placements::kStretch, kWindowShade);
  WindowLook(UiFactory::CreateImage("Panel", shade->transform(), {.size = panel}, kWindowPanel),
             kTitleBand, *shade->gameObject());
  Localize(Label("Title", shade->transform(),
                 {.position = Placements::WindowTitle(panel), .size = {700, 80}}, 52),
           title);
  GameObject* close =
      Icon("Close", shade->transform(), Placements::WindowClose(panel), "icon_close");
  Bind(close, *shade->gameObject(), &GameObject::SetActive, false);
  shade->gameObject()->AddComponent<TopWindow>()->close = close->GetComponent<Button>();
  shade->gameObject()->SetActive(false);
  return shade->transform();
}

// One row of the missions list; it finds its place from the rows before it.
Template MissionRow() {
  return {
      "Mission", [](GameObject& go) {
        // Counts the siblings ahead of this row. Rows marked for destruction are still among the
        // list's children, so they are passed over: with ten old rows marked, the first new row
        // gets index 0 and not 10. The row must already be under the list when this runs; without
        // a parent the index stays 0.
        int index = 0;
        if (Transform* list = go.transform()->parent())
          for (Transform* t : list->children()) {
            if (t == go.transform()) break;
            index += t->gameObject()->destroyMarked() ? 0 : 1;
          }
        // Anchor and pivot are both the top centre, so y is measured down from the list's top
        // edge: index 2 gives -144, and the row covers 144 to 210 below that edge.
        RectTransform::Of(&go)->Place(
            {0.5f, 1}, {0.5f, 1}, {0, -kRowPitch * static_cast<float>(index)}, kRowSize, {0.5f, 1});
        auto* back = go.AddComponent<Image>();
        back->color = kRowColour;
        back->raycastTarget = false;
        Transform* row = go.transform();
        auto* parts = go.AddComponent<game::MissionRow>();
        parts->name =
            Label("Name", row,
                  {.anchor = {0, 0.5f}, .position = {30, 0}, .size = {640, 60}, .pivot = {0, 0.5f}},
                  34, TextAnchor::MiddleLeft)
                ->gameObject();
        parts->cost =
            Label(
                "Cost", row,
                {.anchor = {1, 0.5f}, .position = {-100, 0}, .size = {180, 60}, .pivot = {1, 0.5f}},
                36, TextAnchor::MiddleRight)
                ->gameObject();
        parts->coin = Picture("Coin", row,
                              {.anchor = {1, 0.5f}, .position = {-55, 0}, .size = {50, 50}}, "coin")
                          ->gameObject();
        // Passed ends 30 from the right edge and is 240 wide, so it lies over the place of the
        // cost and the coin. It starts hidden; whatever shows it has to hide those two, or they
        // overlap.
        Text* passed = Label(
            "Passed", row,
            {.anchor = {1, 0.5f}, .position = {-30, 0}, .size = {240, 60}, .pivot = {1, 0.5f}}, 36,
            TextAnchor::MiddleRight, kGreen);
        Localize(passed, TT::MissionListItem_missionpassed);
        passed->gameObject()->SetActive(false);
        parts->passed = passed->gameObject();
      }};
}

// The free-coins button: a video watched to the end pays the ad manager's
// 100 coins.
Button* FreeCoinsButton(Transform* window) {
  const auto [button, caption] = UiFactory::CreateLabelledButton(
      "FreeCoins", window, {.position = {0, -420}, .size = {360, 100}}, "", kGold);
  Localize(caption, TT::Free_coins);
  // Moves the caption to the upper 60 of the button's 100 units, since the second line, Watch_ad,
  // takes the lower 45.
  RectTransform::Of(caption->gameObject())->Place({0, 0.4f}, {1, 1}, {0, 0}, {0, 0});
  Localize(Label("WatchAd", button->transform(),
                 {.anchor = {0, 0}, .size = {0, 0}, .anchorMax = {1, 0.45f}}, 26),
           TT::Watch_ad);
  // The play mark on its left, as on every button a video pays for.
  Image* mark = Picture("VideoMark", button->transform(),
                        {.anchor = {0, 0.5f}, .position = {50, 0}, .size = {64, 64}}, "video_mark");
  LevelParts::DimsWith(*button, *mark);
  auto* reward = button->gameObject()->AddComponent<Show_reward>();
  Bind(button->gameObject(), *reward, &Show_reward::Show);
  return button;
}

GameObject* MissionsWindow(Transform& canvas) {
  Transform* window = Window("MissionsWindow", canvas, {1100, 1000}, TT::Missions_header);
  GameObject* list = UiFactory::CreateObject(
      "List", window, {.position = {0, kListTop}, .size = {kRowSize.x, 0}, .pivot = {0.5f, 1}});
  Button* freeCoins = FreeCoinsButton(window);

  // Always active, so the missions are checked as the scene begins and the
  // video button follows the service while the window is closed.
  GameObject* holder = UiFactory::CreateObject("Missions_manager", &canvas, {.size = {0, 0}});
  auto* missions = holder->AddComponent<Missions_manager>();
  missions->missionRow = MissionRow();
  missions->missionsList = list->transform();
  holder->AddComponent<CheckButtonsInteractable>()->buttons.emplace_back(freeCoins);
  return window->gameObject();
}

// One day of the cycle: its number, its coins, a mark once claimed and a
// bar under today's.
DailyRewardWindow::Day DayTile(Transform* parent, int day) {
  // Day 4 is the middle of the row: day 1 lands at -525 and day 7 at 525. With half a tile, 80,
  // that reaches 605 each way, inside the 690 of the 1380 wide window. A longer cycle needs the 4
  // and the pitch changed.
  const float x = kDayPitch * (static_cast<float>(day) - 4.0f);
  Image* tile = UiFactory::CreateImage("Day" + std::to_string(day), parent,
                                       {.position = {x, 20}, .size = kDaySize}, kRowColour);
  tile->raycastTarget = false;
  Transform* t = tile->transform();
  Label("Number", t, {.anchor = {0.5f, 1}, .position = {0, -28}, .size = {140, 44}}, 34)->text =
      std::to_string(day);
  Picture("Coin", t, {.position = {0, 5}, .size = {70, 70}}, "coin");
  Text* amount =
      Label("Amount", t, {.anchor = {0.5f, 0}, .position = {0, 40}, .size = {150, 50}}, 38);
  // The dimming is made after the number, the coin and the amount so that it draws over them;
  // today's bar is made after it and stays bright.
  Image* claimed = UiFactory::CreateImage("Claimed", t, Placements::kStretch, kDim);
  claimed->raycastTarget = false;
  Image* today = UiFactory::CreateImage(
      "Today", t, {.anchor = {0.5f, 0}, .position = {0, 6}, .size = {140, 10}}, kGold);
  today->raycastTarget = false;
  // The order must follow the fields of Day. All three are object pointers, so the compiler would
  // not notice two of them swapped.
  return {amount->gameObject(), claimed->gameObject(), today->gameObject()};
}

// What a claim gave, over the days, until the window closes.
Image* RewardPanel(Transform* window, DailyRewardWindow& daily) {
  const Vector2 size{620, 420};
  Image* panel = UiFactory::CreateImage("RewardPanel", window, {.position = {0, 20}, .size = size},
                                        Color::white());
  panel->cornerRadius = 24.0f;
  auto* edge = panel->gameObject()->AddComponent<Outline>();
  edge->effectColor = kGold;
  edge->effectDistance = {3.0f, -3.0f};
  Transform* p = panel->transform();
  Localize(Label("Header", p, {.position = {0, 150}, .size = {500, 70}}, 48),
           TT::Reward_Got_header);
  daily.rewardPicture = Picture("Picture", p, {.position = {0, 20}, .size = {150, 150}}, "coin");
  daily.rewardText = Label("Text", p, {.position = {0, -120}, .size = {580, 70}}, 42)->gameObject();
  GameObject* ok = Icon("Ok", p, Placements::WindowClose(size, 60, 80), "icon_close");
  // The cross hides this panel only; the daily-reward window under it stays open.
  Bind(ok, *panel->gameObject(), &GameObject::SetActive, false);
  panel->gameObject()->SetActive(false);
  return panel;
}

GameObject* DailyRewardWindowOn(Transform& canvas) {
  Transform* window = Window("DailyRewardWindow", canvas, {1380, 700}, TT::Reward_header);
  auto* daily = window->gameObject()->AddComponent<DailyRewardWindow>();
  // Tiles go in by day, so days[d - 1] holds day d; the count starts at 1 because DayTile both
  // shows the number and places the tile by it.
  for (int d = 1; d <= DailyRewardCalendar::kDays; ++d)
    daily->days.emplace_back(DayTile(window, d));
  const auto [claim, claimLabel] = UiFactory::CreateLabelledButton(
      "Claim", window, {.position = {0, -250}, .size = {300, 100}}, "", kGold);
  Localize(claimLabel, TT::Reward_claim);
  Bind(claim->gameObject(), *daily, &DailyRewardWindow::Claim);
  daily->claimButton = claim;
  // Built after the tiles and the claim button, so that it draws over them when it is shown.
  daily->rewardPanel = RewardPanel(window, *daily)->gameObject();
  daily->coinPicture = Pictures::Get("coin");
  return window->gameObject();
}

// The popup of a passed mission, at the top.
void MissionPopup() {
  Transform* layer = PopupLayer("Notifications");
  const PopupCard popup =
      BuildPopupCard("Notification", *layer, Placements::kPopup, NotificationManager::kShowSeconds);
  Localize(popup.heading, TT::Notification_missionpassed);
  Transform* p = popup.card->transform();
  Label("text", p, {.position = {0, 0}, .size = {700, 56}}, 40);
  // The coin covers x from -65 to -15 and the amount starts at -5, left-aligned, so a longer
  // amount grows to the right, away from the coin.
  Picture("Coin", p, {.position = {-40, -60}, .size = {50, 50}}, "coin");
  Label("Coins", p, {.position = {-5, -60}, .size = {200, 56}, .pivot = {0, 0.5f}}, 40,
        TextAnchor::MiddleLeft);
  // The manager has an object of its own beside the card, so switching the card off does not
  // switch the manager off with it.
  GameObject* holder = UiFactory::CreateObject("NotificationManager", layer, {.size = {0, 0}});
  holder->AddComponent<NotificationManager>()->notification = popup.card;
}

// Opens `window`. The buttons stand in a column under the undo, as big as
// the tools, each with its name under it.
void OpenButton(const std::string& name, Transform& building, int slot, const std::string& icon,
                TT label, GameObject& window) {
  const LevelParts::PictureButtonParts b =
      LevelParts::PictureButton(name, &building, Placements::WindowButton(slot), icon, true);
  Localize(b.caption, label);
  Bind(b.button->gameObject(), window, &GameObject::SetActive, true);
}

}  // namespace

void WonCoins(Transform& panel, Vector2 at) {
  // `at` is where the amount begins. With at.x = 0 the caption ends at -20, right-aligned, and the
  // amount runs from 0 to 220, left-aligned, so the gap between them stays 20 whatever their
  // lengths.
  Localize(Label("CoinsLabel", &panel,
                 {.position = {at.x - 20, at.y}, .size = {260, 70}, .pivot = {1, 0.5f}}, 44,
                 TextAnchor::MiddleRight),
           TT::Game_coins);
  Text* won =
      Label("Won", &panel, {.position = {at.x, at.y}, .size = {220, 70}, .pivot = {0, 0.5f}}, 44,
            TextAnchor::MiddleLeft);
  won->gameObject()->AddComponent<Coin_manager>()->isGameOverScreen = true;
}

void EconomyWindows(Transform& canvas, Transform& building) {
  LevelParts::CoinBalance(canvas);
  // The windows are made before the buttons, which bind to their objects. A slot number must be
  // used once only, or two buttons share a place.
  GameObject* missions = MissionsWindow(canvas);
  GameObject* daily = DailyRewardWindowOn(canvas);
  OpenButton("Missions", building, 0, "icon_missions", TT::Menu_missions, *missions);
  OpenButton("DailyReward", building, 1, "icon_rewards", TT::Menu_reward, *daily);
  MissionPopup();
}

}  // namespace game
