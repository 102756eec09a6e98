#include "scenes/shop_window.h"

#include <string>

#include "base/apply_localization.h"
#include "base/names.h"
#include "content/pictures.h"
#include "economy/balance_label.h"
#include "economy/shop_item.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/animation.h"
#include "platform/ui/animation_clip.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"
#include "scenes/controls.h"
#include "scenes/placements.h"
#include "shell/close.h"
#include "shell/top_window.h"
#include "workshop/stroke_colors.h"

namespace game {

using namespace platform;

namespace {

const Color kItem(0.86f, 0.9f, 0.95f, 1.0f);
// A lock lets the thing it covers show through, dimmed.
const Color kLocked(0.0f, 0.0f, 0.0f, 0.4f);
const Color kPrice(0.15f, 0.15f, 0.2f, 1.0f);
// The price of what is not bought yet is the button that buys it.
const Color kBuy(0.72f, 0.92f, 0.6f, 1.0f);

// The list is 100 units smaller than the panel both ways, which leaves a border around it.
constexpr Vector2 kPanelSize{1560, 940};
constexpr Vector2 kListSize{1460, 840};

// Wheel items: eight to a row. Extras: nine to a row, a little lower.
constexpr int kWheelColumns = 8;
// A cell is the step from one item to the next and an item is what gets drawn, so wheels stand 20
// units apart across and 15 down.
constexpr Vector2 kWheelCell{170, 195};
constexpr Vector2 kWheelItem{150, 180};
constexpr int kExtraColumns = 9;
constexpr Vector2 kExtraCell{158, 150};
constexpr Vector2 kExtraItem{140, 136};

// The list's sections, from its top.
constexpr float kMargin = 20.0f;
// Both the height of a heading and the distance the layout moves down after it.
constexpr float kHeading = 60.0f;

// A shop item takes the next free cell of its container, row by row.
void PlaceInGrid(GameObject& go, int columns, Vector2 cell, Vector2 size) {
  Transform* parent = go.transform()->parent();
  // The new object is already among its parent's children, hence the minus one; without a parent
  // it takes cell 0. The place depends on the child count, so anything else put in the container
  // shifts the items after it.
  const int index = parent ? static_cast<int>(parent->children().size()) - 1 : 0;
  const int row = index / columns, column = index % columns;
  // Anchored to the container's top left corner, with y going down as negative. The eleventh wheel
  // has index 10, so row 1 and column 2, and its position is (425, -292.5).
  RectTransform::Of(&go)->Place({0, 1}, {0, 1},
                                {cell.x * static_cast<float>(column) + cell.x * 0.5f,
                                 -cell.y * static_cast<float>(row) - cell.y * 0.5f},
                                size);
}

// The dimmed cover with its lock, over the whole of what it locks.
GameObject* Lock(const std::string& name, Transform* over, float lockSize) {
  Image* cover = UiFactory::CreateImage(name, over, Placements::kStretch, kLocked);
  Image* lock = UiFactory::CreateImage("Lock", cover->transform(),
                                       {.anchor = {1, 1},
                                        .position = {-lockSize * 0.5f, -lockSize * 0.5f},
                                        .size = {lockSize, lockSize}});
  lock->sprite = Pictures::Get("icon_lock");
  lock->preserveAspect = true;
  lock->raycastTarget = false;
  return cover->gameObject();
}

// A shop item's lock: a press on what it covers buys nothing (the item's
// own press is left to do nothing, unbought); the price, drawn over the
// button "Buy" at `y`, buys. The price and its coin come after the lock, so
// they show undimmed on their button.
GameObject* PricedLock(const std::string& name, Transform* over, float lockSize, float y,
                       float width) {
  GameObject* cover = Lock(name, over, lockSize);
  cover->GetComponent<Image>()->raycastTarget = false;
  GameObject* buy = UiFactory::CreateImage("Buy", cover->transform(),
                                           {.position = {0, y}, .size = {width, 44}}, kBuy)
                        ->gameObject();
  buy->AddComponent<Button>();
  cover->AddComponent<ShopLock>()->buy = buy;
  return cover;
}

// Puts a coin with the amount to its right at height y of the item. Neither takes the pointer, so
// they don't stand in the way of the item's own button.
Text* Price(Transform* item, const std::string& price, float y) {
  Text* text = UiFactory::CreateText("Text", item, {.position = {40, y}, .size = {110, 40}}, price,
                                     32, kPrice);
  text->alignment = TextAnchor::MiddleLeft;
  text->raycastTarget = false;
  Image* coin = UiFactory::CreateImage("Coin", item, {.position = {-44, y}, .size = {34, 34}});
  coin->sprite = Pictures::Get("coin");
  coin->raycastTarget = false;
  return text;
}

// One wheel design on sale: its picture, its price, and the lock the shop
// lifts once it is bought.
Template WheelItem() {
  return {"item", [](GameObject& go) {
            go.layer = GameLayers::kUI;
            PlaceInGrid(go, kWheelColumns, kWheelCell, kWheelItem);
            go.AddComponent<Image>()->color = kItem;
            go.AddComponent<Button>();
            Image* picture = UiFactory::CreateImage("Image", go.transform(),
                                                    {.position = {0, 22}, .size = {116, 116}});
            picture->preserveAspect = true;
            picture->raycastTarget = false;
            auto* parts = go.AddComponent<ShopItem>();
            parts->image = picture;
            parts->zamok = PricedLock("zamok", go.transform(), 56, -62, kWheelItem.x - 10);
            parts->text = Price(go.transform(), "", -62)->gameObject();
          }};
}

// One extra: what it unlocks (a colour, or the background picker) under
// its overlay "Extra" + index.
GameObject* ExtraItem(Transform* extras, int index) {
  GameObject* go = UiFactory::CreateObject("Item" + std::to_string(index), extras, {});
  PlaceInGrid(*go, kExtraColumns, kExtraCell, kExtraItem);
  go->AddComponent<Image>()->color = kItem;
  Image* sample =
      UiFactory::CreateImage("Image", go->transform(), {.position = {0, 18}, .size = {80, 80}});
  sample->raycastTarget = false;
  if (index == 0) {
    sample->sprite = Pictures::Get("background");
  } else {
    // Colour item k is the panel's colour k + 1: the first colour is free.
    Color colour;
    StrokeColors::Get(index + 1, colour);
    sample->color = colour;
  }
  GameObject* lock =
      PricedLock("Extra" + std::to_string(index), go->transform(), 48, -46, kExtraItem.x - 10);
  Price(go->transform(), std::to_string(Shop::kExtraPrice), -46);
  return lock;
}

Text* Heading(const std::string& name, Transform* list, float y, applyLocalization::TextType text) {
  Text* heading = UiFactory::CreateText(
      name, list,
      {.anchor = {0, 1}, .position = {kMargin, y}, .size = {600, kHeading}, .pivot = {0, 1}}, "",
      44, kPrice);
  heading->alignment = TextAnchor::MiddleLeft;
  heading->raycastTarget = false;
  Localize(heading, text);
  return heading;
}

// An empty container with its top edge at y, sized to hold the given rows and columns of cells
// exactly. Items find their own cells in it.
GameObject* Section(const std::string& name, Transform* list, float y, int rows, Vector2 cell,
                    int columns) {
  return UiFactory::CreateObject(
      name, list,
      {.anchor = {0, 1},
       .position = {kMargin, y},
       .size = {cell.x * static_cast<float>(columns), cell.y * static_cast<float>(rows)},
       .pivot = {0, 1}});
}

// Rounds up, so a part-filled row still gets its full height: 17 items in 8 columns need 3 rows,
// 16 need 2.
int Rows(int items, int columns) {
  return (items + columns - 1) / columns;
}

// The balance in the window's corner, as it stands while the window is open.
void Balance(Transform* window) {
  // Measured from the window's centre: with the panel at 1560 by 940 the coin stands at (-720,
  // 410).
  const float top = kPanelSize.y * 0.5f - 60, left = -kPanelSize.x * 0.5f + 60;
  Image* coin =
      UiFactory::CreateImage("CoinIcon", window, {.position = {left, top}, .size = {60, 60}});
  coin->sprite = Pictures::Get("coin");
  coin->raycastTarget = false;
  Text* balance = UiFactory::CreateText(
      "Coins", window, {.position = {left + 40, top}, .size = {300, 60}, .pivot = {0, 0.5f}}, "",
      44, kPrice);
  balance->alignment = TextAnchor::MiddleLeft;
  balance->raycastTarget = false;
  balance->gameObject()->AddComponent<BalanceLabel>();
}

// Each colour of the panel past the first stays covered until it is bought.
void SwatchLocks(Shop& shop, const std::vector<GameObject*>& swatches) {
  shop.anotherLocks.assign(static_cast<std::size_t>(Shop::kColorItems + 1), nullptr);
  for (int k = 1; k <= Shop::kColorItems; ++k) {
    // Colour k + 1, past the free first one.
    const auto at = static_cast<std::size_t>(k);
    if (at >= swatches.size()) break;
    Transform* swatch = swatches[at]->transform();
    // Too small for a price button: the whole lock buys.
    GameObject* lock = Lock("Lock", swatch, 30);
    lock->AddComponent<Button>();
    Text* price =
        UiFactory::CreateText("Text", lock->transform(), {.position = {0, -10}, .size = {64, 30}},
                              std::to_string(Shop::kExtraPrice), 20, Color::white());
    price->alignment = TextAnchor::MiddleCenter;
    price->raycastTarget = false;
    shop.anotherLocks[static_cast<std::size_t>(k)] = lock;
  }
}

}  // namespace

Shop* ShopWindow(Transform& canvas, Massive& mas, SnapScrolling& strip,
                 const std::vector<GameObject*>& swatches) {
  auto* shop = GameObject::Create("ShopManager")->AddComponent<Shop>();
  for (int d = 0; d < Pictures::kWheelDesigns; ++d) shop->sprites.push_back(Pictures::Wheel(d));
  shop->scrolling = &strip;

  // Over the whole screen, so nothing under it is pressed while it is open.
  Image* shade = UiFactory::CreateImage("ShopWindow", &canvas, Placements::kStretch, kWindowShade);
  shade->gameObject()->AddComponent<TopWindow>();
  Transform* window = shade->transform();
  WindowLook(UiFactory::CreateImage("Panel", window, {.size = kPanelSize}, kWindowPanel), 0,
             *shade->gameObject());
  GameObject* cross = Icon("Close", window, Placements::WindowClose(kPanelSize), "icon_close");
  auto* close = cross->AddComponent<Close>();
  Bind(cross, *close, &Close::Closes);
  shade->gameObject()->GetComponent<TopWindow>()->close = cross->GetComponent<Button>();
  shop->c = close;
  Balance(window);

  ScrollRect* list = UiFactory::CreateScrollView(
      "Items", window, {.position = {0, -40}, .size = kListSize}, kListSize);
  list->horizontal = false;
  Transform* items = list->content->transform();
  const int wheelRows = Rows(Pictures::kWheelDesigns - 1, kWheelColumns);
  const int extraRows = Rows(Shop::kColorItems + 1, kExtraColumns);
  float y = -kMargin;
  Heading("WheelsTitle", items, y, applyLocalization::TextType::Menu_wheels);
  y -= kHeading;
  shop->content = Section("Wheels", items, y, wheelRows, kWheelCell, kWheelColumns)->transform();
  y -= kWheelCell.y * static_cast<float>(wheelRows);
  Heading("ExtrasTitle", items, y, applyLocalization::TextType::Menu_colors);
  y -= kHeading;
  Transform* extras =
      Section("Extras", items, y, extraRows, kExtraCell, kExtraColumns)->transform();
  y -= kExtraCell.y * static_cast<float>(extraRows) + kMargin;
  list->content->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, -y);

  shop->shopItem = WheelItem();
  for (int k = 0; k <= Shop::kColorItems; ++k)
    shop->anotherItems.emplace_back(ExtraItem(extras, k));
  SwatchLocks(*shop, swatches);

  // The window grows in while game time is stopped for building.
  AnimationClip clip("shop");
  clip.Scale("", {{0.0f, {0.0f, 0.0f, 1.0f}}, {0.2f, {1.05f, 1.05f, 1.0f}}, {0.3f, {1, 1, 1}}});
  auto* anim = shade->gameObject()->AddComponent<Animation>();
  anim->useUnscaledTime = true;
  anim->AddClip(clip);
  shop->shop = shade->gameObject();

  Bind(Icon("Shop", mas.TwoCanvas->transform(), Placements::kShop, "icon_shop"), *shop, &Shop::On);
  return shop;
}

}  // namespace game
