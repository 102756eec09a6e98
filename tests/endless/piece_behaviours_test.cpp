// The small behaviours an endless piece is assembled from: the bar that
// slides up and down, the timed removal, the check for something overhead
// and the texture that scrolls while the camera moves.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "common/world.h"
#include "endless/destroy.h"
#include "endless/dynamic.h"
#include "endless/obstacle.h"
#include "endless/time_destroy.h"
#include "platform/core/scene_check.h"
#include "platform/math/random.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_system.h"
#include "platform/time/time.h"

namespace {

using platform::GameObject;
using platform::Vector2;

// Shared ground for the small behaviours: a world with physics running and a maker of bars. Tests
// set the public fields right after adding a behaviour and before the first Step, so it starts
// with the test's values. Where a table of cases is used, the world is rebuilt for each case,
// because the expected times count from a clock at zero.
class PieceTest : public testing_support::World {
 protected:
  void SetUp() override {
    World::SetUp();
    platform::Physics2D::SetAutoSimulation(true);
  }
  game::Obstacle* Bar(float switchTime) {
    GameObject* go = GameObject::Create("bar");
    // A kinematic body ignores gravity and moves only by its velocity, so the bar's path shows
    // nothing but what the behaviour sets.
    go->AddComponent<platform::Rigidbody2D>()->SetBodyType(platform::RigidbodyType2D::Kinematic);
    go->AddComponent<platform::BoxCollider2D>();
    auto* bar = go->AddComponent<game::Obstacle>();
    bar->switchTime = switchTime;
    return bar;
  }
};

// The times (game seconds) at which a bar's height stopped falling and began
// rising or the other way round, over `seconds`.
std::vector<double> Turns(game::Obstacle& bar, double seconds, const std::function<void()>& step) {
  std::vector<double> turns;
  float last = bar.transform()->position().y;
  int direction = 0;
  while (platform::Time::timeAsDouble() < seconds) {
    step();
    const float y = bar.transform()->position().y;
    // 0 means the height did not change, as in a frame without a physics step. Such frames are
    // passed over and the last direction is kept: heights 0, -0.1, -0.1, -0.2, -0.1 make one turn,
    // at the last value.
    const int d = y < last ? -1 : (y > last ? 1 : 0);
    // The first movement only sets the direction and is not a turn. A turn gets the time of the
    // frame that first shows it, slightly late, which the caller's tolerance allows for.
    if (d != 0 && direction != 0 && d != direction) turns.push_back(platform::Time::timeAsDouble());
    if (d != 0) direction = d;
    last = y;
  }
  return turns;
}

TEST_F(PieceTest, ABarMovesDownFirstAndTurnsEverySwitchTime) {
  struct Case {
    float switchTime;
    std::vector<double> turns;
  };
  for (const Case& c : {Case{2.0f, {2.0, 4.0, 6.0, 8.0}}, Case{0.5f, {0.5, 1.0, 1.5, 2.0}}}) {
    SCOPED_TRACE(c.switchTime);
    // Taken down before it is set up, since the test framework has already set up once and will
    // take down once at the end. This order keeps the calls paired.
    TearDown();
    SetUp();
    game::Obstacle* bar = Bar(c.switchTime);
    Step();
    EXPECT_GE(bar->speed, 0.5f);
    EXPECT_LE(bar->speed, 4.0f);
    auto* body = bar->gameObject()->GetComponent<platform::Rigidbody2D>();
    EXPECT_FLOAT_EQ(body->velocity().y, -bar->speed) << "down first";
    // The extra 0.1 s lets the last turn show and is too short for another one, as the shorter
    // switch time is 0.5 s.
    const std::vector<double> turns = Turns(*bar, c.turns.back() + 0.1, [this] { Step(); });
    ASSERT_EQ(turns.size(), c.turns.size());
    for (std::size_t i = 0; i < turns.size(); ++i)
      EXPECT_NEAR(turns[i], c.turns[i], 0.07) << "turn " << i;
    // Down and up by the same amount: it swings about where it started.
    EXPECT_NEAR(bar->transform()->position().y, 0.0f, bar->speed * 0.15f);
  }
}

TEST_F(PieceTest, EachBarDrawsItsOwnSpeedBetweenHalfAndFour) {
  // A fixed seed gives the same forty speeds on every run, so the check on their spread cannot
  // fail by chance.
  platform::Random::InitState(7);
  std::vector<game::Obstacle*> bars;
  for (int i = 0; i < 40; ++i) bars.push_back(Bar(2.0f));
  Step();
  float lo = 10.0f, hi = 0.0f;
  for (game::Obstacle* b : bars) {
    lo = std::min(lo, b->speed);
    hi = std::max(hi, b->speed);
  }
  EXPECT_GE(lo, 0.5f);
  EXPECT_LE(hi, 4.0f);
  EXPECT_GT(hi - lo, 1.5f) << "the speeds are spread, not one value";
}

TEST_F(PieceTest, ABarWithoutABodyIsReportedAndLeftAlone) {
  // Has to be alive before the bar is added, so that it takes in and counts the report that
  // follows.
  platform::SceneCheck::Tolerate tolerate;
  GameObject::Create("bar")->AddComponent<game::Obstacle>();
  Steps(3);
  // Three frames but one report: the bar does not complain again in each frame.
  EXPECT_EQ(tolerate.count(), 1);
}

TEST_F(PieceTest, TimeDestroyRemovesItsObjectAfterItsTimeOfGameTime) {
  struct Case {
    float time;
    float timeScale;
    double goneBy;  // game seconds
  };
  // The second case runs at half speed and still expects 1.5 game seconds, which are 3 real ones.
  // The third has no time to wait and goes in the first frame.
  for (const Case& c : {Case{1.5f, 1.0f, 1.5}, Case{1.5f, 0.5f, 1.5}, Case{0.0f, 1.0f, 0.0}}) {
    SCOPED_TRACE(testing::Message() << c.time << " at scale " << c.timeScale);
    TearDown();
    SetUp();
    platform::Time::SetTimeScale(c.timeScale);
    GameObject* go = GameObject::Create("boom");
    go->AddComponent<game::Time_destroy>()->time = c.time;
    platform::Ref<GameObject> ref = go;
    double seenAt = -1.0;
    // The extra second is a way out: if the object is never removed, the loop ends and the check
    // below fails instead of hanging.
    while (ref && platform::Time::timeAsDouble() < c.goneBy + 1.0) {
      // Noted before the step, so it ends as the last time the object was known to exist. That is
      // at most a frame of 1/60 s early, within the 0.02 allowed.
      seenAt = platform::Time::timeAsDouble();
      Step();
    }
    EXPECT_FALSE(ref);
    EXPECT_NEAR(seenAt, c.goneBy, 0.02) << "there until its time, gone after";
  }
}

// Something above the new piece removes it; with nothing above only the
// check goes and the piece stays.
TEST_F(PieceTest, APieceCreatedUnderSomethingIsRemoved) {
  GameObject* roof = GameObject::Create("roof");
  roof->transform()->SetPosition({0.0f, 30.0f, 0.0f});
  // Covers x from -1 to 1, so the piece at 0.5 is under it and the one at 5 is not.
  roof->AddComponent<platform::BoxCollider2D>()->SetSize({2.0f, 1.0f});
  const platform::Template piece{"piece", [](GameObject& go) { go.AddComponent<game::Destroy>(); }};
  platform::Ref<GameObject> under = platform::Instantiate(piece, {0.5f, 0.0f, 0.0f}, {});
  platform::Ref<GameObject> clear = platform::Instantiate(piece, {5.0f, 0.0f, 0.0f}, {});
  // Within the roof's width but higher than it, which shows that only what lies above a piece
  // counts.
  platform::Ref<GameObject> above = platform::Instantiate(piece, {0.0f, 32.0f, 0.0f}, {});
  Step();
  EXPECT_FALSE(under);
  ASSERT_TRUE(clear);
  EXPECT_FALSE(clear->GetComponent<game::Destroy>());
  ASSERT_TRUE(above);
  EXPECT_FALSE(above->GetComponent<game::Destroy>());
}

// Adds a moving camera and a textured backdrop to the piece world. Move shifts the camera before
// each frame, the render system measures its speed, and the backdrop's behaviour adds `speed` to
// `pos` in each frame in which that speed is high enough.
class ScrollTest : public PieceTest {
 protected:
  void SetUp() override {
    PieceTest::SetUp();
    // The renderer measures the camera's speed each frame.
    engine->AddSystem(std::make_unique<platform::RenderSystem>(nullptr));
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<platform::Camera>();
    camera = cam->transform();
    GameObject* back = GameObject::Create("backdrop");
    renderer = back->AddComponent<platform::MeshRenderer>();
    shared = platform::Material::Create("backdrop");
    renderer->SetSharedMaterial(shared);
    scroll = back->AddComponent<game::Dynamic>();
    scroll->speed = 0.01f;
  }
  // Frames with the camera moving at `speed` units per second.
  void Move(float speed, int frames) {
    for (int i = 0; i < frames; ++i) {
      camera->SetPosition(camera->position() + platform::Vector3{speed / 60.0f, 0.0f, 0.0f});
      Step();
    }
  }
  // Reads the renderer's own material and not the shared one, so the two can be compared after
  // scrolling.
  Vector2 Offset() { return renderer->material()->mainTextureOffset; }

  platform::Transform* camera = nullptr;
  platform::MeshRenderer* renderer = nullptr;
  std::shared_ptr<platform::Material> shared;
  game::Dynamic* scroll = nullptr;
};

TEST_F(ScrollTest, TheTextureScrollsOnlyWhileTheCameraMovesFasterThanThreeTenths) {
  Move(0.0f, 10);
  Move(0.25f, 10);
  EXPECT_FLOAT_EQ(scroll->pos, 0.0f) << "standing or creeping";
  Move(2.0f, 20);
  // The first moving frame only starts the camera's measure.
  EXPECT_NEAR(scroll->pos, 0.2f, 0.011f);
  const float pos = scroll->pos;
  EXPECT_FLOAT_EQ(Offset().x, -pos);
  EXPECT_FLOAT_EQ(Offset().y, pos);
  EXPECT_EQ(shared->mainTextureOffset, Vector2{}) << "the shared picture stays put";
  Move(0.0f, 10);
  EXPECT_NEAR(scroll->pos, pos, 0.011f) << "stops with the camera";
  // Moving back does not scroll back: `pos` grows here too, by about 0.1 in ten frames.
  Move(-2.0f, 10);
  EXPECT_GT(scroll->pos, pos + 0.05f) << "either way the camera moves";
}

TEST_F(ScrollTest, NothingScrollsWhileScrollingIsNotAllowed) {
  // One switch for the whole class, so it stops a backdrop whose own speed is still set while the
  // camera moves fast enough to scroll it.
  game::Dynamic::on = false;
  Move(2.0f, 20);
  EXPECT_FLOAT_EQ(scroll->pos, 0.0f);
  EXPECT_EQ(Offset(), Vector2{});
}

}  // namespace
