#pragma once
// A bomb: whatever part of the car touches it (a car stroke or a wheel, not
// the car root itself, not a road, not a rope, nothing of the map such as
// another bomb or a coin) is blown off the car and pushed up, with a bang
// and an explosion where the blast meets the ground above.
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/scene.h"
#include "platform/math/vector.h"

namespace game {

class ExplosionTrigger : public platform::Behaviour {
 public:
  std::vector<platform::Template> explosion;
  float force = 100.0f;
  platform::Ref<platform::AudioSource> audioS;

  void OnTriggerEnter2D(platform::Collider2D* other) override;
  std::string TypeName() const override { return "ExplosionTrigger"; }

  // Whether `other` is something the blast takes.
  static bool Blows(const platform::Collider2D* other);
  void Explode(platform::Collider2D* other);

  // Up, up-left or up-right, with equal chance.
  static platform::Vector2 randomForce();
  // One element at random; none from an empty list.
  static const platform::Template* getRandomObject(const std::vector<platform::Template>& from);
};

}  // namespace game
