#pragma once
// A World with input, an 800 x 600 screen, a main camera carrying the
// workshop and a car root, and pens for car and road strokes; the pointer
// helpers take world points and go through the scripted input.
#include <memory>

#include "common/world.h"
#include "platform/core/game_object.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/services/application.h"
#include "stroke/draw.h"
#include "stroke/trail_renderer_with_2d_collider.h"
#include "stroke/trail_tile.h"
#include "workshop/massive.h"

namespace testing_support {

class StrokeWorld : public World {
 protected:
  static constexpr int kGround = 8;

  void SetUp() override {
    World::SetUp();
    platform::Screen::SetSize(800, 600);
    engine->AddSystem(std::make_unique<platform::InputSystem>());
  }

  // The main camera at (0, 0, -10), zoom 5, with the workshop; and "Car".
  game::Massive* MakeWorkshop() {
    material = platform::Material::Create("Stroke");
    car = platform::GameObject::Create("Car");
    car->tag = "Car";
    car->AddComponent<platform::Rigidbody2D>();
    camera = platform::GameObject::Create("Main Camera");
    camera->tag = "MainCamera";
    camera->transform()->SetPosition({0.0f, 0.0f, -10.0f});
    camera->AddComponent<platform::Camera>();
    massive = camera->AddComponent<game::Massive>();
    massive->m = material;
    massive->Car = car->transform();
    return massive;
  }

  // Stand-ins for the interface objects the workshop switches, as a scene
  // starts: building shown, the run's controls and the road pen hidden.
  void MakeInterfacePanels() {
    for (auto* ref : {&massive->pl, &massive->ps, &massive->cancel, &massive->clr, &massive->Switch,
                      &massive->Switch_Edge, &massive->TwoCanvas})
      *ref = platform::GameObject::Create("panel");
    massive->ps->SetActive(false);
    massive->cancel->SetActive(false);
    massive->Switch_Edge->SetActive(false);
  }

  platform::Template CarPen() {
    auto mat = material;
    return {"CarPen", [mat](platform::GameObject& go) {
              auto* body = go.AddComponent<game::TrailRendererWith2DCollider>();
              body->trailMaterial = mat;
              body->renderDirection = {0.0f, 0.0f, 1.0f};
            }};
  }
  platform::Template RoadPen(bool levelMode = false) {
    auto mat = material;
    return {"RoadPen", [mat, levelMode](platform::GameObject& go) {
              auto* body = go.AddComponent<game::Trail_Tile>();
              body->trailMaterial = mat;
              body->renderDirection = {0.0f, 0.0f, 1.0f};
              body->isLevelMode = levelMode;
            }};
  }

  // A pen input blocked by the ground layer and, for car pens, the road
  // strokes (a road pen must not be blocked by its own stroke).
  game::Draw* MakeDraw(platform::Template pen, int maxDelta = 5, float minDelta = 0.05f,
                       float widthLine = 0.2f) {
    const bool roadPen = pen.name == "RoadPen";
    auto* go = platform::GameObject::Create("Switch");
    auto* d = go->AddComponent<game::Draw>();
    d->pen = std::move(pen);
    d->mask = roadPen ? (1 << kGround) : (1 << platform::Layers::Default) | (1 << kGround);
    d->maxDeltaPosition = maxDelta;
    d->minDeltaPosition = minDelta;
    d->WidthLine = widthLine;
    return d;
  }

  // A box on the ground layer, centred at `at`.
  platform::GameObject* Block(platform::Vector2 at, platform::Vector2 size) {
    auto* go = platform::GameObject::Create("Block");
    go->layer = kGround;
    go->transform()->SetPosition({at.x, at.y, 0.0f});
    go->AddComponent<platform::BoxCollider2D>()->SetSize(size);
    return go;
  }

  static platform::Vector2 Screen(platform::Vector2 world) {
    return platform::Vector2(
        platform::Camera::main()->WorldToScreenPoint({world.x, world.y, 0.0f}));
  }
  void Press(platform::Vector2 world) {
    platform::ScriptedInput::PointerDown(Screen(world));
    Step();
  }
  void Move(platform::Vector2 world) {
    platform::ScriptedInput::PointerMove(Screen(world));
    Step();
  }
  void Release() {
    platform::ScriptedInput::PointerUp();
    Step();
  }
  // Press at from, then `steps` equal moves, one a frame, ending at to.
  void Stroke(platform::Vector2 from, platform::Vector2 to, int steps, bool release = true) {
    Press(from);
    for (int i = 1; i <= steps; ++i)
      Move(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
    if (release) Release();
  }

  std::shared_ptr<platform::Material> material;
  platform::GameObject* car = nullptr;
  platform::GameObject* camera = nullptr;
  game::Massive* massive = nullptr;
};

}  // namespace testing_support
