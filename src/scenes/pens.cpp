/*
 * Builds pens by adding a stroke component to a fresh object and filling in its fields. The
 * lambdas hold shared pointers, so the materials live as long as the template does, and pens made
 * from one template share them.
 */
#include "scenes/pens.h"

#include "platform/core/game_object.h"
#include "stroke/trail_renderer_with_2d_collider.h"
#include "stroke/trail_tile.h"

namespace game {

namespace {

// Across the view axis, so the ribbon lies flat in the drawing plane.
constexpr platform::Vector3 kAcrossView{0.0f, 0.0f, 1.0f};

}  // namespace

platform::Template Pens::CarPen(std::shared_ptr<platform::Material> strokeMaterial) {
  return {"CarPen", [strokeMaterial](platform::GameObject& go) {
            auto* body = go.AddComponent<TrailRendererWith2DCollider>();
            body->trailMaterial = strokeMaterial;
            body->renderDirection = kAcrossView;
          }};
}

platform::Template Pens::RoadPen(std::shared_ptr<platform::Material> strokeMaterial,
                                 std::shared_ptr<platform::PhysicsMaterial2D> surface,
                                 bool isLevelMode) {
  // The surface goes to the physics side of the road and strokeMaterial to its drawing; the mode
  // flag is copied, so it is fixed when the template is made.
  return {"RoadPen", [strokeMaterial, surface, isLevelMode](platform::GameObject& go) {
            auto* body = go.AddComponent<Trail_Tile>();
            body->trailMaterial = strokeMaterial;
            body->renderDirection = kAcrossView;
            body->material = surface;
            body->isLevelMode = isLevelMode;
          }};
}

}  // namespace game
