#pragma once
// The pen templates the workshop's pen inputs make their pens from: the car
// pen lays car strokes, the road pen lays roads.
#include <memory>

#include "platform/core/scene.h"
#include "platform/physics/physics_material2d.h"
#include "platform/render/material.h"

namespace game {

class Pens {
 public:
  static platform::Template CarPen(std::shared_ptr<platform::Material> strokeMaterial);
  // Level-mode roads carry the ink meter.
  static platform::Template RoadPen(std::shared_ptr<platform::Material> strokeMaterial,
                                    std::shared_ptr<platform::PhysicsMaterial2D> surface,
                                    bool isLevelMode);
};

}  // namespace game
