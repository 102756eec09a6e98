#include "endless/hazards.h"

#include <string>

#include "content/pictures.h"
#include "endless/enemy.h"
#include "endless/explosion_trigger.h"
#include "endless/pila.h"
#include "levels/coin.h"
#include "platform/core/game_object.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/render/sprite_renderer.h"

namespace game::Hazards {

using namespace platform;

namespace {

// A picture in the world with a round trigger of `radius` around it.
void RoundThing(GameObject& go, const std::string& picture, float size, float radius) {
  go.transform()->SetLocalScale({size, size, 1.0f});
  go.AddComponent<SpriteRenderer>()->sprite = Pictures::Get(picture);
  auto* circle = go.AddComponent<CircleCollider2D>();
  circle->SetRadius(radius);
  circle->SetIsTrigger(true);
}

}  // namespace

Template Coin() {
  return {"coin", [](GameObject& go) {
            RoundThing(go, "coin", 0.7f, 0.5f);
            // The sparkle all the scene's coins share comes with the first
            // of them, whichever scene lays them out.
            if (!GameObject::Find(game::Coin::kEffectName)) game::Coin::CreateCollectEffect();
            go.AddComponent<game::Coin>();
          }};
}

Template Bomb() {
  return {"bomb", [](GameObject& go) {
            RoundThing(go, "bomb", 0.9f, 0.5f);
            go.AddComponent<ExplosionTrigger>();
          }};
}

Template Saw() {
  return {"pila", [](GameObject& go) {
            // The trigger covers the blade inside its teeth: what looks cut is cut.
            RoundThing(go, "saw", 1.4f, 1.0f);
            go.AddComponent<Pila>()->speed = 240.0f;
            go.AddComponent<Enemy>();
          }};
}

}  // namespace game::Hazards
