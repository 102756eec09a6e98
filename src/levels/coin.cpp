/*
 * Handles the pickup of a coin: the trigger callback filters by tag, and Collect pays, moves the
 * one shared burst here, plays it and removes the coin. The effect is looked up once, in Awake, so
 * it has to exist before the coins do. Without it a coin still pays and sounds, only with no
 * sparkle.
 */
#include "levels/coin.h"

#include "base/coin_purse.h"
#include "base/names.h"
#include "base/sound_effects.h"
#include "platform/physics/collider2d.h"
#include "platform/render/particle_burst.h"

namespace game {

void Coin::Awake() {
  p = platform::GameObject::Find(kEffectName);
}

void Coin::OnTriggerEnter2D(platform::Collider2D* other) {
  if (!other) return;
  const std::string& tag = other->gameObject()->tag;
  if (tag == Tags::kPlayer || tag == Tags::kTrail) Collect();
}

void Coin::Collect() {
  if (collected_) return;
  collected_ = true;
  CoinPurse::Pay(1);
  // Moved before it plays, so the burst starts at this coin and not where the last one was taken.
  if (p) p->transform()->SetPosition(transform()->position());
  SoundEffects::Play(SoundEffects::kCoin);
  if (p)
    if (auto* burst = p->GetComponent<platform::ParticleBurst>()) burst->Play();
  platform::Destroy(gameObject());
}

platform::GameObject* Coin::CreateCollectEffect(platform::Transform* parent) {
  platform::GameObject* go = platform::GameObject::Create(kEffectName, parent);
  auto* burst = go->AddComponent<platform::ParticleBurst>();
  burst->playOnAwake = false;
  burst->count = 14;
  burst->lifetime = 0.5f;
  burst->speed = 3.0f;
  burst->size = 0.18f;
  burst->gravity = -4.0f;
  burst->startColor = platform::Color(1.0f, 0.84f, 0.2f, 1.0f);
  burst->endColor = platform::Color(1.0f, 0.95f, 0.6f, 0.0f);
  return go;
}

}  // namespace game
