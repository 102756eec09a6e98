// Endless-run figures: one frame of the endless scene five minutes into a
// run (the pieces around the car with their hazards, every road drawn since
// the start, the spawner, follower and remover at work), and how fast the
// headless game plays that run against real time.
//
// The run is played without a player's hand: a car is drawn and launched
// through the scripted pointer, then the bench lays the road ahead of it as
// a player would, stroke by stroke, and sets each new piece at the height
// the road passes it, so the car drives on at full speed through the gates.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/run_end.h"
#include "endless/endless_pieces.h"
#include "headless_program.h"
#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/shared_state.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input.h"
#include "platform/physics/edge_collider2d.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/services/application.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/player_prefs.h"
#include "platform/time/time.h"
#include "platform/ui/rect_transform.h"
#include "scenes/workshop_scene.h"

namespace {

using namespace platform;

constexpr double kFrame = 1.0 / 60.0;
constexpr double kRunSeconds = 300.0;
// Roads as a player draws them: strokes about this long, points 0.1 apart.
constexpr float kStrokeLength = 30.0f;
constexpr float kPointGap = 0.1f;
// The road runs level with the pad; the bench keeps this much road ahead.
constexpr float kRoadY = -2.45f;
constexpr float kRoadAhead = 45.0f;

struct Run : bench_support::HeadlessProgram {
  Ref<GameObject> car;
  float roadEnd = 40.0f;
  int strokes = 0;
  // Pieces already set (held weakly: a removed piece's place may be reused).
  std::vector<Ref<GameObject>> placed;
  double wallSeconds = 0.0;
  double gameSeconds = 0.0;

  Run() : HeadlessProgram("endless", 5, "Endless", &game::BuildWorkshopScene) {
    engine->Step(kFrame);
    DrawAndLaunch();
  }

  static Vector2 OnScreen(Vector2 world) {
    return Vector2(Camera::main()->WorldToScreenPoint({world.x, world.y, 0.0f}));
  }
  void Frame() { engine->Step(kFrame); }

  // A floor stroke with a wheel under each end: a low car that fits every gap.
  void DrawAndLaunch() {
    for (int i = 0; i <= 20; ++i) {
      const Vector2 p = OnScreen({-2.5f + 0.25f * static_cast<float>(i), -0.8f});
      if (i == 0) {
        ScriptedInput::PointerDown(p);
      } else {
        ScriptedInput::PointerMove(p);
      }
      Frame();
    }
    ScriptedInput::PointerUp();
    Frame();
    for (float x : {-1.8f, 1.8f}) {
      const Vector2 from = GameObject::Find("Canvas/TwoCanvas/WheelStrip/Viewport/Content/Wheel1")
                               ->GetComponent<RectTransform>()
                               ->centerOnScreen();
      ScriptedInput::PointerDown(from);
      Frame();
      ScriptedInput::PointerMove(from + Vector2{0.0f, 40.0f});
      Frame();
      ScriptedInput::PointerMove(OnScreen({x, -1.3f}));
      Frame();
      ScriptedInput::PointerUp();
      Frame();
    }
    const Vector2 launch = GameObject::Find("Canvas/TwoCanvas/pl/Launch")
                               ->GetComponent<RectTransform>()
                               ->centerOnScreen();
    ScriptedInput::PointerDown(launch);
    Frame();
    ScriptedInput::PointerUp();
    Frame();
    car = GameObject::Find("Car");
  }

  // One road stroke from the end of the road on, as the road pen leaves it.
  void LayStroke() {
    std::vector<Vector2> points;
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    for (float x = roadEnd; x <= roadEnd + kStrokeLength + 1e-3f; x += kPointGap) {
      points.push_back({x, kRoadY});
      const int k = static_cast<int>(vertices.size());
      vertices.push_back({x, kRoadY - 0.1f, 0.0f});
      vertices.push_back({x, kRoadY + 0.1f, 0.0f});
      if (k > 0) triangles.insert(triangles.end(), {k - 2, k - 1, k + 1, k - 2, k + 1, k});
    }
    GameObject* road = GameObject::Create("Trail");
    road->tag = "trail";
    road->AddComponent<EdgeCollider2D>()->SetPoints(points);
    auto mesh = Mesh::Create("Trail");
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(std::move(triangles));
    road->AddComponent<MeshFilter>()->SetMesh(mesh);
    static const auto ink = Material::Create("Road", Color(0.19f, 0.18f, 0.25f));
    road->AddComponent<MeshRenderer>()->SetSharedMaterial(ink);
    roadEnd += kStrokeLength;
    ++strokes;
  }

  // What the player does each frame: keep road ahead, and (the bench's
  // stand-in for steering) set every new piece where the road meets it.
  void Play() {
    if (!car) return;
    while (roadEnd < car->transform()->position().x + kRoadAhead) LayStroke();
    for (const char* tag : {"Pipe", "Pipeblank"})
      for (GameObject* piece : GameObject::FindGameObjectsWithTag(tag)) {
        if (piece->transform()->parent() || Placed(piece)) continue;
        placed.emplace_back(piece);
        for (const auto& p : game::EndlessPieces::All())
          if (p.piece.name == piece->name) {
            Vector3 at = piece->transform()->position();
            at.y = kRoadY - p.road;
            piece->transform()->SetPosition(at);
          }
      }
  }

  bool Placed(const GameObject* piece) {
    std::erase_if(placed, [](const Ref<GameObject>& r) { return !r; });
    for (const auto& r : placed)
      if (r.get() == piece) return true;
    return false;
  }

  void PlayFor(double seconds) {
    // Bounded in frames too: a run that ended holds game time still.
    const double until = Time::timeAsDouble() + seconds;
    for (long f = 0; Time::timeAsDouble() < until && f < static_cast<long>(seconds / kFrame) + 60;
         ++f) {
      Play();
      Frame();
    }
  }
};

Run& FiveMinutesIn() {
  static Run* run = [] {
    auto* r = new Run();
    const auto t0 = std::chrono::steady_clock::now();
    const double g0 = Time::timeAsDouble();
    r->PlayFor(kRunSeconds);
    r->wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    r->gameSeconds = Time::timeAsDouble() - g0;
    return r;
  }();
  return *run;
}

void BM_EndlessFrameFiveMinutesIn(benchmark::State& state) {
  Run& run = FiveMinutesIn();
  for (auto _ : state) {
    run.Play();
    run.Frame();
  }
  const float x = run.car ? run.car->transform()->position().x : 0.0f;
  state.counters["car_x"] = x;
  state.counters["road_strokes"] = run.strokes;
  state.counters["pieces"] =
      static_cast<double>(GameObject::FindGameObjectsWithTag("Pipe").size() +
                          GameObject::FindGameObjectsWithTag("Pipeblank").size());
  // Five minutes of game played in this many seconds of wall time.
  state.counters["run_wall_s"] = run.wallSeconds;
  state.counters["x_realtime"] = run.wallSeconds > 0 ? run.gameSeconds / run.wallSeconds : 0.0;
  const bool over = game::GameOverShared::g && game::GameOverShared::g->isGameOver;
  state.SetLabel(over ? "the run ended" : "still running");
}

BENCHMARK(BM_EndlessFrameFiveMinutesIn)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
