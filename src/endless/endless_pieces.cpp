#include "endless/endless_pieces.h"

#include <functional>
#include <memory>

#include "base/names.h"
#include "content/pictures.h"
#include "content/sounds.h"
#include "endless/dynamic.h"
#include "endless/enemy.h"
#include "endless/enemy_one.h"
#include "endless/explosion_trigger.h"
#include "endless/hazards.h"
#include "endless/obstacle.h"
#include "endless/pila.h"
#include "endless/score.h"
#include "endless/time_destroy.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/math/quaternion.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/painter.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture2d.h"

namespace game::EndlessPieces {

using platform::Color;
using platform::GameObject;
using platform::Template;
using platform::Vector2;

namespace {

// A pillar is this wide and reaches this far from its gap, well past the view.
constexpr float kPillarWidth = 2.4f;
constexpr float kPillarLength = 14.0f;
// Behind the car's strokes, in front of the background; hazards in front of pillars.
constexpr float kPillarDepth = 10.0f;
constexpr float kCapDepth = 9.9f;
constexpr float kThingDepth = 9.0f;

// A gate reaches a little under its floor, so a road laid on the floor
// pillar runs through it.
constexpr float kGateBelow = 0.3f;
// A gate with no floor pillar reaches this far down.
constexpr float kOpenGateBelow = 4.0f;

// A saw's blade, and how far the spikes stand.
constexpr float kSawSize = 0.56f;  // the blade's picture is 2.5 units across
constexpr float kSawRadius = 0.7f;
// A hanging saw comes out of a slot in the ceiling, its hub this far below.
constexpr float kSawHang = 0.5f;
constexpr float kSawTurn = 6.0f;
constexpr float kSpikeHeight = 1.0f;
// Sliding hazards turn back this often, so they travel at most 3 units.
constexpr float kSlideTime = 0.75f;

// The coin of a gap sits just ahead of the gate, this high over the road.
constexpr float kCoinAhead = -0.8f;
constexpr float kCoinOver = 1.0f;

// The warning band on hazard pieces scrolls by this much a frame.
constexpr float kStripeScroll = 0.01f;

const Color kPillar(0.33f, 0.38f, 0.48f);
const Color kCap(0.47f, 0.54f, 0.66f);
const Color kGateLine(0.3f, 0.8f, 0.4f, 0.55f);

std::shared_ptr<platform::Material> Flat(const char* name, Color c) {
  return platform::Material::Create(name, c);
}

// Yellow and black, diagonal, seamless: the band that warns of a hazard.
std::shared_ptr<platform::Texture2D> Stripes() {
  static const std::shared_ptr<platform::Texture2D> tex = [] {
    auto t = platform::Texture2D::Create(64, 64);
    t->name = "stripes";
    t->wrapMode = platform::TextureWrapMode::Repeat;
    platform::Painter p(*t);
    p.Clear(Color(0.98f, 0.8f, 0.1f));
    for (int k = -2; k <= 2; ++k) {
      const float o = 64.0f * k;
      p.Polygon({{o, 0}, {o + 16, 0}, {o + 80, 64}, {o + 64, 64}},
                platform::Painter::Solid(Color(0.12f, 0.12f, 0.14f)));
      p.Polygon({{o + 32, 0}, {o + 48, 0}, {o + 112, 64}, {o + 96, 64}},
                platform::Painter::Solid(Color(0.12f, 0.12f, 0.14f)));
    }
    t->Apply();
    return t;
  }();
  return tex;
}

GameObject* Child(GameObject& parent, const std::string& name, Vector2 at, float z = 0.0f) {
  GameObject* go = GameObject::Create(name, parent.transform());
  go->transform()->SetLocalPosition({at.x, at.y, z});
  return go;
}

// A flat rectangle of `size` centred at `at`, for looks only.
GameObject* Panel(GameObject& parent, const std::string& name, Vector2 at, Vector2 size, float z,
                  std::shared_ptr<platform::Material> material) {
  GameObject* go = Child(parent, name, at, z);
  go->transform()->SetLocalScale({size.x, size.y, 1.0f});
  go->AddComponent<platform::MeshFilter>()->SetMesh(platform::Mesh::Quad());
  go->AddComponent<platform::MeshRenderer>()->SetSharedMaterial(std::move(material));
  return go;
}

GameObject* Picture(GameObject& parent, const std::string& name, const std::string& picture,
                    Vector2 at, float scale) {
  GameObject* go = Child(parent, name, at, kThingDepth);
  go->transform()->SetLocalScale({scale, scale, 1.0f});
  go->AddComponent<platform::SpriteRenderer>()->sprite = Pictures::Get(picture);
  return go;
}

GameObject* Trigger(GameObject& go, Vector2 size) {
  go.layer = kHazardLayer;
  auto* box = go.AddComponent<platform::BoxCollider2D>();
  box->SetSize(size);
  box->SetIsTrigger(true);
  return &go;
}

// What a piece has in its gap.
struct Layout {
  float gap = 6.0f;
  bool floor = true;
  bool ceiling = true;
  bool gate = true;
  bool warning = false;
};

// One pillar: solid on the root (the root's body carries both), drawn as a
// column with a lighter cap at the gap.
void Pillar(GameObject& root, bool below, float gap, bool warning) {
  const float sign = below ? -1.0f : 1.0f;
  const float edge = below ? 0.0f : gap;
  const Vector2 centre{0.0f, edge + sign * kPillarLength * 0.5f};
  auto* solid = root.AddComponent<platform::BoxCollider2D>();
  solid->SetSize({kPillarWidth, kPillarLength});
  solid->SetOffset(centre);
  static const auto pillar = Flat("Pillar", kPillar);
  static const auto cap = Flat("PillarCap", kCap);
  Panel(root, below ? "Floor" : "Ceiling", centre, {kPillarWidth, kPillarLength}, kPillarDepth,
        pillar);
  Panel(root, "Cap", {0.0f, edge + sign * 0.25f}, {kPillarWidth + 0.2f, 0.5f}, kCapDepth, cap);
  if (!warning) return;
  // Stripes down the pillar, sliding while the view moves.
  auto stripes = platform::Material::Create("Stripes", Color::white(), Stripes());
  stripes->mainTextureScale = {2.0f, 1.0f};
  GameObject* band =
      Panel(root, "Warning", {0.0f, edge + sign * 1.6f}, {kPillarWidth, 1.2f}, kCapDepth, stripes);
  band->AddComponent<Dynamic>()->speed = kStripeScroll;
}

// The score gate across the gap: a dotted green line with a star badge.
void Gate(GameObject& root, const Layout& l) {
  const float bottom = l.floor ? -kGateBelow : -kOpenGateBelow;
  GameObject* gate = Child(root, "Gate", {0.0f, (bottom + l.gap) * 0.5f});
  Trigger(*gate, {0.5f, l.gap - bottom});
  gate->AddComponent<Score>();
  static const auto line = Flat("GateLine", kGateLine);
  for (float y = l.floor ? 0.2f : -2.0f; y < l.gap - 0.2f; y += 0.7f)
    Panel(root, "GateDash", {0.0f, y + 0.2f}, {0.14f, 0.4f}, kThingDepth, line);
  Picture(root, "GateBadge", "gate", {0.0f, l.gap * 0.5f + 0.4f}, 0.8f);
}

void Bomb(GameObject& root, Vector2 at) {
  GameObject* bomb = platform::Instantiate(Hazards::Bomb(), {at.x, at.y, kThingDepth},
                                           platform::Quaternion::identity(), root.transform());
  bomb->layer = kHazardLayer;
  auto* blast = bomb->GetComponent<ExplosionTrigger>();
  blast->explosion = {Explosion()};
  auto* bang = bomb->AddComponent<platform::AudioSource>();
  bang->SetClip(Sounds::Get(Sounds::kExplosion));
  blast->audioS = bang;
}

// A saw that cuts strokes loose and unhooks wheels.
GameObject* Saw(GameObject& root, Vector2 at) {
  GameObject* saw = Picture(root, "Saw", "saw", at, kSawSize);
  saw->layer = kHazardLayer;
  auto* circle = saw->AddComponent<platform::CircleCollider2D>();
  circle->SetRadius(kSawRadius / kSawSize);
  circle->SetIsTrigger(true);
  saw->AddComponent<Pila>()->speed = kSawTurn;
  saw->AddComponent<Enemy>();
  return saw;
}

// Spikes that end the run, standing on the floor or hanging from the ceiling.
GameObject* Spikes(GameObject& root, float y, bool hanging) {
  GameObject* spikes = Child(root, "Spikes", {0.0f, y});
  Trigger(*spikes, {kPillarWidth, kSpikeHeight});
  spikes->AddComponent<Enemy_ONE>();
  GameObject* look = Picture(*spikes, "SpikesLook", "spikes", {0.0f, 0.0f}, 1.0f);
  // The picture is 128 pixels a side at 100 a unit.
  look->transform()->SetLocalScale({kPillarWidth / 1.28f, kSpikeHeight / 1.28f, 1.0f});
  if (hanging) look->transform()->SetLocalEulerAngles({0.0f, 0.0f, 180.0f});
  return spikes;
}

void CoinIn(GameObject& root, Vector2 at) {
  GameObject* coin = platform::Instantiate(Hazards::Coin(), {at.x, at.y, kThingDepth},
                                           platform::Quaternion::identity(), root.transform());
  coin->layer = kHazardLayer;
}

// Makes `thing` slide: down first, back every kSlideTime.
void Slide(GameObject& thing) {
  auto* body = thing.AddComponent<platform::Rigidbody2D>();
  body->SetBodyType(platform::RigidbodyType2D::Kinematic);
  thing.AddComponent<Obstacle>()->switchTime = kSlideTime;
}

Template Make(const std::string& name, const Layout& l,
              std::function<void(GameObject&, const Layout&)> extra = {}) {
  return {name, [l, extra](GameObject& root) {
            root.tag = extra ? Tags::kPipe : Tags::kPipeblank;
            root.layer = GameLayers::kGround;
            // One body for the whole piece: its parts never trigger one another.
            root.AddComponent<platform::Rigidbody2D>()->SetBodyType(
                platform::RigidbodyType2D::Kinematic);
            if (l.floor) Pillar(root, true, l.gap, l.warning);
            if (l.ceiling) Pillar(root, false, l.gap, l.warning);
            if (l.gate) Gate(root, l);
            if (extra) extra(root, l);
          }};
}

std::vector<Piece> Build() {
  using L = Layout;
  std::vector<Piece> p;
  p.push_back({Make("Gate", L{.gap = 6.0f}), 0.0f, 0.3f});
  p.push_back({Make("GateWide", L{.gap = 7.5f}), 0.0f, 0.3f});
  p.push_back({Make("GateOpen", L{.gap = 5.0f, .floor = false}), 0.0f, 0.3f});
  p.push_back({Make("BombFloor", L{.gap = 6.5f, .warning = true},
                    [](GameObject& r, const L&) {
                      Bomb(r, {0.0f, 0.45f});
                    }),
               30.0f, 1.4f});
  p.push_back({Make("SawCeiling", L{.gap = 6.5f, .warning = true},
                    [](GameObject& r, const L& l) {
                      Saw(r, {0.0f, l.gap - kSawHang});
                    }),
               30.0f, 0.3f});
  p.push_back({Make("SpikeFloor", L{.gap = 6.5f, .warning = true},
                    [](GameObject& r, const L&) { Spikes(r, kSpikeHeight * 0.5f, false); }),
               80.0f, 1.2f});
  p.push_back(
      {Make("SpikeCeiling", L{.gap = 5.5f, .warning = true},
            [](GameObject& r, const L& l) { Spikes(r, l.gap - kSpikeHeight * 0.5f, true); }),
       80.0f, 0.3f});
  p.push_back({Make("SawLift", L{.gap = 7.0f, .warning = true},
                    [](GameObject& r, const L& l) {
                      Slide(*Saw(r, {0.0f, l.gap - kSawHang}));
                    }),
               140.0f, 0.3f});
  p.push_back({Make("BombAndSaw", L{.gap = 6.5f, .warning = true},
                    [](GameObject& r, const L& l) {
                      Bomb(r, {0.0f, 0.45f});
                      Saw(r, {0.0f, l.gap - kSawHang});
                    }),
               140.0f, 1.4f});
  p.push_back({Make("GateNarrow", L{.gap = 4.2f}), 220.0f, 0.3f});
  p.push_back({Make("SpikeJaws", L{.gap = 6.0f, .warning = true},
                    [](GameObject& r, const L& l) {
                      Spikes(r, kSpikeHeight * 0.5f, false);
                      Spikes(r, l.gap - kSpikeHeight * 0.5f, true);
                    }),
               220.0f, 1.1f});
  p.push_back({Make("SpikeLift", L{.gap = 8.0f, .warning = true},
                    [](GameObject& r, const L& l) {
                      Slide(*Spikes(r, l.gap - kSpikeHeight * 0.5f, true));
                    }),
               300.0f, 0.3f});
  // A coin in every gap, where a car on the road runs into it.
  for (Piece& piece : p)
    piece.piece.build = [build = piece.piece.build, road = piece.road](GameObject& root) {
      build(root);
      CoinIn(root, {kCoinAhead, road + kCoinOver});
    };
  return p;
}

}  // namespace

const std::vector<Piece>& All() {
  static const std::vector<Piece> pieces = Build();
  return pieces;
}

Template Explosion() {
  return {"Explosion", [](GameObject& go) {
            go.transform()->SetLocalScale({1.6f, 1.6f, 1.0f});
            go.AddComponent<platform::SpriteRenderer>()->sprite = Pictures::Get("explosion_2");
            go.AddComponent<Time_destroy>()->time = 0.6f;
          }};
}

void SetUpLayers() {
  platform::Physics2D::IgnoreLayerCollision(kHazardLayer, kHazardLayer);
  platform::Physics2D::IgnoreLayerCollision(kHazardLayer, GameLayers::kGround);
  platform::Physics2D::IgnoreLayerCollision(kHazardLayer, kKeeperLayer);
}

}  // namespace game::EndlessPieces
