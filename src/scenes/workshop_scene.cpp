#include "scenes/workshop_scene.h"

#include <string>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/physics_material2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/animation.h"
#include "platform/ui/animation_clip.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"
#include "scenes/pens.h"
#include "scenes/pictures.h"
#include "stroke/draw.h"
#include "workshop/massive.h"

namespace game {

using namespace platform;

namespace {

// The ground and the obstacles of the world; the pens keep clear of it.
constexpr int kGroundLayer = 8;

// Pen input settings shared by both pens.
constexpr int kMaxDeltaPosition = 3;
constexpr float kMinDeltaPosition = 0.1f;
constexpr float kWidthLine = 0.2f;

// The default background the colour picker also falls back to.
constexpr Color kBackground{1.0f, 0.9254902f, 0.9254902f, 1.0f};

const bool kRegistered = [] {
  SceneList::Add(5, {"Endless", &BuildWorkshopScene});
  return true;
}();

GameObject* Quad(const std::string& name, Vector3 at, Vector2 size,
                 std::shared_ptr<Material> material) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetPosition(at);
  go->transform()->SetLocalScale({size.x, size.y, 1.0f});
  go->AddComponent<MeshFilter>()->SetMesh(Mesh::Quad());
  go->AddComponent<MeshRenderer>()->SetSharedMaterial(std::move(material));
  return go;
}

Camera* MainCamera() {
  GameObject* go = GameObject::Create("Main Camera");
  go->tag = "MainCamera";
  go->transform()->SetPosition({0.0f, 0.0f, -10.0f});
  auto* cam = go->AddComponent<Camera>();
  cam->orthographicSize = 5.0f;
  cam->backgroundColor = kBackground;
  return cam;
}

void World() {
  auto background = Material::Create("Background", Color::white(), Pictures::Texture("background"));
  background->mainTextureScale = {3.0f, 1.5f};
  Quad("Background", {0.0f, 0.0f, 50.0f}, {30.0f, 15.0f}, background);

  // A long flat ground whose top is 2.5 below the camera's centre.
  GameObject* ground = Quad("Ground", {0.0f, -3.5f, 0.0f}, {80.0f, 2.0f},
                            Material::Create("Ground", Color(0.36f, 0.55f, 0.25f)));
  ground->layer = kGroundLayer;
  ground->AddComponent<BoxCollider2D>()->SetSize({1.0f, 1.0f});
}

Transform* CarRoot() {
  GameObject* car = GameObject::Create("Car");
  car->tag = "Car";
  car->AddComponent<Rigidbody2D>();
  return car->transform();
}

GameObject* PenInput(const std::string& name, Template pen, int mask) {
  GameObject* go = GameObject::Create(name);
  auto* draw = go->AddComponent<Draw>();
  draw->pen = std::move(pen);
  draw->mask = mask;
  draw->maxDeltaPosition = kMaxDeltaPosition;
  draw->minDeltaPosition = kMinDeltaPosition;
  draw->WidthLine = kWidthLine;
  return go;
}

// A control showing one of the workshop's icons; what it does comes with its handler.
GameObject* Icon(const std::string& name, Transform* parent, const UiPlace& place,
                 const std::string& icon) {
  Image* image = UiFactory::CreateImage(name, parent, place);
  image->sprite = Pictures::Get(icon);
  image->preserveAspect = true;
  image->gameObject()->AddComponent<Button>();
  return image->gameObject();
}

// A window that grows out of nothing when its clip plays.
AnimationClip GrowClip(const std::string& name) {
  AnimationClip clip(name);
  clip.Scale("",
             {{0.0f, {0.0f, 0.0f, 1.0f}}, {0.2f, {1.1f, 1.1f, 1.0f}}, {0.3f, {1.0f, 1.0f, 1.0f}}});
  return clip;
}

void Interface(Massive& mas) {
  Canvas* canvas = UiFactory::CreateCanvas("Canvas");
  Transform* root = canvas->transform();

  // The building interface, hidden while a car runs.
  GameObject* two =
      UiFactory::CreateObject("TwoCanvas", root, {{0, 0}, {0, 0}, {0, 0}, {0.5f, 0.5f}, {1, 1}});
  mas.TwoCanvas = two;

  mas.pl = Icon("pl", two->transform(), {{1, 0}, {-140, 140}, {200, 200}}, "icon_launch");

  GameObject* clr =
      UiFactory::CreateObject("clr", two->transform(), {{0, 1}, {40, -40}, {560, 120}, {0, 1}});
  const char* tools[] = {"icon_undo", "icon_colors", "icon_erase", "icon_line_width", "icon_look"};
  for (int i = 0; i < 5; ++i)
    Icon(std::string(tools[i]).substr(5), clr->transform(),
         {{0, 0.5f}, {60.0f + 110.0f * i, 0}, {100, 100}}, tools[i]);
  mas.clr = clr;

  // The zoom slider lives on the first child.
  GameObject* zoom =
      UiFactory::CreateObject("RepeatButton", two->transform(), {{1, 0.62f}, {-80, 0}, {80, 420}});
  Slider* slider =
      UiFactory::CreateSlider("Slider", zoom->transform(), {{0.5f, 0.5f}, {0, 0}, {380, 60}});
  slider->transform()->SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
  slider->SetValueWithoutNotify(1.0f);
  Icon("ZoomIn", zoom->transform(), {{0.5f, 1}, {0, 60}, {80, 80}}, "icon_zoom_in");
  Icon("ZoomOut", zoom->transform(), {{0.5f, 0}, {0, -60}, {80, 80}}, "icon_zoom_out");
  mas.RepeatButton = zoom;

  // While the car runs: gas and brake, and the way back.
  GameObject* ps =
      UiFactory::CreateObject("ps", root, {{0, 0}, {0, 0}, {0, 0}, {0.5f, 0.5f}, {1, 1}});
  Icon("Brake", ps->transform(), {{0, 0}, {160, 160}, {220, 220}}, "icon_brake");
  Icon("Gas", ps->transform(), {{1, 0}, {-160, 160}, {220, 220}}, "icon_gas");
  ps->SetActive(false);
  mas.ps = ps;

  GameObject* cancel = Icon("cancel", root, {{0, 1}, {100, -100}, {120, 120}}, "icon_pause");
  cancel->SetActive(false);
  mas.cancel = cancel;

  // The colour panel: one swatch per stroke colour.
  Image* col =
      UiFactory::CreateImage("col", root, {{0.5f, 0.5f}, {0, 0}, {760, 300}}, Color(1, 1, 1, 0.9f));
  for (int i = 1; i <= 18; ++i) {
    Color swatch;
    Massive::StrokeColor(i, swatch);
    const int row = (i - 1) / 9, column = (i - 1) % 9;
    UiFactory::CreateImage("Color" + std::to_string(i), col->transform(),
                           {{0, 1}, {60.0f + 80.0f * column, -80.0f - 130.0f * row}, {64, 64}},
                           swatch)
        ->gameObject()
        ->AddComponent<Button>();
  }
  col->gameObject()->AddComponent<Animation>()->AddClip(GrowClip("show"));
  mas.col = col->gameObject();

  // The error window; its text is set by whoever opens it.
  Image* error = UiFactory::CreateImage("error", root, {{0.5f, 0.5f}, {0, 0}, {700, 260}},
                                        Color(1, 1, 1, 0.95f));
  Text* text = UiFactory::CreateText("Text", error->transform(),
                                     {{0.5f, 0.5f}, {0, 20}, {640, 140}}, "", 40);
  text->alignment = TextAnchor::MiddleCenter;
  Icon("Close", error->transform(), {{0.5f, 0}, {0, 60}, {90, 90}}, "icon_restart");
  error->gameObject()->AddComponent<Animation>()->AddClip(GrowClip("on"));
  mas.error = error->gameObject();
}

}  // namespace

void BuildWorkshopScene() {
  Camera* cam = MainCamera();
  auto* mas = cam->gameObject()->AddComponent<Massive>();
  mas->move_speed = 1000;
  mas->endless = true;
  mas->m = Material::Create("Stroke");

  World();
  mas->Car = CarRoot();

  auto surface = PhysicsMaterial2D::Create("Road", 0.8f, 0.0f);
  // Car strokes keep clear of the ground and of the roads; a road pen only
  // of the ground, or its own road would stop it.
  mas->Switch =
      PenInput("Switch", Pens::CarPen(mas->m), (1 << kGroundLayer) | (1 << Layers::Default));
  GameObject* edge =
      PenInput("Switch_Edge", Pens::RoadPen(mas->m, surface, false), 1 << kGroundLayer);
  edge->SetActive(false);
  mas->Switch_Edge = edge;

  Interface(*mas);
}

}  // namespace game
