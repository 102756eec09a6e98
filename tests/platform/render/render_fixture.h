#pragma once
// A World with the offscreen renderer of a chosen size (the software one, as
// the screenshots use), a main camera, and helpers to build flat quads and
// read pixels back.
#include <memory>
#include <string>

#include "common/offscreen.h"
#include "common/world.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_system.h"
#include "platform/services/application.h"

namespace testing_support {

class RenderWorld : public World {
 protected:
  // Offscreen device of w x h pixels; false (with the reason logged by gtest) if SDL refused.
  void UseScreen(int w, int h, const std::string& driver = "software") {
    std::string error;
    render = AddOffscreenRenderer(*engine, w, h, error, driver);
    ASSERT_TRUE(render) << error;
  }
  void UseNullRenderer() {
    render = &static_cast<platform::RenderSystem&>(
        engine->AddSystem(std::make_unique<platform::RenderSystem>()));
  }

  platform::Camera* MakeCamera(float size, platform::Color background = {1, 1, 1, 1},
                               platform::Vector3 at = {0, 0, -10}) {
    platform::GameObject* go = platform::GameObject::Create("Main Camera");
    go->tag = "MainCamera";
    go->transform()->SetPosition(at);
    auto* cam = go->AddComponent<platform::Camera>();
    cam->orthographicSize = size;
    cam->backgroundColor = background;
    return cam;
  }

  // A flat quad of the given colour: centre, size (world units), depth z.
  platform::MeshRenderer* MakeQuad(const std::string& name, platform::Vector3 centre,
                                   platform::Vector2 size, platform::Color color,
                                   std::shared_ptr<platform::Material> material = nullptr) {
    platform::GameObject* go = platform::GameObject::Create(name);
    go->transform()->SetPosition(centre);
    go->transform()->SetLocalScale({size.x, size.y, 1});
    go->AddComponent<platform::MeshFilter>()->SetMesh(platform::Mesh::Quad());
    auto* r = go->AddComponent<platform::MeshRenderer>();
    r->SetSharedMaterial(material ? material : platform::Material::Create(name, color));
    return r;
  }

  // Pixel at (x, y), origin bottom left, of the frame drawn last.
  platform::Color32 Pixel(int x, int y) { return ReadPixel(*render, x, y); }

  platform::RenderSystem* render = nullptr;
};

inline bool Near(platform::Color32 a, platform::Color32 b, int tolerance = 0) {
  auto d = [](int p, int q) { return p > q ? p - q : q - p; };
  return d(a.r, b.r) <= tolerance && d(a.g, b.g) <= tolerance && d(a.b, b.b) <= tolerance &&
         d(a.a, b.a) <= tolerance;
}

inline std::string Str(platform::Color32 c) {
  // Appended piece by piece: GCC 12 at -O3 sees a false overlap in "(" + string.
  std::string s = "(";
  for (int v : {c.r, c.g, c.b}) s += std::to_string(v) + ",";
  s += std::to_string(c.a) + ")";
  return s;
}

}  // namespace testing_support
