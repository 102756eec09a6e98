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
  /// Blast effects, one drawn at random for each blast; set by the bomb's template.
  std::vector<platform::Template> explosion;
  /// Force pushing the blown piece up, physics units (mass × world units / s²); no one changes it.
  float force = 100.0f;
  /// The bang played at each blast; set by the bomb's template, none plays nothing.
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
