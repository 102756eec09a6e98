#include "endless/enemy.h"

#include "base/names.h"
#include "base/sound_effects.h"
#include "driving/effects.h"
#include "platform/core/game_object.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/joint2d.h"
#include "platform/physics/polygon_collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "stroke/polygon_collider_optimizer.h"

namespace game {

bool Enemy::IsCarStroke(const platform::Collider2D* other) {
  if (!other) return false;
  const platform::GameObject* go = other->gameObject();
  return go->tag == Tags::kTrail && go->GetComponent<platform::PolygonCollider2D>() &&
         !go->GetComponent<platform::Rigidbody2D>();
}

bool Enemy::IsWheel(const platform::Collider2D* other) {
  if (!other) return false;
  const platform::GameObject* go = other->gameObject();
  return go->tag == Tags::kPlayer && go->GetComponent<platform::CircleCollider2D>();
}

void Enemy::OnTriggerEnter2D(platform::Collider2D* other) {
  if (IsCarStroke(other)) {
    platform::GameObject* stroke = other->gameObject();
    // The thinned outline belonged to the car; the falling piece needs none.
    if (auto* optimizer = stroke->GetComponent<PolygonColliderOptimizer>())
      platform::Destroy(optimizer);
    stroke->AddComponent<platform::Rigidbody2D>();
    SoundEffects::Play(SoundEffects::kStrokeCut);
    Effects::Sparks(transform()->position());
    platform::Destroy(stroke, kCutLife);
    // Off at once, so the falling piece cannot knock the car in a later step
    // of this frame; the collider itself goes at the end of the frame.
    auto* outline = stroke->GetComponent<platform::PolygonCollider2D>();
    outline->SetEnabled(false);
    platform::Destroy(outline);
  }
  if (IsWheel(other)) {
    SoundEffects::Play(SoundEffects::kWheelOff);
    Effects::Sparks(other->transform()->position());
    // The wheel stays in the workshop's list; off its joint it just rolls
    // away and no motor drives the car through it.
    if (auto* joint = other->gameObject()->GetComponent<platform::Joint2D>())
      joint->SetEnabled(false);
  }
}

}  // namespace game
