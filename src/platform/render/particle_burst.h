#pragma once
// A small burst of particles: Play() throws count particles out from the
// object's position in all directions; they fall with gravity, shrink and
// fade from startColor to endColor over their lifetime (game time). The
// spread comes from the burst's own seed, so a run repeats exactly.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/renderer.h"
#include "platform/render/sprite.h"

namespace platform {

class ParticleBurst : public Renderer {
 public:
  int count = 24;
  float lifetime = 0.8f;  // seconds
  float speed = 4.0f;     // world units per second, each particle 40..100 % of it
  float size = 0.25f;     // world units at the start
  float gravity = -6.0f;  // world units per second squared, along y
  Color startColor = Color::white();
  Color endColor{1.0f, 1.0f, 1.0f, 0.0f};
  std::shared_ptr<Sprite> sprite;  // none: square particles
  bool playOnAwake = true;         // plays when the object starts
  std::uint32_t seed = 1;

  void Play();
  void Stop() { particles_.clear(); }
  bool isPlaying() const { return !particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }

  void Start() override;
  void Update() override;
  Bounds bounds() const override;
  bool hasSomethingToDraw() const override { return !particles_.empty(); }
  void Draw(const CameraView& view, DrawList& out) override;
  std::string TypeName() const override { return "ParticleBurst"; }

 private:
  struct Particle {
    Vector3 position;
    Vector3 velocity;
    float age = 0.0f;
  };
  std::vector<Particle> particles_;
  std::uint32_t plays_ = 0;
};

}  // namespace platform
