#include "levels/level_templates.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/names.h"
#include "levels/finish_marks.h"
#include "platform/math/polygon_fill.h"
#include "platform/math/quaternion.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/edge_collider2d.h"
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
using platform::Vector2;
using platform::Vector3;

namespace {

// The band an edge of ground is drawn as, world units.
constexpr float kEdgeWidth = 0.3f;
// The hint road: dashes this long with gaps as long between them.
constexpr float kDash = 0.35f;
constexpr float kHintWidth = 0.12f;
const Color kHintColour(0.2f, 0.45f, 0.95f, 0.8f);

Color LookColour(const std::string& look) {
  if (look == "grass") return Color(0.36f, 0.55f, 0.25f);
  if (look == "rock") return Color(0.45f, 0.42f, 0.4f);
  if (look == "wood") return Color(0.6f, 0.42f, 0.24f);
  if (look == "ice") return Color(0.7f, 0.86f, 0.95f);
  return Color(0.3f, 0.32f, 0.36f);
}

GameObject* Child(const std::string& name, GameObject& parent, Vector2 at) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetParent(parent.transform(), false);
  go->transform()->SetLocalPosition({at.x, at.y, 0.0f});
  return go;
}

void Dress(GameObject& go, const LevelFile::Shape& shape) {
  go.layer = GameLayers::kGround;
  auto material = platform::Material::Create("Ground", LookColour(shape.look));
  if (shape.kind == LevelFile::Shape::Kind::kEdge) {
    go.AddComponent<platform::EdgeCollider2D>()->SetPoints(shape.points);
    auto* line = go.AddComponent<platform::LineRenderer>();
    line->useWorldSpace = false;
    line->startWidth = line->endWidth = kEdgeWidth;
    std::vector<Vector3> points;
    for (Vector2 p : shape.points) points.push_back({p.x, p.y, 0.0f});
    line->SetPositions(std::move(points));
    line->SetSharedMaterial(material);
    return;
  }
  go.AddComponent<platform::PolygonCollider2D>()->SetPoints(shape.points);
  auto mesh = platform::Mesh::Create("Ground");
  std::vector<Vector3> vertices;
  for (Vector2 p : shape.points) vertices.push_back({p.x, p.y, 0.0f});
  mesh->SetVertices(std::move(vertices));
  mesh->SetTriangles(platform::PolygonFill::Triangles(shape.points));
  mesh->RecalculateBounds();
  go.AddComponent<platform::MeshFilter>()->SetMesh(mesh);
  go.AddComponent<platform::MeshRenderer>()->SetSharedMaterial(material);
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
