#include "levels/level_templates.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "base/names.h"
#include "levels/backdrop.h"
#include "levels/finish_marks.h"
#include "levels/worlds.h"
#include "platform/math/polygon_fill.h"
#include "platform/math/quaternion.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/edge_collider2d.h"
#include "platform/physics/physics_material2d.h"
#include "platform/physics/polygon_collider2d.h"
#include "platform/render/line_renderer.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "workshop/level_bounds.h"

namespace game {

using platform::Color;
using platform::GameObject;
using platform::LineRenderer;
using platform::Vector2;
using platform::Vector3;

namespace {

// The band an edge of ground is drawn as, world units.
constexpr float kEdgeWidth = 0.3f;
// The hint road: dashes this long with gaps as long between them.
constexpr float kDash = 0.35f;
constexpr float kHintWidth = 0.12f;
const Color kHintColour(0.2f, 0.45f, 0.95f, 0.8f);

GameObject* Child(const std::string& name, GameObject& parent, Vector2 at) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetParent(parent.transform(), false);
  go->transform()->SetLocalPosition({at.x, at.y, 0.0f});
  return go;
}

// One repeat of a look's grain, world units both ways.
constexpr float kGrainTile = 2.0f;
// The lit band along the tops of ground: how deep, and how much lighter.
constexpr float kLitBand = 0.22f;
constexpr float kLitLighter = 0.35f;
// A side faces up when its outward normal leans at least this far upward.
constexpr float kFacesUp = 0.35f;
// Marks drawn over the ground's body sit just in front of it.
constexpr float kInFront = -0.01f;
// Water: how much lighter its surface is and how much darker its depths,
// which are darkest this many units down; its surface line's point spacing.
constexpr float kWaterLighter = 0.3f;
constexpr float kWaterDarker = 0.45f;
constexpr float kWaterDepth = 4.0f;
constexpr float kWaveStep = 0.4f;

const GroundLook& LookOf(const LevelFile::Shape& shape) {
  const GroundLook* look = Worlds::Look(shape.look);
  // The reader refuses a look it does not know; a shape built some other way wears the plain one.
  return look ? *look : *Worlds::Look("");
}

Color Lighter(Color c, float k) {
  return Color::Lerp(c, Color::white(), k);
}

Vector3 At(Vector2 p) {
  return {p.x, p.y, 0.0f};
}

// The sides of a polygon whose outside faces the sky, in order round it.
std::vector<std::pair<Vector2, Vector2>> TopSides(const std::vector<Vector2>& p) {
  float twiceArea = 0.0f;
  for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
    twiceArea += p[j].x * p[i].y - p[i].x * p[j].y;
  // Counter-clockwise, the outside of a side lies to its right.
  const float outward = twiceArea > 0.0f ? 1.0f : -1.0f;
  std::vector<std::pair<Vector2, Vector2>> sides;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const Vector2 a = p[i], b = p[(i + 1) % p.size()];
    const Vector2 d = b - a;
    const float length = d.magnitude();
    if (length < 1e-5f) continue;
    if (-d.x * outward / length >= kFacesUp) sides.emplace_back(a, b);
  }
  return sides;
}

// A child just in front of `go`, drawn with `material`.
GameObject* Overlay(GameObject& go, const std::string& name) {
  GameObject* child = Child(name, go, {});
  child->transform()->SetLocalPosition({0.0f, 0.0f, kInFront});
  return child;
}

LineRenderer* Line(GameObject& go, float width, const std::vector<Vector2>& at,
                   std::shared_ptr<platform::Material> material) {
  auto* line = go.AddComponent<LineRenderer>();
  line->useWorldSpace = false;
  line->startWidth = line->endWidth = width;
  std::vector<Vector3> points;
  for (Vector2 p : at) points.push_back(At(p));
  line->SetPositions(std::move(points));
  line->SetSharedMaterial(std::move(material));
  return line;
}

// A lighter band hanging under each upward side, as if the sky lit the top.
void LitTop(GameObject& go, const LevelFile::Shape& shape, Color colour) {
  const auto sides = TopSides(shape.points);
  if (sides.empty()) return;
  std::vector<Vector3> vertices;
  std::vector<int> triangles;
  const Vector2 down{0.0f, -kLitBand};
  for (const auto& [a, b] : sides) {
    const int k = static_cast<int>(vertices.size());
    for (Vector2 p : {a, b, b + down, a + down}) vertices.push_back(At(p));
    for (int i : {0, 1, 2, 0, 2, 3}) triangles.push_back(k + i);
  }
  GameObject* lit = Overlay(go, "Lit");
  auto mesh = platform::Mesh::Create("Lit");
  mesh->SetVertices(std::move(vertices));
  mesh->SetTriangles(std::move(triangles));
  mesh->RecalculateBounds();
  lit->AddComponent<platform::MeshFilter>()->SetMesh(mesh);
  lit->AddComponent<platform::MeshRenderer>()->SetSharedMaterial(
      platform::Material::Create("Lit", Lighter(colour, kLitLighter)));
}

// Water's surface: a moving line along each side that faces the sky.
void Surface(GameObject& go, const LevelFile::Shape& shape, Color colour) {
  auto material = platform::Material::Create("Surface", Lighter(colour, 0.6f));
  for (auto [a, b] : TopSides(shape.points)) {
    if (a.x > b.x) std::swap(a, b);
    GameObject* line = Overlay(go, "Surface");
    auto* wave = line->AddComponent<WaterSurface>();
    const float length = Vector2::Distance(a, b);
    const int steps = std::max(1, static_cast<int>(std::ceil(length / kWaveStep)));
    for (int i = 0; i <= steps; ++i)
      wave->surface.push_back(a + (b - a) * (static_cast<float>(i) / static_cast<float>(steps)));
    Line(*line, 0.09f, wave->surface, material);
  }
}

// The look's grain over the ground's body, the same shape just in front of
// it: where the renderer cuts the repeats apart, the plain body shows through
// in the same colour, so no seam is seen.
void Grained(GameObject& go, const platform::Mesh& body, const LevelFile::Shape& shape,
             const GroundLook& look) {
  if (look.grain == WorldPictures::Grain::kPlain) return;
  auto mesh = platform::Mesh::Create("Grain");
  mesh->SetVertices(body.vertices());
  std::vector<Vector2> uv;
  for (Vector2 p : shape.points) uv.push_back(p * (1.0f / kGrainTile));
  mesh->SetUVs(std::move(uv));
  mesh->SetTriangles(body.triangles());
  mesh->RecalculateBounds();
  GameObject* grain = Overlay(go, "Grain");
  grain->AddComponent<platform::MeshFilter>()->SetMesh(mesh);
  grain->AddComponent<platform::MeshRenderer>()->SetSharedMaterial(
      platform::Material::Create("Grain", look.colour, Worlds::Grain(look)));
}

// Lighter at the top, darker the deeper it goes, as colours of its corners.
std::vector<platform::Color32> Depths(const std::vector<Vector2>& points, Color colour) {
  float top = points.front().y;
  for (Vector2 p : points) top = std::max(top, p.y);
  std::vector<platform::Color32> colours;
  for (Vector2 p : points) {
    const float deep = std::clamp((top - p.y) / kWaterDepth, 0.0f, 1.0f);
    Color c = Color::Lerp(Lighter(colour, kWaterLighter), colour * (1.0f - kWaterDarker), deep);
    c.a = 1.0f;
    colours.emplace_back(c);
  }
  return colours;
}

void Dress(GameObject& go, const LevelFile::Shape& shape) {
  go.layer = GameLayers::kGround;
  const GroundLook& look = LookOf(shape);
  auto surface = platform::PhysicsMaterial2D::Create(look.name, look.friction);
  if (shape.kind == LevelFile::Shape::Kind::kEdge) {
    auto* edge = go.AddComponent<platform::EdgeCollider2D>();
    edge->SetPoints(shape.points);
    edge->SetSharedMaterial(surface);
    Line(go, kEdgeWidth, shape.points, platform::Material::Create("Ground", look.colour));
    // The upper third of the band, lighter: the top the car drives on.
    GameObject* lit = Overlay(go, "Lit");
    lit->transform()->SetLocalPosition({0.0f, kEdgeWidth / 3.0f, kInFront});
    Line(*lit, kEdgeWidth / 3.0f, shape.points,
         platform::Material::Create("Lit", Lighter(look.colour, kLitLighter)));
    return;
  }
  auto* solid = go.AddComponent<platform::PolygonCollider2D>();
  solid->SetPoints(shape.points);
  solid->SetSharedMaterial(surface);
  auto mesh = platform::Mesh::Create("Ground");
  std::vector<Vector3> vertices;
  for (Vector2 p : shape.points) vertices.push_back(At(p));
  mesh->SetVertices(std::move(vertices));
  mesh->SetTriangles(platform::PolygonFill::Triangles(shape.points));
  if (look.water) mesh->SetColors(Depths(shape.points, look.colour));
  mesh->RecalculateBounds();
  go.AddComponent<platform::MeshFilter>()->SetMesh(mesh);
  go.AddComponent<platform::MeshRenderer>()->SetSharedMaterial(platform::Material::Create(
      look.water ? "Water" : "Ground", look.water ? Color::white() : look.colour));
  if (look.water) {
    Surface(go, shape, look.colour);
    return;
  }
  Grained(go, *mesh, shape, look);
  LitTop(go, shape, look.colour);
}

// The world's backdrop, a child of the level so it goes with it.
void Scenery(GameObject& root, const World& world) {
  GameObject* go = Child("Backdrop", root, {});
  go->AddComponent<platform::MeshFilter>()->SetMesh(platform::Mesh::Quad());
  go->AddComponent<platform::MeshRenderer>()->SetSharedMaterial(
      platform::Material::Create("Backdrop", Color::white(), Worlds::Backdrop(world)));
  go->AddComponent<WorldBackdrop>()->world = world.name;
}

GameObject* Zone(const std::string& name, GameObject& root, const LevelFile::Zone& zone) {
  GameObject* go = Child(name, root, zone.at);
  auto* box = go->AddComponent<platform::BoxCollider2D>();
  box->SetSize(zone.size);
  box->SetIsTrigger(true);
  return go;
}

// The sides of a shape, as segments: point to point, and a polygon closed.
template <typename Fn>
void ForEachSide(const LevelFile::Shape& shape, Fn fn) {
  const std::vector<Vector2>& p = shape.points;
  for (std::size_t i = 1; i < p.size(); ++i) fn(p[i - 1], p[i]);
  if (shape.kind == LevelFile::Shape::Kind::kPolygon && p.size() > 2) fn(p.back(), p.front());
}

// Where the flag stands and how tall it may be: on the highest ground under
// the middle of the finish that lies within its box (a finish over a gap
// keeps the flag at the box's bottom), and short enough to stay under a
// roof over it.
struct FlagStand {
  float floor;
  float height;
};

FlagStand StandOf(const LevelFile& level) {
  const LevelFile::Zone& zone = level.finish;
  const float x = zone.at.x, bottom = zone.at.y - zone.size.y / 2;
  // A little give below the box: a finish drawn just above its ground.
  constexpr float kBelowBox = 0.5f;
  std::vector<float> crossings;
  for (const LevelFile::Shape& shape : level.ground)
    ForEachSide(shape, [&](Vector2 a, Vector2 b) {
      if (a.x == b.x || x < std::min(a.x, b.x) || x > std::max(a.x, b.x)) return;
      crossings.push_back(a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x));
    });
  float floor = bottom;
  bool found = false;
  for (float y : crossings)
    if (y >= bottom - kBelowBox && y <= zone.at.y && (!found || y > floor)) {
      floor = y;
      found = true;
    }
  float height = FinishMarks::kFlagHeight;
  // Ground over the finish, as a roof: the flag keeps clear of it.
  constexpr float kUnderRoof = 0.9f;
  for (float y : crossings)
    if (y > floor + 0.01f) height = std::min(height, (y - floor) * kUnderRoof);
  return {floor, height};
}

// Everything the level lays out, so a car that leaves it has fallen.
void Bound(LevelBounds& bounds, const LevelFile& level) {
  auto zone = [&bounds](const LevelFile::Zone& z) {
    bounds.Include(z.at - z.size * 0.5f);
    bounds.Include(z.at + z.size * 0.5f);
  };
  bounds.Include(level.start);
  zone(level.finish);
  // The look over the level shows where the car sets off and where it must get to.
  bounds.Frame(level.start);
  bounds.Frame(level.finish.at - level.finish.size * 0.5f);
  bounds.Frame(level.finish.at + level.finish.size * 0.5f);
  for (const LevelFile::Zone& z : level.restart) zone(z);
  for (const LevelFile::Shape& shape : level.ground)
    for (Vector2 p : shape.points) bounds.Include(p);
  for (const LevelFile::Mover& m : level.movers)
    for (Vector2 p : m.shape.points) {
      bounds.Include(p);
      bounds.Include(p + m.travel);
    }
  for (Vector2 p : level.coins) bounds.Include(p);
  for (const LevelFile::Hazard& h : level.hazards) bounds.Include(h.at);
}

void Place(const platform::Template& t, GameObject& root, Vector2 at) {
  if (!t.build) return;
  platform::Instantiate(t, {at.x, at.y, 0.0f}, platform::Quaternion::identity(), root.transform());
}

}  // namespace

platform::Template LevelTemplates::Of(const LevelFile& level, int index, Parts parts) {
  return {"Level" + std::to_string(index + 1), [level, parts](GameObject& root) {
            root.tag = Tags::kLevel;
            const World* world = Worlds::Named(level.world);
            Scenery(root, world ? *world : Worlds::All().front());
            Child(Names::kStartPositon, root, level.start);
            for (const LevelFile::Shape& shape : level.ground)
              Dress(*Child("Ground", root, {}), shape);
            Bound(*root.AddComponent<LevelBounds>(), level);
            GameObject* finish = Zone("Finish", root, level.finish);
            const FlagStand stand = StandOf(level);
            FinishMarks::Flag(*finish->transform(), {0.0f, stand.floor - level.finish.at.y},
                              stand.height);
            if (parts.finish) parts.finish(*finish);
            for (const LevelFile::Zone& zone : level.restart) {
              GameObject* restart = Zone("Restart", root, zone);
              if (parts.restart) parts.restart(*restart);
            }
            for (Vector2 at : level.coins) Place(parts.coin, root, at);
            for (const LevelFile::Hazard& h : level.hazards)
              Place(h.kind == LevelFile::Hazard::Kind::kBomb ? parts.bomb : parts.saw, root, h.at);
            for (const LevelFile::Mover& m : level.movers) {
              GameObject* mover = Child("Mover", root, {});
              Dress(*mover, m.shape);
              if (parts.mover) parts.mover(*mover, m);
            }
          }};
}

platform::Template LevelTemplates::HintOf(const LevelFile& level, int index) {
  return {"Hint" + std::to_string(index + 1), [level](GameObject& root) {
            root.tag = Tags::kDelete;
            auto material = platform::Material::Create("Hint", kHintColour);
            // Each road is a guide of its own, so no dashes bridge the gap
            // between where one road ends and the next begins.
            for (const std::vector<Vector2>& road : level.hint) {
              GameObject* guide = Child("Guide", root, {});
              // Dashes along the road, each a short line of its own.
              for (std::size_t i = 1; i < road.size(); ++i) {
                const Vector2 a = road[i - 1], b = road[i];
                const float length = Vector2::Distance(a, b);
                for (float s = 0.0f; s < length; s += 2.0f * kDash) {
                  const Vector2 from = a + (b - a) * (s / length);
                  const Vector2 to = a + (b - a) * (std::min(s + kDash, length) / length);
                  GameObject* dash = Child("Dash", *guide, {});
                  auto* line = dash->AddComponent<platform::LineRenderer>();
                  line->useWorldSpace = false;
                  line->startWidth = line->endWidth = kHintWidth;
                  line->SetPositions({{from.x, from.y, 0.0f}, {to.x, to.y, 0.0f}});
                  line->SetSharedMaterial(material);
                }
              }
            }
          }};
}

}  // namespace game
