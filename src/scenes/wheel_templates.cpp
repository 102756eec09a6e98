/*
 * Builds two templates whose lambdas fit out an object when one is made from them: a physical
 * wheel for the world and a strip icon in the interface. The icon's template keeps its own copy of
 * the wheel template and hands it to the drag handler as the thing to drop. Neither touches a
 * scene by itself, so what differs between entries is fixed when the template is asked for.
 */
#include "scenes/wheel_templates.h"

#include "base/names.h"
#include "content/pictures.h"
#include "driving/wheel_control.h"
#include "driving/wheel_dust.h"
#include "platform/core/game_object.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/physics_material2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/physics/wheel_joint2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/outline.h"
#include "platform/ui/rect_transform.h"
#include "workshop/drag_handeler.h"
#include "workshop/id.h"
#include "workshop/select_wheel.h"

namespace game {

namespace {

// The tyre's outer edge on the wheel pictures, in picture units.
constexpr float kTyreRadius = 2.48f;
// Entries are this many strip units across.
constexpr float kEntrySize = 120.0f;

}  // namespace

platform::Template WheelTemplates::Wheel() {
  // Made once per call and captured by the lambda, so every wheel from this template shares one
  // material.
  auto grip = platform::PhysicsMaterial2D::Create("Tyre", 1.0f, 0.0f);
  return {"wheel", [grip](platform::GameObject& go) {
            go.tag = Tags::kPlayer;
            auto* body = go.AddComponent<platform::Rigidbody2D>();
            // Nothing may fall before the launch.
            body->SetSimulated(false);
            auto* circle = go.AddComponent<platform::CircleCollider2D>();
            // Matches the tyre's edge in the picture, so the wheel rolls on what is drawn; art
            // with another tyre radius needs kTyreRadius changed with it.
            circle->SetRadius(kTyreRadius);
            circle->SetSharedMaterial(grip);
            go.AddComponent<platform::WheelJoint2D>();
            go.AddComponent<WheelControl>();
            go.AddComponent<WheelDust>();
            go.AddComponent<platform::SpriteRenderer>();
            go.AddComponent<Id>();
          }};
}

platform::Template WheelTemplates::StripEntry(int design, int index, platform::Template wheel) {
  // Designs count from 0 and names from 1: design 0 is named "Wheel1". The index does not affect
  // the name or picture; it only becomes the drag handler's id.
  return {"Wheel" + std::to_string(design + 1), [design, index, wheel](platform::GameObject& go) {
            go.layer = GameLayers::kUI;
            platform::RectTransform::Of(&go)->SetSizeDelta({kEntrySize, kEntrySize});
            auto* image = go.AddComponent<platform::Image>();
            image->sprite = Pictures::Wheel(design);
            image->preserveAspect = true;
            go.AddComponent<platform::CanvasGroup>();
            auto* drag = go.AddComponent<DragHandeler>();
            drag->dropTemplate = wheel;
            drag->id = index;
            auto* outline = go.AddComponent<platform::Outline>();
            outline->effectDistance = {4.0f, -4.0f};
            go.AddComponent<selectWheel>();
          }};
}

}  // namespace game
