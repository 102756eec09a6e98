// Strokes no player means to draw, drawn through each play scene as a
// player's pointer draws them: first as the car's body, then as roads while
// the car runs, then driven on with the gas held. Whatever the stroke, the
// game neither aborts nor lets any object's pose stop being a number, and no
// stroke reaches farther than its pen could have been moved.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "base/names.h"
#include "base/shared_values.h"
#include "common/workshop_scene_world.h"
#include "platform/core/debug.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/physics/collider2d.h"
#include "platform/render/camera.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_filter.h"
#include "scenes/designed_levels_scene.h"
#include "scenes/generated_levels_scene.h"
#include "scenes/workshop_scene.h"
#include "stroke/draw.h"
#include "workshop/massive.h"

namespace {

using platform::GameObject;
using platform::ScriptedInput;
using platform::Vector2;

// A stroke in screen pixels, as the pointer gives it.
struct Stroke {
  const char* name;
  std::vector<Vector2> points;
};

std::vector<Stroke> DegenerateStrokes(Vector2 at, float pixelsPerUnit) {
  std::vector<Stroke> out;
  out.push_back({"a press without movement", {at}});
  out.push_back({"zero-length moves", std::vector<Vector2>(12, at)});
  Stroke back{"back and forth on one spot", {}};
  for (int i = 0; i < 200; ++i) back.points.push_back(at + Vector2{(i % 2) * 6.0f, 0.0f});
  out.push_back(back);
  Stroke loop{"a loop", {}}, spiral{"a spiral", {}};
  for (int i = 0; i <= 64; ++i) {
    const float a = static_cast<float>(i) * 6.2831853f / 64.0f;
    loop.points.push_back(at + pixelsPerUnit * Vector2{std::cos(a), std::sin(a)});
  }
  for (int i = 0; i <= 400; ++i) {
    const float a = static_cast<float>(i) * 0.12f, r = static_cast<float>(i) * 0.004f;
    spiral.points.push_back(at + pixelsPerUnit * r * Vector2{std::cos(a), std::sin(a)});
  }
  out.push_back(loop);
  out.push_back(spiral);
  Stroke pixel{"thousands of points on one pixel", {}};
  for (int i = 0; i < 3000; ++i)
    pixel.points.push_back(at + Vector2{0.3f * (i % 3), 0.3f * ((i / 3) % 3)});
  out.push_back(pixel);
  constexpr float kMax = std::numeric_limits<float>::max();
  constexpr float kInf = std::numeric_limits<float>::infinity();
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  out.push_back({"huge coordinates",
                 {at,
                  {1e10f, at.y},
                  {1e10f, 1e10f},
                  {-kMax, kMax},
                  {kMax, -kMax},
                  {kInf, kInf},
                  {at.x, kNaN},
                  at}});
  out.push_back({"pressed at infinity", {{kInf, -kInf}, at, {-kInf, at.y}, at}});
  for (const float far : {1e7f, 1e9f, 1e12f, 1e20f}) {
    Stroke there{"drawn far off the screen", {}};
    for (int i = 0; i <= 40; ++i)
      there.points.push_back(Vector2{far, far} +
                             pixelsPerUnit * 0.1f *
                                 Vector2{static_cast<float>(i), static_cast<float>(i % 2)});
    out.push_back(there);
  }
  Stroke across{"a stroke across the whole level", {}};
  for (int i = 0; i <= 400; ++i)
    across.points.push_back({at.x + pixelsPerUnit * (static_cast<float>(i) - 200.0f), at.y});
  out.push_back(across);
  return out;
}

// A play scene, where its car stands (a body along it, two wheels under),
// and where its road ahead goes.
struct PlayCase {
  const char* name;
  void (*build)();
  int index;
  std::vector<Vector2> body;
  std::vector<Vector2> wheels;
  Vector2 ahead;
};

void PrintTo(const PlayCase& play, std::ostream* os) {
  *os << play.name;
}

class DegenerateStrokesTest : public testing_support::WorkshopSceneWorld,
                              public testing::WithParamInterface<PlayCase> {
 protected:
  void LoadPlayScene() override { LoadScene(GetParam().build, GetParam().index); }
  void Draw(const Stroke& s) {
    for (std::size_t i = 0; i < s.points.size(); ++i) {
      if (i == 0) {
        ScriptedInput::PointerDown(s.points[i]);
      } else {
        ScriptedInput::PointerMove(s.points[i]);
      }
      Step();
    }
    ScriptedInput::PointerUp();
    Step();
  }
  // The name of the first object whose pose is not a finite number, or "".
  static std::string FirstNonFinite() {
    for (GameObject* root : platform::SceneManager::GetActiveScene().GetRootGameObjects()) {
      for (platform::Transform* t : root->GetComponentsInChildren<platform::Transform>(true)) {
        const platform::Vector3 p = t->position();
        const platform::Quaternion q = t->rotation();
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z) ||
            !std::isfinite(q.z) || !std::isfinite(q.w))
          return t->gameObject()->name;
      }
    }
    return "";
  }
  // How far the strokes that `s` makes reach (as drawn) from where it pressed: a pen
  // only ever follows the pointer by short moves, so a stroke reaching
  // farther than all its moves together jumped where nobody drew.
  float FarthestReachOf(const Stroke& s) {
    std::vector<GameObject*> before = GameObject::FindGameObjectsWithTag(game::Tags::kTrail);
    Draw(s);
    const Vector2 press(
        platform::Camera::main()->ScreenToWorldPoint({s.points[0].x, s.points[0].y, 0}));
    float farthest = 0.0f;
    for (GameObject* t : GameObject::FindGameObjectsWithTag(game::Tags::kTrail)) {
      if (std::find(before.begin(), before.end(), t) != before.end()) continue;
      const auto* filter = t->GetComponent<platform::MeshFilter>();
      if (!filter || !filter->mesh()) continue;
      const platform::Mesh& mesh = *filter->mesh();
      for (int i : mesh.triangles())
        farthest = std::max(
            farthest, (Vector2(mesh.vertices()[static_cast<std::size_t>(i)]) - press).magnitude());
    }
    return farthest;
  }
  // Both pens of a play scene, whichever of them drew.
  static float MostADrawCanReach(const Stroke& s) {
    int step = 0;
    const auto* workshop = platform::Camera::main()->gameObject()->GetComponent<game::Massive>();
    for (GameObject* pen : {workshop->Switch.get(), workshop->Switch_Edge.get()})
      if (auto* draw = pen ? pen->GetComponent<game::Draw>() : nullptr)
        step = std::max(step, draw->maxDeltaPosition);
    EXPECT_GT(step, 0) << "no pen found";
    return static_cast<float>(s.points.size()) * static_cast<float>(step) + 1.0f;
  }
  float PixelsPerUnit() const { return Screen({1, 0}).x - Screen({0, 0}).x; }
};

TEST_P(DegenerateStrokesTest, DrawnAsCarAndRoadThenDrivenNothingAbortsOrStopsBeingANumber) {
  const PlayCase& play = GetParam();
  // As the car's body, each stroke where the car stands, then a plain one
  // and two wheels so that the car can go.
  for (const Stroke& s : DegenerateStrokes(Screen(play.body[1]), PixelsPerUnit())) {
    EXPECT_LE(FarthestReachOf(s), MostADrawCanReach(s)) << "car stroke: " << s.name;
    ASSERT_EQ(FirstNonFinite(), "") << "car stroke: " << s.name;
  }
  StrokeThrough(play.body);
  for (Vector2 w : play.wheels) DropWheelAt(w);
  Click("Canvas/TwoCanvas/pl/Launch");
  ASSERT_TRUE(game::MassiveShared::play) << "the car was launched";
  Steps(30);
  // As roads while it runs, ahead of the car.
  for (const Stroke& s : DegenerateStrokes(Screen(play.ahead), PixelsPerUnit())) {
    EXPECT_LE(FarthestReachOf(s), MostADrawCanReach(s)) << "road stroke: " << s.name;
    ASSERT_EQ(FirstNonFinite(), "") << "road stroke: " << s.name;
  }
  ScriptedInput::PointerDown(At("Canvas/ps/Gas"));
  for (int i = 0; i < 240; ++i) {
    Step();
    ASSERT_EQ(FirstNonFinite(), "") << "driving, frame " << i;
  }
  ScriptedInput::PointerUp();
  Step();
}

const std::vector<Vector2> kPadBody{{-1.5f, -0.6f}, {-0.5f, -0.6f}, {0.5f, -0.6f}, {1.5f, -0.6f}};
const std::vector<Vector2> kPadWheels{{-1.6f, -1.3f}, {1.6f, -1.3f}};

INSTANTIATE_TEST_SUITE_P(
    Scenes, DegenerateStrokesTest,
    testing::Values(
        PlayCase{"designed_levels",
                 &game::BuildDesignedLevelsScene,
                 3,
                 {{-6.0f, -0.6f}, {-5.0f, -0.6f}, {-4.0f, -0.6f}, {-3.0f, -0.6f}},
                 {{-5.8f, -1.0f}, {-3.2f, -1.0f}},
                 {1.0f, -1.0f}},
        PlayCase{"generated_maps",
                 &game::BuildGeneratedLevelsScene,
                 4,
                 kPadBody,
                 kPadWheels,
                 {5.0f, -1.5f}},
        PlayCase{"endless_run", &game::BuildWorkshopScene, 5, kPadBody, kPadWheels, {5.0f, -1.0f}}),
    [](const testing::TestParamInfo<PlayCase>& info) { return std::string(info.param.name); });

}  // namespace
