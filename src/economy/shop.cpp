#include "economy/shop.h"

#include <charconv>
#include <functional>
#include <utility>

#include "base/bounds.h"
#include "base/coin_purse.h"
#include "base/label.h"
#include "base/names.h"
#include "base/stored_preferences.h"
#include "economy/coin_manager.h"
#include "economy/shop_item.h"
#include "platform/core/debug.h"
#include "platform/core/scene_check.h"
#include "platform/core/shared_state.h"
#include "platform/storage/store_batch.h"
#include "platform/ui/animation.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "workshop/drag_handeler.h"

namespace game {

using platform::GameObject;
using platform::Ref;

std::vector<int> Shop::memory;

namespace {

const bool kRegistered = platform::SharedState::Register("Shop", &Shop::ResetShared);

using P = StoredPreferences;

// Design p costs 100 + 10 p.
constexpr int kBasePrice = 100;
constexpr int kPriceStep = 10;

// The shop window's opening clip, and how long its list may not coast.
constexpr char kShopClip[] = "shop";
constexpr float kInertiaPause = 0.0001f;

// A press on `control`'s button calls `fn` on the shop, while the shop lives.
void OnPress(GameObject* control, Shop& shop, std::function<void(Shop&)> fn) {
  if (!control) return;
  auto* button = control->GetComponent<platform::Button>();
  if (!button) {
    platform::Debug::LogError("Shop: \"" + control->name + "\" has no button to press");
    return;
  }
  Ref<Shop> ref(&shop);
  button->onClick.AddListener([ref, fn = std::move(fn)] {
    if (Shop* s = ref.get()) fn(*s);
  });
}

// A lock with a price button sells through that button only, so a press on
// the locked picture buys nothing; a lock without one (a swatch's) sells
// through the whole of itself.
GameObject* BuyControl(GameObject* lock) {
  const ShopLock* priced = lock ? lock->GetComponent<ShopLock>() : nullptr;
  GameObject* price = priced ? priced->buy.get() : nullptr;
  return price ? price : lock;
}

void Show(const Ref<GameObject>& go, bool on) {
  if (GameObject* g = go.get()) g->SetActive(on);
}

template <class T>
bool InRange(const std::vector<T>& v, int i) {
  return i >= 0 && static_cast<std::size_t>(i) < v.size();
}

}  // namespace

void Shop::ResetShared() {
  memory.clear();
}

std::string Shop::ExtraKey(int index) {
  return index == 0 ? std::string(P::kBackground) : P::ColorKey(index);
}

void Shop::Awake() {
  if (!loadAwake) return;
  wheelsCount = P::GetInt(P::kWheelsCount);
  swipe = GameObject::Find(Names::kSwipe);
  if (shop) shop->SetActive(false);
  // The balance a purchase is weighed against is the stored one, also in a
  // scene whose coin display has not come up yet.
  Coin_manager::CoinUpdate();

  const int N = Designs();
  buyingWheels.clear();
  if (N > 0) buyingWheels.push_back(sprites[0]);
  memory.assign(static_cast<std::size_t>(N + 2), 0);
  transport.assign(static_cast<std::size_t>(N + 2), 0);
  zamok.assign(static_cast<std::size_t>(N + 1), nullptr);
  SpawnItems();

  for (int n = 1; n <= N + 2; ++n)
    if (P::HasKey(P::TrKey(n))) transport[static_cast<std::size_t>(n - 1)] = P::GetInt(P::TrKey(n));
  for (int p = 1; p < N; ++p) {
    const std::string key = P::MemoryKey(p + 1);
    if (!P::HasKey(key)) continue;
    const int value = P::GetInt(key);
    memory[static_cast<std::size_t>(p + 1)] = value;
    if (value != p + 2) continue;
    // A strip mark of a design never bought puts nothing on the strip.
    if (transport[static_cast<std::size_t>(p)] != p + 1) {
      platform::Debug::LogWarning("Shop: design " + std::to_string(p) +
                                  " is marked for the strip but was never bought; left out");
      continue;
    }
    buyingWheels.push_back(sprites[static_cast<std::size_t>(p)]);
    Show(zamok[static_cast<std::size_t>(p)], false);
  }
  LoadWheelsToScrolling();
}

void Shop::Start() {
  if (!loadAwake) return;
  for (int k = 0; k < static_cast<int>(anotherItems.size()); ++k) {
    const std::string item = ExtraKey(k);
    auto buy = [item, k](Shop& s) { s.BuyAnotherItem(kExtraPrice, item, k); };
    OnPress(BuyControl(anotherItems[static_cast<std::size_t>(k)].get()), *this, buy);
    if (InRange(anotherLocks, k))
      OnPress(BuyControl(anotherLocks[static_cast<std::size_t>(k)].get()), *this, buy);
  }
  for (int k = 1; k <= kColorItems; ++k) ActivateItem(ExtraKey(k), k);
  ActivateItem(ExtraKey(0), 0);
}

void Shop::SpawnItems() {
  if (!content) return;
  for (int p = 1; p < Designs(); ++p) {
    const int price = kBasePrice + kPriceStep * p;
    GameObject* item = platform::Instantiate(shopItem, content.get());
    item->name = std::to_string(p);
    // The item's design is read back from its name when it is pressed.
    Ref<GameObject> self(item);
    OnPress(item, *this, [self](Shop& s) {
      const int d = s.DesignOf(self.get());
      if (d >= 0) s.ActivateWheel(d);
    });
    const ShopItem* parts = item->GetComponent<ShopItem>();
    KRAYLO_EXPECT(parts, "Shop: a shop item without its ShopItem parts");
    if (!parts) continue;
    GameObject* lock = parts->zamok.get();
    OnPress(BuyControl(lock), *this, [self, price](Shop& s) {
      const int d = s.DesignOf(self.get());
      if (d >= 0) s.Buy(d, price);
    });
    if (platform::Image* picture = parts->image.get())
      picture->sprite = sprites[static_cast<std::size_t>(p)];
    SetLabel(parts->text.get(), std::to_string(price));
    zamok[static_cast<std::size_t>(p)] = lock;
  }
}

int Shop::DesignOf(const GameObject* item) const {
  if (!item) return -1;
  const std::string& name = item->name;
  int p = -1;
  const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), p);
  if (ec != std::errc() || end != name.data() + name.size() || !Sold(p)) {
    platform::Debug::LogError("Shop: the item \"" + name + "\" names no design on sale");
    return -1;
  }
  return p;
}

void Shop::Buy(int id, int price) {
  if (!Sold(id) || static_cast<std::size_t>(id) >= transport.size()) {
    platform::Debug::LogError("Shop: no design " + std::to_string(id) + " to buy");
    return;
  }
  // An owned design is not paid for twice; pressing it only picks it again.
  if (transport[static_cast<std::size_t>(id)] == id + 1) {
    ActivateWheel(id);
    return;
  }
  if (!CoinPurse::CanAfford(price)) return;
  ShowSwipe(true);
  CloseWindow();

  // The coins, the design, its place in the strip and the count of designs
  // bought are kept together: a purchase is never paid without the design.
  platform::StoreBatch purchase("Shop: the purchase of design " + std::to_string(id));
  CoinPurse::Pay(-price);
  // A game-over display counts what the run won, not what the shop took.
  Coin_manager::currentCoins = Coin_manager::coins;

  transport[static_cast<std::size_t>(id)] = id + 1;
  P::SetInt(P::TrKey(id + 1), id + 1);
  ActivateWheel(id);

  wheelsCount = AddSaturated(wheelsCount, 1);
  P::SetInt(P::kWheelsCount, wheelsCount);
}

void Shop::ActivateWheel(int index) {
  if (!Sold(index) || !InRange(transport, index)) return;
  if (transport[static_cast<std::size_t>(index)] != index + 1) return;
  CloseWindow();
  if (InRange(memory, index + 1)) memory[static_cast<std::size_t>(index + 1)] = index + 2;
  P::SetInt(P::MemoryKey(index + 1), index + 2);
  buyingWheels.push_back(sprites[static_cast<std::size_t>(index)]);
  if (InRange(zamok, index)) Show(zamok[static_cast<std::size_t>(index)], false);
  ShowSwipe(true);
  StartRoutine(RefreshWheels());
}

platform::Routine Shop::RefreshWheels() {
  if (scrolling) scrolling->loaded = false;
  co_await platform::WaitEndOfFrame();
  LoadWheelsToScrolling();
}

void Shop::BuyAnotherItem(int price, std::string item, int index) {
  // Bought once, kept: its overlay is already gone.
  if (P::GetString(item) == item) {
    ActivateItem(item, index);
    return;
  }
  if (!CoinPurse::CanAfford(price)) return;
  ShowSwipe(true);
  CloseWindow();
  platform::StoreBatch purchase("Shop: the purchase of \"" + item + "\"");
  CoinPurse::Pay(-price);
  P::SetString(item, item);
  ActivateItem(item, index);
}

void Shop::ActivateItem(const std::string& item, int index) {
  if (P::GetString(item) != item) return;
  if (InRange(anotherItems, index)) Show(anotherItems[static_cast<std::size_t>(index)], false);
  if (InRange(anotherLocks, index)) Show(anotherLocks[static_cast<std::size_t>(index)], false);
}

void Shop::On() {
  if (!shop) return;
  shop->SetActive(true);
  ShowSwipe(false);
  StartRoutine(ActivateItertia());
  if (auto* anim = shop->GetComponent<platform::Animation>()) anim->Play(kShopClip);
}

platform::Routine Shop::ActivateItertia() {
  auto* list = shop ? shop->GetComponentInChildren<platform::ScrollRect>(true) : nullptr;
  if (!list) co_return;
  Ref<platform::ScrollRect> view(list);
  // Opened, the list starts still instead of coasting on from before.
  view->inertia = false;
  co_await platform::WaitSeconds(kInertiaPause);
  if (view) view->inertia = true;
}

void Shop::DefaultWheel() {
  if (!sprites.empty())
    for (std::size_t i = 0; i < wheels.size() && i < 2; ++i)
      if (platform::SpriteRenderer* r = wheels[i].get()) r->sprite = sprites[0];
  ShowSwipe(true);
}

void Shop::LoadWheelsToScrolling() {
  SnapScrolling* strip = scrolling.get();
  if (!strip) return;
  strip->wheelsList.clear();
  for (std::size_t i = 0; i < buyingWheels.size(); ++i) {
    const std::shared_ptr<platform::Sprite>& picture = buyingWheels[i];
    GameObject* entry = platform::Instantiate(strip->defaultWheel, strip->transform());
    // Named after its design, as a strip entry always is.
    if (picture) entry->name = "Wheel" + picture->name;
    if (auto* drag = entry->GetComponent<DragHandeler>()) drag->id = static_cast<int>(i);
    if (auto* image = entry->GetComponent<platform::Image>()) image->sprite = picture;
    strip->wheelsList.emplace_back(entry);
  }
  strip->Load();
  strip->loaded = true;
}

void Shop::CloseWindow() {
  if (Close* close = c.get()) close->Closes();
}

void Shop::ShowSwipe(bool on) {
  Show(swipe, on);
}

}  // namespace game
