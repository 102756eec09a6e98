/*
 * Builds short-lived particle objects from fixed recipes. Each public effect fills in a Style and
 * hands it to Burst, which creates the object, copies the settings onto its particle component and
 * schedules its destruction. Callers need no cleanup. The seed counter is shared by all effects,
 * so the order of calls decides which spread each burst gets.
 */
#include "driving/effects.h"

#include <cstdint>

#include "platform/math/color.h"
#include "platform/render/particle_burst.h"

namespace game {

using platform::Color;
using platform::GameObject;
using platform::ParticleBurst;

namespace {

struct Style {
  int count;
  float lifetime;  // seconds
  float speed;     // world units per second
  float size;      // world units
  // Signed: positive for the dust, negative for sparks and confetti.
  float gravity;   // world units per second squared
  Color start;
  Color end;
};

// Every burst spreads its own way, the same way on every run.
std::uint32_t NextSeed() {
  // Incremented before use, so the first burst gets 8. A first Confetti call would take 8 to 12,
  // one per colour.
  static std::uint32_t seed = 7;
  return ++seed;
}

GameObject* Burst(const char* name, platform::Vector3 at, const Style& style) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetPosition(at);
  auto* burst = go->AddComponent<ParticleBurst>();
  burst->count = style.count;
  burst->lifetime = style.lifetime;
  burst->speed = style.speed;
  burst->size = style.size;
  burst->gravity = style.gravity;
  burst->startColor = style.start;
  burst->endColor = style.end;
  burst->sortingOrder = Effects::kSortingOrder;
  burst->seed = NextSeed();
  // It plays as it starts; a moment after its last particle it goes.
  platform::Destroy(go, style.lifetime + 0.05f);
  // The object outlives this call only by its lifetime plus 0.05 s, about 0.5 s for dust and 0.35
  // s for sparks, so a caller must not keep a plain pointer longer.
  return go;
}

}  // namespace

GameObject* Effects::Dust(platform::Vector3 at) {
  return Burst("Dust", at,
               {.count = 4,
                .lifetime = 0.45f,
                .speed = 1.4f,
                .size = 0.22f,
                .gravity = 1.2f,
                .start = Color(0.62f, 0.55f, 0.45f, 0.55f),
                .end = Color(0.75f, 0.7f, 0.62f, 0.0f)});
}

GameObject* Effects::Sparks(platform::Vector3 at) {
  return Burst("Sparks", at,
               {.count = 18,
                .lifetime = 0.3f,
                .speed = 7.0f,
                .size = 0.16f,
                .gravity = -9.0f,
                .start = Color(1.0f, 1.0f, 0.9f, 1.0f),
                .end = Color(1.0f, 0.75f, 0.2f, 0.0f)});
}

void Effects::Confetti(platform::Vector3 at) {
  static const Color kColours[] = {Color(0.95f, 0.26f, 0.3f, 1.0f), Color(1.0f, 0.8f, 0.2f, 1.0f),
                                   Color(0.3f, 0.75f, 0.35f, 1.0f), Color(0.3f, 0.55f, 0.95f, 1.0f),
                                   Color(0.7f, 0.35f, 0.85f, 1.0f)};
  // One burst per colour, 5 x 16 = 80 particles, all from the same point; their differing seeds
  // keep the colours from flying in identical patterns.
  for (const Color& c : kColours) {
    Color fade = c;
    // Only alpha changes, so each piece keeps its colour while it fades.
    fade.a = 0.0f;
    Burst("Confetti", at,
          {.count = 16,
           .lifetime = 1.8f,
           .speed = 11.0f,
           .size = 0.3f,
           .gravity = -5.0f,
           .start = c,
           .end = fade});
  }
}

}  // namespace game
