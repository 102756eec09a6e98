#pragma once
// Builds a car design under a root it is given: each stroke a child with its
// mesh, outline and colour, each wheel a child made from the wheel template
// and joined to the root's body. It touches no list of the workshop and
// looks nothing up in the scene, so two cars can be built side by side; what
// it made comes back as handles, for whoever owns that car to keep.
#include <memory>
#include <vector>

#include "garage/car_design.h"
#include "platform/core/ref.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/material.h"
#include "platform/render/sprite.h"

namespace game {

// What a built car looks like, whatever its design: the stroke material its
// colours are put on copies of, the wheel template, and the wheel pictures
// by design (design p is sprites[p - 1]).
struct CarLook {
  std::shared_ptr<platform::Material> material;
  platform::Template wheel;
  std::vector<std::shared_ptr<platform::Sprite>> sprites;
};

// The objects one build made.
struct CarParts {
  std::vector<platform::Ref<platform::GameObject>> strokes;
  std::vector<platform::Ref<platform::GameObject>> wheels;
  platform::Ref<platform::Rigidbody2D> body;
};

class CarBuilder {
 public:
  // The root keeps its place: the car is built as if the root stood at the
  // build position and rides along with it from there. Wheels naming a
  // design with no picture are left out (a reading has refused them), and
  // with no wheel template the car has no wheels.
  static CarParts Build(const CarDesign& design, platform::Transform& root, const CarLook& look);
};

}  // namespace game
