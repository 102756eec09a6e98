// The endless scene and its pieces: every piece can be driven through on a
// well-drawn road, the pieces are told apart at a glance, harder ones come
// with distance, and what rides along with the car stays with it.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/label.h"
#include "base/run_end.h"
#include "common/offscreen.h"
#include "common/run_end_doubles.h"
#include "common/workshop_scene_world.h"
#include "common/world.h"
#include "content/pictures.h"
#include "endless/dynamic.h"
#include "endless/endless_pieces.h"
#include "endless/enemy.h"
#include "endless/enemy_one.h"
#include "endless/explosion_trigger.h"
#include "endless/obstacle.h"
#include "endless/piece_mix.h"
#include "endless/pila.h"
#include "endless/score.h"
#include "endless/spawner_script.h"
#include "levels/coin.h"
#include "levels/idle.h"
#include "platform/audio/audio_source.h"
#include "platform/input/scripted_input.h"
#include "platform/math/quaternion.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/polygon_collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture2d.h"
#include "platform/time/time.h"
#include "platform/ui/rect_transform.h"
#include "stroke/draw.h"
#include "workshop/massive.h"

namespace {

using game::EndlessPieces::Piece;
using platform::GameObject;
using platform::ScriptedInput;
using platform::Vector2;

// Checks the endless run at two depths. The piece tests stand copies of the templates from
// EndlessPieces::All() in a plain world, recognise what a piece holds by its components, and probe
// it with physics queries or read its pictures. The scene tests run the whole workshop scene and
// move the car, drop pieces or launch, then watch the spawner, the remover and the stall
// countdown. Physics and game time have to be running for this, which SetUp sees to for the
// pieces, and RunTime or a launch for the scene.
class EndlessPiecesTest : public testing_support::World {
 protected:
  void SetUp() override {
    World::SetUp();
    game::EndlessPieces::SetUpLayers();
    platform::Physics2D::SetAutoSimulation(true);
    platform::Time::SetTimeScale(1.0f);
  }
  static GameObject* Place(const Piece& p, Vector2 at = {}) {
    return platform::Instantiate(p.piece, {at.x, at.y, 0.0f}, platform::Quaternion::identity());
  }
  template <class T>
  static bool Has(const GameObject& root) {
    // Counts inactive children too and asks the root separately, so a part is found wherever in
    // the piece it sits.
    return !root.GetComponentsInChildren<T>(true).empty() || root.GetComponent<T>();
  }
};

TEST_F(EndlessPiecesTest, TwelvePiecesTaggedByWhetherTheyHoldAHazard) {
  const auto& pieces = game::EndlessPieces::All();
  ASSERT_GE(pieces.size(), 10u);
  std::set<std::string> names;
  for (const Piece& p : pieces) {
    SCOPED_TRACE(p.piece.name);
    names.insert(p.piece.name);
    GameObject* root = Place(p);
    // Any one of these three components makes the piece a hazard; a piece with none of them must
    // carry the blank tag.
    const bool hazard = Has<game::Enemy>(*root) || Has<game::Enemy_ONE>(*root) ||
                        Has<game::ExplosionTrigger>(*root);
    EXPECT_EQ(root->tag, hazard ? "Pipe" : "Pipeblank");
    // The remover meets the piece's own collider, on the solid layer.
    ASSERT_NE(root->GetComponent<platform::Collider2D>(), nullptr);
    EXPECT_FALSE(root->GetComponent<platform::Collider2D>()->isTrigger());
    // The step after Destroy lets the piece go before the next one is placed on the same spot.
    platform::Destroy(root);
    Step();
  }
  EXPECT_EQ(names.size(), pieces.size()) << "every piece has a name of its own";
}

TEST_F(EndlessPiecesTest, EveryKindOfPartIsUsedAndTheMixGrowsHarderWithDistance) {
  std::map<std::string, float> firstAt;
  // Keeps the smallest unlock distance seen for each kind: a kind noted at 40 and then at 90 stays
  // at 40.
  auto note = [&firstAt](const std::string& kind, float at) {
    if (!firstAt.count(kind) || at < firstAt[kind]) firstAt[kind] = at;
  };
  float last = 0.0f;
  for (const Piece& p : game::EndlessPieces::All()) {
    EXPECT_GE(p.unlockAt, last) << "listed easiest first";
    last = p.unlockAt;
    GameObject* root = Place(p);
    // Separate checks, not a chain, because one piece can hold several kinds and then counts for
    // each.
    if (Has<game::Score>(*root)) note("gate", p.unlockAt);
    if (Has<game::Enemy>(*root)) note("cutter", p.unlockAt);
    if (Has<game::Enemy_ONE>(*root)) note("run-ender", p.unlockAt);
    if (Has<game::ExplosionTrigger>(*root)) note("bomb", p.unlockAt);
    if (Has<game::Pila>(*root)) note("saw", p.unlockAt);
    if (Has<game::Obstacle>(*root)) note("moving", p.unlockAt);
    if (Has<game::Dynamic>(*root)) note("scrolling", p.unlockAt);
    platform::Destroy(root);
    Step();
  }
  // Has to come before the comparisons: operator[] on an absent kind would insert 0, and a missing
  // gate would then look like one unlocked from the start.
  for (const char* kind : {"gate", "cutter", "run-ender", "bomb", "saw", "moving", "scrolling"})
    EXPECT_TRUE(firstAt.count(kind)) << kind;
  EXPECT_EQ(firstAt["gate"], 0.0f) << "gates from the start";
  EXPECT_GT(firstAt["bomb"], 0.0f);
  EXPECT_GT(firstAt["run-ender"], firstAt["cutter"]) << "what ends the run comes later";
  EXPECT_GT(firstAt["moving"], firstAt["run-ender"]);
}

// A car up to kCarHeight tall on a road at the piece's road height, across
// the whole piece, meets nothing but the gate, whatever its sliding parts do;
// and it does pass through the gate.
TEST_F(EndlessPiecesTest, EveryPieceIsPassableOnItsRoad) {
  const float half = game::EndlessPieces::kHalfWidth;
  const float tall = game::EndlessPieces::kCarHeight;
  for (const Piece& p : game::EndlessPieces::All()) {
    SCOPED_TRACE(p.piece.name);
    const Vector2 at{0.0f, 10.0f};
    GameObject* root = Place(p, at);
    bool gated = false, coined = false;
    std::string blocked;
    // Sliding parts reverse every 0.75 s; watch them for two turns and more.
    for (int step = 0; step < 200 && blocked.empty(); ++step) {
      Step();
      // The parts move at every step, but the scan runs at every fifth: 40 scans in the 200 steps.
      if (step % 5) continue;
      // Scans a grid of points 0.2 apart, across the whole width and from the road up to the car's
      // height. Heights count from the piece's own road, so y = 0 is the road wherever the piece
      // puts it.
      for (float x = -half; x <= half; x += 0.2f) {
        for (float y = 0.0f; y <= tall; y += 0.2f) {
          const Vector2 q = at + Vector2{x, p.road + y};
          // The mask ~0 takes in every layer, so no part is missed because of the layer it is on.
          // Whatever is neither gate nor coin counts as blocking.
          for (platform::Collider2D* c : platform::Physics2D::OverlapPointAll(q, ~0)) {
            if (c->gameObject()->GetComponent<game::Score>()) {
              gated = true;
              continue;
            }
            if (c->gameObject()->GetComponent<game::Coin>()) {
              coined = true;
              continue;
            }
            // Kept for the failure message. The scan under way still finishes, then the outer loop
            // stops because blocked is no longer empty.
            blocked = c->gameObject()->name + " at " + std::to_string(x) + ", " +
                      std::to_string(p.road + y);
          }
        }
      }
    }
    EXPECT_EQ(blocked, "");
    EXPECT_TRUE(gated) << "the road runs through the gate";
    EXPECT_TRUE(coined) << "and the car through the coin";
    platform::Destroy(root);
    Step();
  }
}

TEST_F(EndlessPiecesTest, ABombBlowsNoPartOfItsOwnPieceAndSpikesDoNotEndTheRunOnTheirOwn) {
  auto* over = GameObject::Create("Game_over")->AddComponent<testing_support::CountingGameOver>();
  // Stacking the pieces is stricter than trying them singly: bombs and spikes also overlap the
  // parts of other pieces.
  for (const Piece& p : game::EndlessPieces::All()) Place(p, {0.0f, 0.0f});  // all on one spot
  Steps(120);
  EXPECT_EQ(over->ends, 0);
  EXPECT_EQ(GameObject::Find("Explosion"), nullptr) << "no bomb went off";
  for (auto* body : platform::FindObjectsOfType<platform::Rigidbody2D>())
    EXPECT_EQ(body->bodyType(), platform::RigidbodyType2D::Kinematic)
        << body->gameObject()->path() << " was blown loose";
}

// The gate, the cutter and the run-ender are told apart by colour: green,
// steel grey, red.
TEST_F(EndlessPiecesTest, GatesCuttersAndRunEndersLookNothingAlike) {
  struct Look {
    const char* picture;
    int r, g, b;
  };
  auto average = [](const char* name) {
    auto s = game::Pictures::Get(name);
    EXPECT_TRUE(s) << name;
    double r = 0, g = 0, b = 0, n = 0;
    // The picture may be one part of a larger texture, so pixels are read from the rect's own
    // corner.
    const auto& rect = s->rect();
    for (int y = 0; y < static_cast<int>(rect.height); ++y)
      for (int x = 0; x < static_cast<int>(rect.width); ++x) {
        const auto c =
            s->texture()->GetPixel32(static_cast<int>(rect.x) + x, static_cast<int>(rect.y) + y);
        // Mostly transparent pixels are left out, or an empty margin would pull the average away
        // from the colour a player sees.
        if (c.a < 128) continue;
        r += c.r, g += c.g, b += c.b, ++n;
      }
    return Look{name, static_cast<int>(r / n), static_cast<int>(g / n), static_cast<int>(b / n)};
  };
  const Look gate = average("gate"), cutter = average("saw"), ender = average("spikes");
  EXPECT_GT(gate.g, gate.r + 40);
  EXPECT_GT(gate.g, gate.b + 40);
  EXPECT_GT(ender.r, ender.g + 80);
  EXPECT_GT(ender.r, ender.b + 80);
  // Grey means that the channels lie close together: 120, 130, 140 differ by 20 and pass, while
  // 100, 120, 140 differ by 40 and fail.
  EXPECT_LT(std::max({cutter.r, cutter.g, cutter.b}) - std::min({cutter.r, cutter.g, cutter.b}), 30)
      << "steel";

  // And the pieces show them: each part wears its own picture.
  std::map<std::string, std::set<std::string>> worn;
  for (const Piece& p : game::EndlessPieces::All()) {
    GameObject* root = Place(p);
    for (auto* sr : root->GetComponentsInChildren<platform::SpriteRenderer>(true)) {
      const GameObject* go = sr->gameObject();
      // The run-ender component is looked for on the parent of the object with the picture, the
      // cutter's on that object itself. A piece's root has no parent to read here, so pictures
      // belong on its children.
      const GameObject* part = go->transform()->parent()->gameObject();
      if (go->GetComponent<game::Enemy>()) worn["cutter"].insert(sr->sprite->name);
      if (part->GetComponent<game::Enemy_ONE>()) worn["run-ender"].insert(sr->sprite->name);
      if (go->name == "GateBadge") worn["gate"].insert(sr->sprite->name);
    }
    platform::Destroy(root);
    Step();
  }
  // Comparing whole sets checks two things: the part occurs in some piece, and it wears no second
  // picture.
  EXPECT_EQ(worn["gate"], std::set<std::string>{"gate"});
  EXPECT_EQ(worn["cutter"], std::set<std::string>{"saw"});
  EXPECT_EQ(worn["run-ender"], std::set<std::string>{"spikes"});
}

class EndlessSceneTest : public testing_support::WorkshopSceneWorld {
 protected:
  static GameObject* Car() { return GameObject::Find("Car"); }
  // Game time and physics running, as after a launch.
  static void RunTime() {
    game::Massive::time = true;
    platform::Time::SetTimeScale(1.0f);
    platform::Physics2D::SetAutoSimulation(true);
  }
  static float X(const std::string& path) {
    return GameObject::Find(path)->transform()->position().x;
  }
  void LaunchStuckCar() {
    std::vector<Vector2> floor;
    for (int i = 0; i <= 20; ++i) floor.push_back({-2.5f + 0.25f * static_cast<float>(i), -0.8f});
    StrokeThrough(floor);
    StrokeThrough({{-2.0f, 0.5f}, {-1.0f, 0.5f}, {0.0f, 0.5f}});
    // On the roof: the wheels turn in the air.
    DropWheelAt({-1.5f, 1.4f});
    DropWheelAt({1.5f, 1.4f});
    Click("Canvas/TwoCanvas/pl/Launch");
  }
  // A body stroke on two wheels under it, launched on the pad.
  void LaunchPlainCar() {
    std::vector<Vector2> floor;
    for (int i = 0; i <= 16; ++i) floor.push_back({-2.0f + 0.25f * static_cast<float>(i), -0.6f});
    StrokeThrough(floor);
    StrokeThrough({{-1.5f, 0.3f}, {-0.5f, 0.4f}, {0.5f, 0.4f}, {1.5f, 0.3f}});
    DropWheelAt({-1.6f, -1.3f});
    DropWheelAt({1.6f, -1.3f});
    Click("Canvas/TwoCanvas/pl/Launch");
    ASSERT_TRUE(game::Massive::play);
  }
  static std::vector<platform::Collider2D*> CarStrokes() {
    std::vector<platform::Collider2D*> out;
    for (auto* c : Car()->GetComponentsInChildren<platform::PolygonCollider2D>())
      if (game::Enemy::IsCarStroke(c)) out.push_back(c);
    return out;
  }
  static std::vector<GameObject*> Pieces() {
    std::vector<GameObject*> all = GameObject::FindGameObjectsWithTag("Pipeblank");
    for (GameObject* p : GameObject::FindGameObjectsWithTag("Pipe")) all.push_back(p);
    return all;
  }
  // The engine hum of a pedal can be heard.
  static bool Heard(const std::string& pedal) {
    auto* hum = GameObject::Find(pedal)->GetComponent<platform::AudioSource>();
    return hum->isPlaying() && !hum->mute() && hum->volume() > 0.0f;
  }
  static bool Over() { return game::GameOverShared::g && game::GameOverShared::g->isGameOver; }
};

TEST_F(EndlessSceneTest, TheSpawnerRidesAheadOfTheCarTheRemoverBehindTheCatcherBelow) {
  auto* spawner = GameObject::Find("Border/Spawner")->GetComponent<game::SpawnerScript>();
  ASSERT_NE(spawner, nullptr);
  EXPECT_NE(GameObject::Find("Border")->GetComponent<platform::Rigidbody2D>(), nullptr);
  const float car = Car()->transform()->position().x;
  EXPECT_GT(X("Border/Spawner") - car, 20.0f);
  EXPECT_LT(X("Border/Remover") - car, -20.0f);
  EXPECT_LT(GameObject::Find("Border/RunEnd")->transform()->position().y, -30.0f);
  // From the start only the plain gates come; the first is already there.
  for (const auto& t : spawner->SpawnObjects) EXPECT_EQ(t.name.rfind("Gate", 0), 0u) << t.name;
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Pipeblank").size(), 1u);

  // The car carried far along: the follower catches up at once.
  Car()->transform()->SetPosition(Car()->transform()->position() + platform::Vector3{150, 0, 0});
  // Time starts after the move, so the follower meets the whole gap of 150 at once and has three
  // steps to close it.
  RunTime();
  Steps(3);
  EXPECT_NEAR(X("Border"), Car()->transform()->position().x, 0.5f);
  EXPECT_GT(X("Border/Spawner") - Car()->transform()->position().x, 20.0f);
  // Far enough for every piece but the last ones.
  std::set<std::string> offered;
  for (const auto& t : spawner->SpawnObjects) offered.insert(t.name);
  // The unlock distances have to keep 150 between them: SpikeFloor and SawLift at or below it,
  // SpikeLift beyond.
  EXPECT_TRUE(offered.count("SpikeFloor") && offered.count("SawLift"));
  EXPECT_FALSE(offered.count("SpikeLift"));
  auto* mix = GameObject::Find("Border/Spawner")->GetComponent<game::PieceMix>();
  EXPECT_NEAR(mix->distance, 150.0f, 1.0f);
  // Driving back changes nothing: what was offered stays.
  Car()->transform()->SetPosition(Car()->transform()->position() - platform::Vector3{140, 0, 0});
  Steps(3);
  EXPECT_EQ(spawner->SpawnObjects.size(), offered.size());
}

TEST_F(EndlessSceneTest, PassedPiecesAreRemovedWithoutEndingTheRun) {
  RunTime();
  // Pieces with spikes and a bomb dropped right on the remover.
  const float at = X("Border/Remover");
  // A Ref turns false once its object is destroyed, so it can be asked after the steps, where a
  // plain pointer would dangle.
  std::vector<platform::Ref<GameObject>> dropped;
  for (const Piece& p : game::EndlessPieces::All())
    if (p.piece.name == "SpikeJaws" || p.piece.name == "BombFloor")
      dropped.emplace_back(
          platform::Instantiate(p.piece, {at, -3.0f, 0.0f}, platform::Quaternion::identity()));
  // Without this check a renamed piece would not be dropped, and the loop below would pass without
  // testing it.
  ASSERT_EQ(dropped.size(), 2u);
  Steps(5);
  for (const auto& d : dropped) EXPECT_FALSE(d);
  ASSERT_TRUE(game::GameOverShared::g);
  EXPECT_FALSE(game::GameOverShared::g->isGameOver);
}

TEST_F(EndlessSceneTest, TheStallCountdownStartsASecondAndAHalfAfterTheLaunch) {
  LaunchStuckCar();
  ASSERT_TRUE(game::Massive::play);
  auto* stall = Car()->GetComponent<game::idle>();
  ASSERT_NE(stall, nullptr);
  GameObject* countdown = stall->coutdown.get();
  ASSERT_NE(countdown, nullptr);
  // Read after the launch. The checks sit 0.1 s on each side of the 1.5 s mark: hidden at 1.4 s,
  // shown at 1.6 s. By 5 s the run must be over.
  const double launched = platform::Time::timeAsDouble();
  while (platform::Time::timeAsDouble() < launched + 1.4) Step();
  EXPECT_FALSE(countdown->activeSelf());
  while (platform::Time::timeAsDouble() < launched + 1.6) Step();
  EXPECT_TRUE(countdown->activeSelf()) << "the stuck car is seen at the first check";
  while (platform::Time::timeAsDouble() < launched + 5.0) Step();
  EXPECT_TRUE(game::GameOverShared::g->isGameOver);
}

}  // namespace

namespace {

// Saws take the body stroke by stroke; with the last one gone the run ends,
// though the wheels would roll on.
TEST_F(EndlessSceneTest, ACarCutToNothingEndsTheRun) {
  LaunchPlainCar();
  Steps(10);
  const auto strokes = CarStrokes();
  ASSERT_EQ(strokes.size(), 2u);
  auto* saw = GameObject::Create("Saw")->AddComponent<game::Enemy>();
  saw->OnTriggerEnter2D(strokes[0]);
  Steps(10);
  EXPECT_FALSE(Over()) << "half a car drives on";
  saw->OnTriggerEnter2D(strokes[1]);
  Steps(3);
  EXPECT_TRUE(Over());
  ASSERT_TRUE(game::Draw::instance);
  EXPECT_FALSE(game::Draw::instance->gameObject()->activeSelf()) << "no more roads";
  Steps(120);
  EXPECT_TRUE(IsShown("Canvas/GameOver"));
}

// A car that hardly moves does not pile pieces on one another: the next one
// comes only once the car has gone on far enough.
TEST_F(EndlessSceneTest, PiecesKeepTheirDistanceFromAStandingCar) {
  RunTime();
  while (platform::Time::timeAsDouble() < 40.0) Step();
  ASSERT_EQ(Pieces().size(), 1u) << "forty seconds standing: still only the first piece";
  const float first = Pieces()[0]->transform()->position().x;
  Car()->transform()->SetPosition(Car()->transform()->position() + platform::Vector3{14, 0, 0});
  while (platform::Time::timeAsDouble() < 52.0) Step();
  const auto pieces = Pieces();
  ASSERT_EQ(pieces.size(), 2u);
  for (GameObject* p : pieces) {
    const float x = p->transform()->position().x;
    if (x != first) {
      EXPECT_GE(x - first, 12.0f);
    }
  }
}

// A new player's first run says how the game goes on past the pad: roads
// are drawn while the car runs. Drawn one, the hint goes; the next run of
// the scene does not show it.
TEST_F(EndlessSceneTest, TheFirstRunSaysThatRoadsAreDrawnWhileTheCarRuns) {
  EXPECT_FALSE(IsShown("Canvas/RoadHint")) << "not while building";
  LaunchPlainCar();
  Steps(5);
  ASSERT_TRUE(IsShown("Canvas/RoadHint"));
  EXPECT_EQ(TextAt("Canvas/RoadHint"), "Draw the road ahead while the car runs!");
  StrokeThrough({{4, 0.5f}, {5, 0.5f}, {6, 0.5f}});
  Steps(2);
  EXPECT_FALSE(IsShown("Canvas/RoadHint")) << "a road drawn: the hint has done its work";

  LoadScene(&game::BuildWorkshopScene, 5);
  Step();
  LaunchPlainCar();
  Steps(5);
  EXPECT_FALSE(IsShown("Canvas/RoadHint")) << "the second run knows";
}

// Zoomed out over the map, or down where a fall goes, the backdrop is
// behind everything the view shows.
TEST_F(EndlessSceneTest, TheBackdropCoversTheViewAtEveryZoomAndHeight) {
  platform::Camera* cam = platform::Camera::main();
  GameObject* back = GameObject::Find("Background");
  ASSERT_NE(back, nullptr);
  for (platform::Vector3 at : {platform::Vector3(0, 0, -10), platform::Vector3(300, 45, -10),
                               platform::Vector3(80, -60, -10)}) {
    cam->transform()->SetPosition(at);
    cam->orthographicSize = 20.0f;
    game::MassiveShared::smoothedValue = game::MassiveShared::targetValue = 20.0f;
    Step();
    const platform::Vector3 view = cam->transform()->position();
    const float h = cam->orthographicSize, w = h * cam->aspect();
    ASSERT_GE(h, 20.0f) << "zoomed out as far as the look over the map";
    const platform::Vector3 mid = back->transform()->position();
    const platform::Vector3 size = back->transform()->localScale();
    EXPECT_LE(mid.x - size.x / 2, view.x - w) << view.x << ", " << view.y;
    EXPECT_GE(mid.x + size.x / 2, view.x + w) << view.x << ", " << view.y;
    EXPECT_LE(mid.y - size.y / 2, view.y - h) << view.x << ", " << view.y;
    EXPECT_GE(mid.y + size.y / 2, view.y + h) << view.x << ", " << view.y;
  }
}

// The engine hum follows the game's clock out of play: a pedal let go as the
// game is paused fades out all the same, and a run that ends with the gas
// held leaves no hum behind the game-over panel.
TEST_F(EndlessSceneTest, TheEngineHumFadesInRealTimeAndStopsUnderPauseAndGameOver) {
  LaunchPlainCar();
  ScriptedInput::PointerDown(At("Canvas/ps/Gas"));
  Steps(30);
  EXPECT_TRUE(Heard("Canvas/ps/Gas"));
  ScriptedInput::PointerUp();
  Step();
  Click("Canvas/Pause");
  ASSERT_TRUE(IsShown("Canvas/PauseMenu"));
  Steps(40);
  EXPECT_FALSE(Heard("Canvas/ps/Gas")) << "faded out while paused";
  Click("Canvas/PauseMenu/Resume");

  ScriptedInput::PointerDown(At("Canvas/ps/Gas"));
  Steps(60);
  ASSERT_TRUE(Heard("Canvas/ps/Gas"));
  game::GameOverShared::g->Game_ov();
  Step();
  EXPECT_FALSE(Heard("Canvas/ps/Gas")) << "the run is over, the gas still held";
  Steps(180);
  EXPECT_FALSE(Heard("Canvas/ps/Gas"));
  ScriptedInput::PointerUp();
  Step();
}

}  // namespace

namespace {

// The stall countdown is read at a glance on the pale backdrop as on a dark
// background: shown over either, it changes the picture by a wide margin.
TEST_F(EndlessSceneTest, TheCountdownStandsOutOnEveryBackground) {
  std::string error;
  platform::RenderSystem* render = testing_support::AddOffscreenRenderer(*engine, 1280, 720, error);
  ASSERT_NE(render, nullptr) << error;
  GameObject* count = Car()->GetComponent<game::idle>()->coutdown.get();
  ASSERT_NE(count, nullptr);
  platform::Camera* cam = platform::Camera::main();
  // Up in the sky over the pad: nothing but the background behind the numbers.
  cam->transform()->SetPosition({0.0f, 60.0f, -10.0f});
  auto luma = [](platform::Color32 c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; };
  auto picture = [&](bool shown, std::vector<platform::Color32>& out) {
    count->SetActive(shown);
    game::SetLabel(count, "3");
    Step();
    const platform::Rect r = count->GetComponent<platform::RectTransform>()->screenRect();
    ASSERT_TRUE(render->ReadScreen(static_cast<int>(r.x), static_cast<int>(r.y),
                                   static_cast<int>(r.width), static_cast<int>(r.height), out));
  };
  for (bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "a dark background" : "the scene's backdrop");
    if (dark) {
      GameObject::Find("Background")->SetActive(false);
      cam->backgroundColor = platform::Color(0.1f, 0.1f, 0.12f);
    }
    std::vector<platform::Color32> without, with;
    picture(false, without);
    picture(true, with);
    ASSERT_EQ(with.size(), without.size());
    ASSERT_FALSE(with.empty());
    float widest = 0.0f;
    for (std::size_t i = 0; i < with.size(); ++i)
      widest = std::max(widest, std::fabs(luma(with[i]) - luma(without[i])));
    EXPECT_GT(widest, 120.0f);
  }
}

}  // namespace
