#pragma once
// A coin lying on a map: the car's wheels or a drawn road touching it
// collect it, for one coin, with a sparkle from the scene's "Coin_Collect"
// effect and the coin sound.
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"

namespace game {

class Coin : public platform::Behaviour {
 public:
  /// The shared collect effect, the object named "Coin_Collect", found on creation.
  platform::Ref<platform::GameObject> p;

  void Awake() override;
  void OnTriggerEnter2D(platform::Collider2D* other) override;
  std::string TypeName() const override { return "Coin"; }

  void Collect();
  bool collected() const { return collected_; }

  // The name the coins look their effect up by.
  static constexpr char kEffectName[] = "Coin_Collect";
  // The effect the coins share: a small golden burst, waiting to be played.
  static platform::GameObject* CreateCollectEffect(platform::Transform* parent = nullptr);

 private:
  // A coin touched by two things in the same step pays once.
  bool collected_ = false;
};

}  // namespace game
