// Camera conversions, which camera is the main one, its velocity, and the
// visibility calls (on the null back-end: no pixels needed).
#include "platform/render/camera.h"

#include <gtest/gtest.h>

#include "platform/render/render_fixture.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture2d.h"

namespace {

using namespace platform;

class CameraTest : public testing_support::RenderWorld {};

TEST_F(CameraTest, ScreenAndWorldPointsRoundTrip) {
  struct Case {
    int w, h;
    float size;
    Vector3 at;
    float turn;
  };
  const Case cases[] = {{1920, 1080, 5, {0, 0, -10}, 0},
                        {1440, 1080, 38, {3.5f, -2, -10}, 0},
                        {2340, 1080, 45, {-100, 40, -10}, 0},
                        {800, 600, 5, {1, 1, -10}, 30}};
  for (const Case& c : cases) {
    Screen::SetSize(c.w, c.h);
    Camera* cam = MakeCamera(c.size, Color::white(), c.at);
    cam->transform()->SetEulerAngles({0, 0, c.turn});
    // The camera's centre is the screen's centre; the top edge is size units up.
    const Vector3 centre = cam->WorldToScreenPoint({c.at.x, c.at.y, 0});
    EXPECT_NEAR(centre.x, c.w / 2.0f, 1e-3f);
    EXPECT_NEAR(centre.y, c.h / 2.0f, 1e-3f);
    EXPECT_NEAR(centre.z, 10.0f, 1e-4f);
    if (c.turn == 0) {
      const Vector2 topRight =
          cam->ScreenToWorldPoint(Vector2(static_cast<float>(c.w), static_cast<float>(c.h)));
      EXPECT_NEAR(topRight.y, c.at.y + c.size, 1e-3f);
      EXPECT_NEAR(topRight.x, c.at.x + c.size * c.w / c.h, 1e-3f);
    }
    for (Vector3 p : {Vector3(0, 0, 0), Vector3(2.25f, -1.5f, 3), Vector3(-7, 4, 0)}) {
      const Vector3 s = cam->WorldToScreenPoint(p);
      const Vector3 back = cam->ScreenToWorldPoint(s);
      EXPECT_NEAR(back.x, p.x, 1e-3f) << c.w << "x" << c.h << " size " << c.size;
      EXPECT_NEAR(back.y, p.y, 1e-3f);
      EXPECT_NEAR(back.z, p.z, 1e-3f);
    }
    Destroy(cam->gameObject());
    Step();
  }
}

TEST_F(CameraTest, TurnedCameraTurnsTheWorldTheOtherWay) {
  Screen::SetSize(200, 200);
  Camera* cam = MakeCamera(10.0f);  // 10 pixels per unit
  cam->transform()->SetEulerAngles({0, 0, 90});
  // The camera's "up" now points to world -x: a point at world (0, 5) shows on the right.
  const Vector3 s = cam->WorldToScreenPoint({0, 5, 0});
  EXPECT_NEAR(s.x, 150.0f, 1e-3f);
  EXPECT_NEAR(s.y, 100.0f, 1e-3f);
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
  EXPECT_EQ(Camera::main(), nullptr);
  GameObject* other = GameObject::Create("Other");
  other->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), nullptr) << "an untagged camera is not the main one";
  Camera* first = MakeCamera(5);
  Camera* second = MakeCamera(5);
  EXPECT_EQ(Camera::main(), first);
  first->SetEnabled(false);
  EXPECT_EQ(Camera::main(), second);
  first->SetEnabled(true);
  first->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::main(), second);
  Destroy(second->gameObject());
  EXPECT_EQ(Camera::main(), nullptr) << "a camera marked for destruction is not used";
  Step();
  first->gameObject()->SetActive(true);
  EXPECT_EQ(Camera::main(), first);
}

TEST_F(CameraTest, VelocityIsTheMovementOfTheLastFrame) {
  UseNullRenderer();
  Camera* cam = MakeCamera(5);
  Step(0.25);
  EXPECT_EQ(cam->velocity(), Vector3::zero()) << "no earlier frame to compare with";
  cam->transform()->SetPosition({3, -1, -10});
  Step(0.25);
  EXPECT_NEAR(cam->velocity().x, 12.0f, 1e-3f);
  EXPECT_NEAR(cam->velocity().y, -4.0f, 1e-3f);
  Step(0.25);
  EXPECT_EQ(cam->velocity(), Vector3::zero());
}

// Counts the visibility calls; starts switched off, as a saw out of view does.
class Watcher : public Behaviour {
 public:
  int visible = 0;
  int invisible = 0;
  void OnBecameVisible() override { ++visible; }
  void OnBecameInvisible() override { ++invisible; }
};

TEST_F(CameraTest, RenderersEnteringAndLeavingTheViewAreTold) {
  UseNullRenderer();
  Screen::SetSize(200, 100);  // size 5: x from -10 to 10
  MakeCamera(5);
  auto tex = Texture2D::Create(100, 100);
  GameObject* go = GameObject::Create("Saw");
  auto* r = go->AddComponent<SpriteRenderer>();
  r->sprite = Sprite::Create(tex, 100.0f);  // one unit across
  auto* w = go->AddComponent<Watcher>();
  w->SetEnabled(false);

  Step();
  EXPECT_EQ(w->visible, 1) << "switched-off behaviours hear it too";
  EXPECT_TRUE(r->isVisible());
  Step();
  EXPECT_EQ(w->visible, 1) << "told once, not every frame";

  go->transform()->SetPosition({10.4f, 0, 0});  // still overlaps the edge
  Step();
  EXPECT_EQ(w->invisible, 0);
  go->transform()->SetPosition({10.6f, 0, 0});
  Step();
  EXPECT_EQ(w->invisible, 1);
  EXPECT_FALSE(r->isVisible());

  go->transform()->SetPosition({0, 0, 0});
  Step();
  EXPECT_EQ(w->visible, 2);
  r->SetEnabled(false);  // a renderer switched off is no longer seen
  Step();
  EXPECT_EQ(w->invisible, 2);
  r->SetEnabled(true);
  go->transform()->SetPosition({0, 0, -20});  // behind the camera
  Step();
  EXPECT_EQ(w->visible, 2);
}

}  // namespace
