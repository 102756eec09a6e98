#pragma once
// The wheel shop. It sells the wheel designs beyond the free first one and
// the extras (the seventeen stroke colours past the first, and the
// background colour picker) for coins, remembers in the store what was
// bought, and fills the wheel strip with the designs the player owns:
// design 0, then the owned designs in design order when a scene starts,
// and each design as it is bought or picked again during the scene.
//
// Design p is sprites[p]; its picture is named p + 1, the id its wheels get.
// A shop with loadAwake off only lends its pictures and sets nothing up.
#include <memory>
#include <string>
#include <vector>

#include "base/shared_values.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/time/routine.h"
#include "shell/close.h"
#include "workshop/snap_scrolling.h"

namespace game {

class Shop : public platform::Behaviour, public ShopShared {
 public:
  static constexpr int kExtraPrice = 250;
  static constexpr int kColorItems = 17;

  /// The wheel pictures, one per design number p from 0; set by the scene.
  std::vector<std::shared_ptr<platform::Sprite>> sprites;
  /// The two wheel pictures DefaultWheel puts design 0 back on; scene data.
  std::vector<platform::Ref<platform::SpriteRenderer>> wheels;
  /// The extras' lock overlays, set by the scene, each with a button (or a ShopLock's price
  /// button): 0 the background colour picker, 1..17 the colours.
  std::vector<platform::Ref<platform::GameObject>> anotherItems;
  /// Per design number n = p + 1: n + 1 once design p is in the strip list; run time.
  static std::vector<int> memory;
  /// Closes the shop window once a design or extra is bought or picked; set by the scene.
  platform::Ref<Close> c;
  /// Per design p >= 1: the lock over its shop item, made on creation.
  std::vector<platform::Ref<platform::GameObject>> zamok;
  /// The shop window, hidden on creation and opened by On; set by the scene.
  platform::Ref<platform::GameObject> shop;
  /// One shop item, set by the scene, with a button of its own; its ShopItem hands over the
  /// picture, the price text and the lock (a button, or a ShopLock's cover).
  platform::Template shopItem;
  /// Where the shop items are made; set by the scene.
  platform::Ref<platform::Transform> content;
  /// The strip list: the designs shown in the strip, in order; run time.
  std::vector<std::shared_ptr<platform::Sprite>> buyingWheels;
  /// Per design p: p + 1 once bought, read from the stored keys on creation.
  std::vector<int> transport;
  /// The object named "Swipe", found on creation, hidden while the window is open.
  platform::Ref<platform::GameObject> swipe;
  /// The shop loads its designs and binds its extras; every scene keeps this default.
  bool loadAwake = true;
  /// The wheel strip the strip list is loaded into; set by the scene.
  platform::Ref<SnapScrolling> scrolling;
  /// Further covers an extra lifts with its overlay, by the overlay's index (a colour's
  /// swatch on the colour panel), set by the scene; each carries a button that buys the extra.
  std::vector<platform::Ref<platform::GameObject>> anotherLocks;

  void Awake() override;
  void Start() override;
  std::string TypeName() const override { return "Shop"; }

  void SpawnItems();
  void Buy(int id, int price);
  void ActivateWheel(int index);
  platform::Routine RefreshWheels();
  void BuyAnotherItem(int price, std::string item, int index);
  void ActivateItem(const std::string& item, int index);
  void On();
  platform::Routine ActivateItertia();
  void DefaultWheel();
  void LoadWheelsToScrolling();

  // The key an extra is stored under: "background" for 0, "color_"+k for k.
  static std::string ExtraKey(int index);
  // The design a shop item stands for, read from its name; -1 for a name
  // that is no design of this shop.
  int DesignOf(const platform::GameObject* item) const;

  static void ResetShared();

 private:
  int Designs() const { return static_cast<int>(sprites.size()); }
  // A design this shop sells (1 .. N - 1).
  bool Sold(int p) const { return p >= 1 && p < Designs(); }
  void CloseWindow();
  void ShowSwipe(bool on);
};

}  // namespace game
