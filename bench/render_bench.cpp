// Renderer figures: one 1280x720 frame with 20,000 ribbon triangles, 300
// sprites and a full-screen overlay, on the offscreen software renderer (the
// screenshot one) and, where the machine has it, offscreen GL. Each frame
// ends by reading one pixel back, so GL's queued work is counted too.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "content/pictures.h"
#include "platform/backends.h"
#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/shared_state.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/overlay.h"
#include "platform/render/render_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/services/application.h"

namespace {

using namespace platform;

constexpr int kWidth = 1280, kHeight = 720;
// Stroke takes quads, so BM_Frame halves the triangle count: 2000 triangles become 1000 quads, and
// an odd count would lose one. 300 sprites exactly fill the 30 by 10 grid laid out below.
constexpr int kStrokes = 10, kTrianglesPerStroke = 2000, kSprites = 300;

// The rectangle is submitted from Update, so every engine step draws it again; at alpha 0.3 it has
// to be blended over the scene.
struct Fader : Behaviour {
  void Update() override {
    Overlay::DrawRect(Rect(0, 0, kWidth, kHeight), Color(0, 0, 0, 0.3f), -2);
  }
};

// A ribbon of n quads wandering across the view, laid as the stroke bodies lay theirs.
void Stroke(int index, int quads) {
  std::vector<Vector3> verts;
  std::vector<int> tris;
  for (int j = 0; j <= quads; ++j) {
    // The cast keeps this from being integer division, and quads must be above zero. x runs from
    // -8.5 to 8.5, inside the half-width of about 8.89 that orthographic size 5 gives at 1280x720.
    const float t = static_cast<float>(j) / quads;
    const float x = -8.5f + 17.0f * t;
    const float y = -4.0f + 0.8f * index + 0.5f * std::sin(t * 40.0f + index);
    verts.push_back({x, y - 0.06f, 0});
    verts.push_back({x, y + 0.06f, 0});
    // Column j owns vertices 2j (lower) and 2j+1 (upper), and the first column has none before it
    // to join. For j = 1 the triangles are 0,1,3 and 0,3,2.
    if (j > 0)
      tris.insert(tris.end(), {2 * j - 2, 2 * j - 1, 2 * j + 1, 2 * j - 2, 2 * j + 1, 2 * j});
  }
  auto mesh = Mesh::Create("Stroke");
  mesh->SetVertices(verts);
  mesh->SetTriangles(tris);
  GameObject* go = GameObject::Create("Trail");
  // A small z step gives each stroke its own depth, down to -0.009 for the tenth.
  go->transform()->SetPosition({0, 0, -0.001f * index});
  go->AddComponent<MeshFilter>()->SetMesh(mesh);
  go->AddComponent<MeshRenderer>()->SetSharedMaterial(
      Material::Create("Stroke", Color(0.1f, 0.1f, 0.1f)));
}

// Google Benchmark may call this several times while settling on an iteration count, so each call
// builds its own engine and scene, outside the timed loop.
void BM_Frame(benchmark::State& state, const std::string& driver) {
  SharedState::ProgramStart();
  Debug::SetQuiet(true);
  Engine engine;
  std::string error;
  auto device = OpenOffscreenDevice(kWidth, kHeight, driver, error);
  if (!device) {
    state.SkipWithError(("no " + driver + " renderer here: " + error).c_str());
    return;
  }
  // Copied now because the device is moved into the render system below, while the label is
  // written after the loop.
  const std::string name = device->name();
  Screen::SetSize(kWidth, kHeight);
  auto& rs = static_cast<RenderSystem&>(
      engine.AddSystem(std::make_unique<RenderSystem>(std::move(device))));

  GameObject* cam = GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  cam->transform()->SetPosition({0, 0, -10});
  cam->AddComponent<Camera>()->orthographicSize = 5;
  for (int s = 0; s < kStrokes; ++s) Stroke(s, kTrianglesPerStroke / 2);
  for (int i = 0; i < kSprites; ++i) {
    GameObject* go = GameObject::Create("Sprite");
    // Column is i % 30 and row is i / 30: sprite 31 lands at about (-7.45, -3.11) with z = 4.
    go->transform()->SetPosition(
        {-8.0f + 16.0f * (i % 30) / 29.0f, -4.0f + 8.0f * (i / 30) / 9.0f, 1.0f + i % 7});
    go->transform()->SetEulerAngles({0, 0, 12.0f * i});
    go->transform()->SetLocalScale({0.12f, 0.12f, 1});
    auto* r = go->AddComponent<SpriteRenderer>();
    r->sprite = i % 3 == 0 ? game::Pictures::Get("coin")
                           : game::Pictures::Wheel(i % game::Pictures::kWheelDesigns);
  }
  GameObject::Create("Fader")->AddComponent<Fader>();
  engine.Step();  // pictures uploaded, every Start done

  std::vector<Color32> px;
  for (auto _ : state) {
    engine.Step();
    rs.ReadScreen(0, 0, 1, 1, px);
  }
  state.SetLabel(name + ", " + std::to_string(rs.lastDrawList().triangleCount()) + " triangles, " +
                 std::to_string(rs.renderersDrawn()) + " renderers");
}

BENCHMARK_CAPTURE(BM_Frame, software, std::string("software"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Frame, opengl, std::string("opengl"))->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
