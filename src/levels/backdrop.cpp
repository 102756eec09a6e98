#include "levels/backdrop.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "content/background_material.h"
#include "platform/core/game_object.h"
#include "platform/core/shared_state.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/mesh_filter.h"
#include "platform/time/time.h"

namespace game {

void Backdrop::Start() {
  renderer_ = gameObject()->GetComponent<platform::Renderer>();
  Cover();
}

void Backdrop::LateUpdate() {
  Cover();
  // Hidden behind a world's scenery, the plane would cost a whole screen of
  // drawing for nothing; the player's own picture brings it back.
  const bool covered = WorldBackdrop::Covering();
  if (renderer_ && renderer_->enabled() == covered) renderer_->SetEnabled(!covered);
}

void Backdrop::Cover() {
  platform::Camera* cam = platform::Camera::main();
  if (!cam || !(tile > 0.0f)) return;
  const platform::Vector3 view = cam->transform()->position();
  const float halfHeight = std::abs(cam->orthographicSize);
  const float halfWidth = halfHeight * std::max(cam->aspect(), 1.0f);
  // An odd number of whole tiles each way around the tile the view is in,
  // with one to spare on every side for the step to the next.
  const int across = 2 * static_cast<int>(std::ceil(halfWidth / tile)) + 3;
  const int up = 2 * static_cast<int>(std::ceil(halfHeight / tile)) + 3;
  const platform::Vector3 at = transform()->position();
  transform()->SetPosition(
      {(std::floor(view.x / tile) + 0.5f) * tile, (std::floor(view.y / tile) + 0.5f) * tile, at.z});
  transform()->SetLocalScale(
      {static_cast<float>(across) * tile, static_cast<float>(up) * tile, 1.0f});
  if (renderer_) {
    if (auto& material = renderer_->sharedMaterial())
      material->mainTextureScale = {static_cast<float>(across), static_cast<float>(up)};
  }
}

}  // namespace game

namespace game {

platform::Ref<WorldBackdrop> WorldBackdrop::shown_;

namespace {
const bool kRegistered =
    platform::SharedState::Register("WorldBackdrop", &WorldBackdrop::ResetShared);
}  // namespace

void WorldBackdrop::ResetShared() {
  shown_ = nullptr;
}

bool WorldBackdrop::Covering() {
  const WorldBackdrop* w = shown_.get();
  return w && !w->destroyMarked() && w->renderer_ && w->renderer_->enabled() &&
         w->gameObject()->activeInHierarchy();
}

void WorldBackdrop::Start() {
  renderer_ = gameObject()->GetComponent<platform::Renderer>();
  shown_ = this;
  Cover();
}

void WorldBackdrop::OnDestroy() {
  if (shown_.get() == this) shown_ = nullptr;
}

void WorldBackdrop::LateUpdate() {
  Cover();
}

void WorldBackdrop::Cover() {
  if (!renderer_) return;
  // The player's own picture stays in sight: the world gives way to it.
  const auto& shared = BackgroundMaterial::Shared();
  const bool own = shared && shared->mainTexture != BackgroundMaterial::DefaultPicture();
  if (renderer_->enabled() == own) renderer_->SetEnabled(!own);
  platform::Camera* cam = platform::Camera::main();
  if (!cam) return;
  const platform::Vector3 view = cam->transform()->position();
  const float high = 2.0f * std::abs(cam->orthographicSize);
  const float wide = high * std::max(cam->aspect(), 1.0f);
  transform()->SetPosition({view.x, view.y, depth});
  transform()->SetLocalScale({wide, high, 1.0f});
  const auto& material = renderer_->sharedMaterial();
  auto* filter = gameObject()->GetComponent<platform::MeshFilter>();
  if (!material || !material->mainTexture || !filter || !(high > 0.0f)) return;
  // The picture keeps its own shape: it spans the view's height and repeats
  // across, sliding by a part of the way the view has gone.
  const float tile = high * static_cast<float>(material->mainTexture->width()) /
                     static_cast<float>(material->mainTexture->height());
  const float tiles = wide / tile;
  const float slide = view.x * parallax / tile - tiles * 0.5f;
  // A view that stands still needs no new pieces.
  if (mesh_ && slide == laidSlide_ && tiles == laidTiles_) return;
  laidSlide_ = slide;
  laidTiles_ = tiles;
  // One piece of the quad for each repeat it shows, each within one picture:
  // the renderer draws those as they are, with no seams where it would cut.
  std::vector<platform::Vector3> vertices;
  std::vector<platform::Vector2> uv;
  std::vector<int> triangles;
  float u = slide - std::floor(slide), left = tiles, x = -0.5f;
  while (left > 1e-4f) {
    const float piece = std::min(1.0f - u, left);
    const float x1 = x + piece / tiles;
    const int k = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), {{x, -0.5f, 0}, {x1, -0.5f, 0}, {x1, 0.5f, 0}, {x, 0.5f, 0}});
    uv.insert(uv.end(), {{u, 0}, {u + piece, 0}, {u + piece, 1}, {u, 1}});
    for (int i : {0, 2, 1, 0, 3, 2}) triangles.push_back(k + i);
    x = x1;
    left -= piece;
    u = 0.0f;
  }
  if (!mesh_) {
    mesh_ = platform::Mesh::Create("Backdrop");
    filter->SetMesh(mesh_);
  }
  mesh_->SetVertices(std::move(vertices));
  mesh_->SetUVs(std::move(uv));
  mesh_->SetTriangles(std::move(triangles));
  mesh_->RecalculateBounds();
}

void WorldBackdrop::DumpFields(nlohmann::json& out) const {
  out["world"] = world;
}

void WaterSurface::Update() {
  auto* line = gameObject()->GetComponent<platform::LineRenderer>();
  if (!line || surface.empty() || !(period > 0.0f)) return;
  constexpr float kTwoPi = 6.28318530718f;
  const float phase = kTwoPi * platform::Time::time() / period;
  if (line->positionCount() != static_cast<int>(surface.size()))
    line->SetPositionCount(static_cast<int>(surface.size()));
  for (std::size_t i = 0; i < surface.size(); ++i) {
    const platform::Vector2 p = surface[i];
    // Two waves of their own lengths, so the surface never looks like one shape sliding.
    const float rise =
        std::sin(p.x * 1.7f - phase) * 0.7f + std::sin(p.x * 0.6f + phase * 0.5f) * 0.3f;
    line->SetPosition(static_cast<int>(i), {p.x, p.y + height * rise, 0.0f});
  }
}

}  // namespace game
