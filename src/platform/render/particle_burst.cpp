/*
 * Simulates a burst of particles and draws each as a quad facing the view. Start may call Play,
 * which fills the particle list; Update then moves, ages and removes particles, and Draw and
 * bounds read what is left. An empty list means the burst is over, so no separate playing flag is
 * kept.
 */
#include "platform/render/particle_burst.h"

#include <algorithm>
#include <cmath>

#include "platform/core/transform.h"
#include "platform/math/random.h"
#include "platform/time/time.h"

namespace platform {

void ParticleBurst::Start() {
  if (playOnAwake) Play();
}

void ParticleBurst::Play() {
  // Each play of the same burst spreads differently, every run the same way.
  Random::Generator gen(seed * 2654435761u + plays_++);
  // Playing again drops particles still in flight. Directions lie in the xy plane, and a count
  // below zero counts as none.
  particles_.clear();
  const Vector3 origin = transform()->position();
  for (int i = 0; i < std::max(count, 0); ++i) {
    const float angle = gen.Range(0.0f, 6.2831853f);
    const float v = speed * gen.Range(0.4f, 1.0f);
    particles_.push_back({origin, {std::cos(angle) * v, std::sin(angle) * v, 0.0f}, 0.0f});
  }
}

void ParticleBurst::Update() {
  const float dt = Time::deltaTime();
  for (Particle& p : particles_) {
    p.age += dt;
    // Velocity changes before position, so gravity already acts on a particle's first step.
    p.velocity.y += gravity * dt;
    p.position += p.velocity * dt;
  }
  std::erase_if(particles_, [&](const Particle& p) { return p.age >= lifetime; });
}

Bounds ParticleBurst::bounds() const {
  if (particles_.empty()) return Bounds(transform()->position(), Vector3::zero());
  Bounds b(particles_.front().position, Vector3::zero());
  for (const Particle& p : particles_) b.Encapsulate(p.position);
  // Particles only shrink from size, so half the starting size covers them at any age.
  b.extents += Vector3(size * 0.5f, size * 0.5f, 0.0f);
  return b;
}

void ParticleBurst::Draw(const CameraView& view, DrawList& out) {
  static const int quad[] = {0, 1, 2, 0, 2, 3};
  const Material* mat = sharedMaterial().get();
  const Color tint = mat ? mat->color : Color::white();
  std::shared_ptr<Texture2D> tex = sprite ? sprite->texture() : nullptr;
  float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
  if (sprite && tex) {
    const Rect& r = sprite->rect();
    const float tw = static_cast<float>(tex->width()), th = static_cast<float>(tex->height());
    // Sprite rows count from the bottom but v runs from the top: in a texture 100 high, a sprite
    // from y = 20 to 50 gets v0 = 0.5 and v1 = 0.8.
    u0 = r.x / tw, u1 = r.xMax() / tw, v0 = 1.0f - r.yMax() / th, v1 = 1.0f - r.y / th;
  }
  for (const Particle& p : particles_) {
    const float t = lifetime > 0.0f ? std::clamp(p.age / lifetime, 0.0f, 1.0f) : 1.0f;
    // The side shrinks to 40 % at the end of life: 0.25 becomes 0.1 world units.
    const float half = size * (1.0f - 0.6f * t) * 0.5f * view.pixelsPerUnit;
    const Vector3 c = view.ToTarget(p.position);
    const Color32 col(tint * Color::Lerp(startColor, endColor, t));
    DrawVertex* v = out.AddTriangles(tex, 4, quad, 6);
    v[0] = {c.x - half, c.y + half, col, u0, v1};
    v[1] = {c.x + half, c.y + half, col, u1, v1};
    v[2] = {c.x + half, c.y - half, col, u1, v0};
    v[3] = {c.x - half, c.y - half, col, u0, v0};
  }
}

}  // namespace platform
