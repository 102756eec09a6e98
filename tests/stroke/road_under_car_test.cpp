// The car on a road that is still being drawn: the endless run's own car,
// two strokes on two wheels held by their wheel joints, drives off the pad
// at speed onto a road the pen lays a point a frame just ahead of it, and
// along it across every join of the collider's pieces while they grow. It
// must stay on the road's top all the way, whatever the road does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "base/run_end.h"
#include "base/shared_values.h"
#include "common/workshop_scene_world.h"
#include "driving/click_script.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/edge_collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "stroke/trail_tile.h"

namespace {

using platform::GameObject;
using platform::ScriptedInput;
using platform::Vector2;

// The pad's top and its far end, where the drawn road takes over.
constexpr float kPadTop = -2.5f;
constexpr float kPadEnd = 40.0f;

struct RoadCase {
  const char* name;
  // The road's centre height against the distance past where it starts.
  float (*height)(float along);
  // The car's speed as the pen goes down, units a second: no pen draws
  // while a pedal is held, so from there on the car rolls on its own.
  float speed;
  // A bending road keeps many points, so its collider grows in several
  // pieces; a straight one is cleaned down to a few long edges.
  bool bends;
};

float Flat(float) {
  return 0.0f;
}
float Rising(float s) {
  return 0.1f * s;
}
float Falling(float s) {
  return -0.22f * s;
}
float Wavy(float s) {
  return 1.6f * std::sin(s / 5.0f);
}
// Up a rise, over its crest and down the other side.
float Hill(float s) {
  return s < 25.0f ? 0.12f * s : 3.0f - 0.2f * (s - 25.0f);
}

class RoadUnderCarTest : public testing_support::WorkshopSceneWorld,
                         public testing::WithParamInterface<RoadCase> {
 protected:
  static constexpr float kRoadLength = 60.0f;

  void SetUp() override {
    WorkshopSceneWorld::SetUp();
    // The road alone: nothing comes ahead of the car to meet it.
    GameObject::Find("Border/Spawner")->SetActive(false);
    ClearPieces();
    Step();
  }
  // The pieces the scene has laid ahead, gone.
  static void ClearPieces() {
    for (const char* tag : {"Pipe", "Pipeblank"})
      for (GameObject* piece : GameObject::FindGameObjectsWithTag(tag))
        if (!piece->transform()->parent()) platform::Destroy(piece);
  }

  // A floor stroke and a roof stroke on two wheels under the floor's ends,
  // launched on the pad with the gas held.
  game::ClickScript* LaunchCar() {
    std::vector<Vector2> floor;
    for (int i = 0; i <= 16; ++i) floor.push_back({-2.0f + 0.25f * static_cast<float>(i), -0.6f});
    StrokeThrough(floor);
    StrokeThrough({{-1.5f, 0.3f}, {-0.5f, 0.4f}, {0.5f, 0.4f}, {1.5f, 0.3f}});
    DropWheelAt({-1.6f, -1.3f});
    DropWheelAt({1.6f, -1.3f});
    Click("Canvas/TwoCanvas/pl/Launch");
    auto* gas = GameObject::Find("Canvas/ps/Gas")->GetComponent<game::ClickScript>();
    gas->Down();
    return gas;
  }

  static GameObject* Car() { return GameObject::Find("Car"); }
  static std::vector<platform::Rigidbody2D*> Bodies() {
    std::vector<platform::Rigidbody2D*> out{Car()->GetComponent<platform::Rigidbody2D>()};
    for (GameObject* w : GameObject::FindGameObjectsWithTag("Player"))
      if (auto* rb = w->GetComponent<platform::Rigidbody2D>()) out.push_back(rb);
    return out;
  }
  static std::vector<GameObject*> Wheels() {
    std::vector<GameObject*> out;
    for (GameObject* w : GameObject::FindGameObjectsWithTag("Player"))
      if (w->GetComponent<platform::CircleCollider2D>()) out.push_back(w);
    return out;
  }
};

TEST_P(RoadUnderCarTest, TheCarStaysOnTheRoadBeingDrawnAheadOfIt) {
  const RoadCase& road = GetParam();
  game::ClickScript* gas = LaunchCar();
  ASSERT_EQ(Wheels().size(), 2u);

  // The road's centre line: its top meets the pad's top just past its end,
  // where the pen is clear of the pad.
  const float half = game::TrailTileShared::width * 0.5f;
  const float from = kPadEnd + 1.0f;
  auto centre = [&](float x) {
    return kPadTop - half + road.height(std::clamp(x - from, 0.0f, kRoadLength));
  };
  const float to = from + kRoadLength;

  // The pen outpaces the car (24 units a second), up to 13 units ahead of it.
  constexpr float kPace = 0.4f;
  bool rolling = false, down = false;
  float pen = from;
  float lowest = 1e9f;  // the least clearance of a wheel over the road's top, in radii
  std::string where;
  int frames = 0, mostPieces = 0;
  platform::EdgeCollider2D* edge = nullptr;
  for (; frames < 3000; ++frames) {
    const float carX = Car()->transform()->position().x;
    if (carX > to - 4.0f) break;
    if (game::GameOverShared::g && game::GameOverShared::g->isGameOver) break;
    if (!rolling && carX > from - 14.0f) {
      // The gas let go, as a player does to draw.
      gas->Up();
      for (platform::Rigidbody2D* rb : Bodies()) rb->SetVelocity({road.speed, 0.0f});
      rolling = true;
    } else if (rolling && !down) {
      ScriptedInput::PointerDown(Screen({pen, centre(pen)}));
      down = true;
    } else if (down && pen < to) {
      pen = std::min({pen + kPace, carX + 13.0f, to});
      ScriptedInput::PointerMove(Screen({pen, centre(pen)}));
    }
    ClearPieces();
    Step();
    if (!edge) {
      for (GameObject* t : GameObject::FindGameObjectsWithTag("trail"))
        if (auto* e = t->GetComponent<platform::EdgeCollider2D>()) edge = e;
    }
    if (edge) mostPieces = std::max(mostPieces, edge->shapeCount());
    for (GameObject* w : Wheels()) {
      const platform::Vector3 at = w->transform()->position();
      if (at.x < from + 0.5f || at.x > pen) continue;
      const platform::Vector3 scale = w->transform()->lossyScale();
      const float r = w->GetComponent<platform::CircleCollider2D>()->radius() *
                      std::max(std::abs(scale.x), std::abs(scale.y));
      const float clear = (at.y - r - (centre(at.x) + half)) / r;
      if (clear < lowest) {
        lowest = clear;
        where = "x " + std::to_string(at.x) + ", frame " + std::to_string(frames);
      }
    }
  }
  ASSERT_TRUE(edge) << "the pen laid a road; " << frames << " frames, car at "
                    << Car()->transform()->position().x;
  EXPECT_GT(mostPieces, road.bends ? 2 : 1) << "the road was in pieces while the car drove it";
  EXPECT_GT(Car()->transform()->position().x, to - 4.0f)
      << "the car drove the road to its end in " << frames << " frames"
      << (game::GameOverShared::g && game::GameOverShared::g->isGameOver ? ", the run over" : "")
      << "; the car at height " << Car()->transform()->position().y << ", moving "
      << Car()->GetComponent<platform::Rigidbody2D>()->velocity().x;
  // Landing hard off a crest a wheel presses into the road a little (the
  // solver's contacts are soft) and is pushed back out; its centre never
  // gets near the road's top, past which it would go through.
  EXPECT_GT(lowest, -0.5f) << "deepest, in wheel radii, at " << where;
}

INSTANTIATE_TEST_SUITE_P(Roads, RoadUnderCarTest,
                         testing::Values(RoadCase{"Flat", &Flat, 10.0f, false},
                                         RoadCase{"FlatFast", &Flat, 20.0f, false},
                                         RoadCase{"Rising", &Rising, 16.0f, false},
                                         RoadCase{"Falling", &Falling, 10.0f, false},
                                         RoadCase{"FallingFast", &Falling, 16.0f, false},
                                         RoadCase{"Wavy", &Wavy, 12.0f, true},
                                         RoadCase{"WavyFast", &Wavy, 18.0f, true},
                                         RoadCase{"Hill", &Hill, 16.0f, true}),
                         [](const testing::TestParamInfo<RoadCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
