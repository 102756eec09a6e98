#include "endless/explosion_trigger.h"

#include "base/names.h"
#include "driving/camera_shake.h"
#include "platform/core/game_object.h"
#include "platform/math/quaternion.h"
#include "platform/math/random.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/distance_joint2d.h"
#include "platform/physics/edge_collider2d.h"
#include "platform/physics/joint2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/raycast_hit2d.h"
#include "platform/physics/rigidbody2d.h"

namespace game {

namespace {
// How far a blast jolts the picture, world units.
constexpr float kShake = 0.3f;
}  // namespace

bool ExplosionTrigger::Blows(const platform::Collider2D* other) {
  if (!other) return false;
  // Another bomb, a coin or a zone is part of the map, never of the car:
  // bombs laid side by side must not set each other off in a chain.
  if (other->isTrigger()) return false;
  const platform::GameObject* go = other->gameObject();
  // The ground a bomb was laid on or into stays where it is.
  if (go->layer == GameLayers::kGround) return false;
  return go->tag != Tags::kCar && !go->GetComponent<platform::EdgeCollider2D>() &&
         !go->GetComponent<platform::DistanceJoint2D>();
}

void ExplosionTrigger::OnTriggerEnter2D(platform::Collider2D* other) {
  if (Blows(other)) Explode(other);
}

platform::Vector2 ExplosionTrigger::randomForce() {
  static const platform::Vector2 kDirections[3] = {{0.0f, 1.0f}, {-1.0f, 1.0f}, {1.0f, 1.0f}};
  return kDirections[platform::Random::Range(0, 3)];
}

const platform::Template* ExplosionTrigger::getRandomObject(
    const std::vector<platform::Template>& from) {
  if (from.empty()) return nullptr;
  return &from[static_cast<std::size_t>(platform::Random::Range(0, static_cast<int>(from.size())))];
}

void ExplosionTrigger::Explode(platform::Collider2D* other) {
  const platform::Vector3 at = transform()->position();
  const platform::Vector3 scale = transform()->localScale();
  const platform::RaycastHit2D hit = platform::Physics2D::BoxCast(
      {at.x, at.y}, {scale.x, scale.y}, 0.0f, {0.0f, 1.0f}, platform::Physics2D::kInfinity);
  // Nothing above: the blast shows at the bomb itself.
  const platform::Vector2 p = hit ? hit.point : platform::Vector2{at.x, at.y};
  if (const platform::Template* effect = getRandomObject(explosion)) {
    const float turn = static_cast<float>(platform::Random::Range(-180, 180));
    platform::Instantiate(*effect, {p.x, p.y, 0.0f}, platform::Quaternion::Euler(0.0f, 0.0f, turn));
  }

  platform::GameObject* piece = other->gameObject();
  if (auto* joint = piece->GetComponent<platform::Joint2D>()) joint->SetEnabled(false);
  if (audioS) audioS->Play();
  CameraShake::Kick(kShake);
  auto* body = piece->GetComponent<platform::Rigidbody2D>();
  if (!body) body = piece->AddComponent<platform::Rigidbody2D>();
  body->AddForce(randomForce() * force);
}

}  // namespace game
