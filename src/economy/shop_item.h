#pragma once
// The parts of the shop's controls, handed over by whoever builds them, so
// the shop never looks them up by name. A wheel item: the design's picture,
// its price and its lock. A lock: the price button on it that buys, when it
// has one (without one, the whole lock buys, as a swatch's cover does).
#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/ui/image.h"

namespace game {

class ShopItem : public platform::Behaviour {
 public:
  /// The design's picture; handed over by the item's builder.
  platform::Ref<platform::Image> image;
  /// The price text, in coins; handed over by the item's builder.
  platform::Ref<platform::GameObject> text;
  /// The lock over the item until the design is bought; handed over by the item's builder.
  platform::Ref<platform::GameObject> zamok;

  std::string TypeName() const override { return "ShopItem"; }
};

class ShopLock : public platform::Behaviour {
 public:
  /// The price button that buys what the lock covers, or none (the whole lock buys); set by the
  /// builder.
  platform::Ref<platform::GameObject> buy;

  std::string TypeName() const override { return "ShopLock"; }
};

}  // namespace game
