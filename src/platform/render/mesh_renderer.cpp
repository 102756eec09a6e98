#include "platform/render/mesh_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "platform/render/mesh_filter.h"

namespace platform {
namespace {

// A corner of a triangle being cut into tiles: target position, colour and
// tiled texture coordinates (v up, whole numbers at tile edges).
struct Corner {
  float x, y;
  float r, g, b, a;
  float u, v;
};

Corner Mix(const Corner& p, const Corner& q, float t) {
  return {p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t, p.r + (q.r - p.r) * t,
          p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t, p.a + (q.a - p.a) * t,
          p.u + (q.u - p.u) * t, p.v + (q.v - p.v) * t};
}

// Keeps the part of poly where sign * (coordinate - edge) >= 0. A side is
// cut only where it truly crosses the line: a corner lying on the line is
// kept once as it is, never again as a crossing of the side leaving it, so
// a quad whose diagonal runs through tile corners gives no doubled corners.
int ClipAgainst(const Corner* in, int n, Corner* out, bool onU, float edge, float sign) {
  int m = 0;
  for (int i = 0; i < n; ++i) {
    const Corner& p = in[i];
    const Corner& q = in[(i + 1) % n];
    const float dp = sign * ((onU ? p.u : p.v) - edge);
    const float dq = sign * ((onU ? q.u : q.v) - edge);
    if (dp >= 0.0f) out[m++] = p;
    if ((dp > 0.0f && dq < 0.0f) || (dp < 0.0f && dq > 0.0f)) out[m++] = Mix(p, q, dp / (dp - dq));
  }
  return m;
}

bool SamePlace(const Corner& p, const Corner& q) {
  constexpr float kClose = 1e-3f;  // target pixels
  return std::fabs(p.x - q.x) < kClose && std::fabs(p.y - q.y) < kClose;
}

// Drops corners that sit on the one before them, then tells whether a piece
// with any area is left. The software renderer takes two triangles in a row
// sharing two corners for a rectangle when their corners line up; next to a
// triangle of no area a real one can pass that test and neither is drawn.
int WithoutRepeats(Corner* poly, int n) {
  int m = 0;
  for (int i = 0; i < n; ++i)
    if (m == 0 || !SamePlace(poly[i], poly[m - 1])) poly[m++] = poly[i];
  while (m > 1 && SamePlace(poly[m - 1], poly[0])) --m;
  if (m < 3) return 0;
  float twiceArea = 0.0f;
  for (int i = 0; i < m; ++i) {
    const Corner& p = poly[i];
    const Corner& q = poly[(i + 1) % m];
    twiceArea += p.x * q.y - q.x * p.y;
  }
  return std::fabs(twiceArea) > 1e-4f ? m : 0;
}

std::uint8_t Byte(float v) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// The device takes texture coordinates inside 0..1 only, so a repeated
// picture is drawn as one piece per tile it covers.
constexpr int kMaxTilesPerTriangle = 4096;

// Whether any of a piece lies on the target (width x height pixels): one
// wholly off it draws nothing.
bool OnTarget(const Corner* poly, int n, float width, float height) {
  float minX = poly[0].x, maxX = minX, minY = poly[0].y, maxY = minY;
  for (int k = 1; k < n; ++k) {
    minX = std::min(minX, poly[k].x), maxX = std::max(maxX, poly[k].x);
    minY = std::min(minY, poly[k].y), maxY = std::max(maxY, poly[k].y);
  }
  return maxX > 0.0f && minX < width && maxY > 0.0f && minY < height;
}

// The pieces that lie off the target are left out: a backdrop far wider than
// the view would otherwise hand the device every tile of it.
void AddTiled(const std::shared_ptr<Texture2D>& tex, const Corner tri[3], const CameraView& view,
              DrawList& out) {
  float minU = tri[0].u, maxU = minU, minV = tri[0].v, maxV = minV;
  for (int k = 1; k < 3; ++k) {
    minU = std::min(minU, tri[k].u), maxU = std::max(maxU, tri[k].u);
    minV = std::min(minV, tri[k].v), maxV = std::max(maxV, tri[k].v);
  }
  const int i0 = static_cast<int>(std::floor(minU)), i1 = static_cast<int>(std::ceil(maxU));
  const int j0 = static_cast<int>(std::floor(minV)), j1 = static_cast<int>(std::ceil(maxV));
  if (static_cast<long long>(std::max(i1 - i0, 1)) * std::max(j1 - j0, 1) > kMaxTilesPerTriangle) {
    static bool warned = false;
    if (!warned)
      Debug::LogWarning("MeshRenderer: tiling too fine to draw, the picture is left out");
    warned = true;
    return;
  }
  static const int fan[] = {0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 5, 0, 5, 6, 0, 6, 7, 0, 7, 8};
  Corner a[10], b[10];
  for (int j = j0; j < std::max(j1, j0 + 1); ++j) {
    for (int i = i0; i < std::max(i1, i0 + 1); ++i) {
      int n = ClipAgainst(tri, 3, a, true, static_cast<float>(i), 1.0f);
      n = ClipAgainst(a, n, b, true, static_cast<float>(i + 1), -1.0f);
      n = ClipAgainst(b, n, a, false, static_cast<float>(j), 1.0f);
      n = WithoutRepeats(b, ClipAgainst(a, n, b, false, static_cast<float>(j + 1), -1.0f));
      if (n < 3 || !OnTarget(b, n, view.width, view.height)) continue;
      DrawVertex* v = out.AddTriangles(tex, n, fan, (n - 2) * 3);
      for (int k = 0; k < n; ++k) {
        const Corner& c = b[k];
        v[k] = {c.x, c.y, Color32{Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)},
                std::clamp(c.u - static_cast<float>(i), 0.0f, 1.0f),
                std::clamp(1.0f - (c.v - static_cast<float>(j)), 0.0f, 1.0f)};
      }
    }
  }
}

Vector3 Place(const Matrix4x4& m, const CameraView& view, const Vector3& p) {
  return view.ToTarget(m.MultiplyPoint(p));
}

}  // namespace

const MeshFilter* MeshRenderer::Filter() const {
  const MeshFilter* f = filter_.get();
  if (!f || f->destroyMarked()) {
    filter_ = gameObject()->GetComponent<MeshFilter>();
    f = filter_.get();
  }
  return f;
}

bool MeshRenderer::hasSomethingToDraw() const {
  const MeshFilter* f = Filter();
  return f && f->mesh() && !f->mesh()->triangles().empty();
}

Bounds MeshRenderer::bounds() const {
  const MeshFilter* f = Filter();
  if (!f || !f->mesh()) return Bounds(transform()->position(), Vector3::zero());
  const Bounds& local = f->mesh()->bounds();
  const Matrix4x4& m = transform()->localToWorldMatrix();
  // Exactly the same numbers: any change, however small, is measured again.
  const bool same = measured_ && std::memcmp(&local, &local_, sizeof local) == 0 &&
                    std::memcmp(m.m, placed_.m, sizeof m.m) == 0;
  if (!same) {
    world_ = local.Transformed(m);
    local_ = local;
    placed_ = m;
    measured_ = true;
  }
  return world_;
}

void MeshRenderer::Draw(const CameraView& view, DrawList& out) {
  const MeshFilter* f = Filter();
  if (!f || !f->mesh()) return;
  const Mesh& mesh = *f->mesh();
  const std::vector<Vector3>& verts = mesh.vertices();
  const std::vector<int>& tris = mesh.triangles();
  if (verts.empty() || tris.empty()) return;
  const Material* mat = sharedMaterial().get();
  const Color tint = mat ? mat->color : Color::white();
  const std::vector<Color32>& colors = mesh.colors();
  const std::shared_ptr<Texture2D> tex =
      mat && mat->mainTexture && !mesh.uv().empty() ? mat->mainTexture : nullptr;

  const Matrix4x4& m = transform()->localToWorldMatrix();
  auto colorAt = [&](std::size_t i) { return colors.empty() ? tint : tint * Color(colors[i]); };

  if (!tex) {
    // Straight into the draw list: a flat ribbon needs no scratch copy.
    DrawVertex* v = out.AddTriangles(nullptr, static_cast<int>(verts.size()), tris.data(),
                                     static_cast<int>(tris.size()));
    if (!v) return;
    const Color32 flat(tint);
    for (std::size_t i = 0; i < verts.size(); ++i) {
      const Vector3 t = Place(m, view, verts[i]);
      v[i] = {t.x, t.y, flat, 0.0f, 0.0f};
    }
    if (!colors.empty())
      for (std::size_t i = 0; i < verts.size(); ++i) v[i].color = Color32(colorAt(i));
    return;
  }

  targets_.resize(verts.size());
  for (std::size_t i = 0; i < verts.size(); ++i) targets_[i] = Place(m, view, verts[i]);

  const Vector2 scale = mat->mainTextureScale, offset = mat->mainTextureOffset;
  const std::vector<Vector2>& uv = mesh.uv();
  auto tiled = [&](std::size_t i) {
    return Vector2{uv[i].x * scale.x + offset.x, uv[i].y * scale.y + offset.y};
  };
  bool insideOneTile = true;
  for (std::size_t i = 0; i < uv.size() && insideOneTile; ++i) {
    const Vector2 t = tiled(i);
    insideOneTile = t.x >= -1e-5f && t.x <= 1.00001f && t.y >= -1e-5f && t.y <= 1.00001f;
  }
  // A clamped picture does not repeat: its edge texels stretch instead.
  if (insideOneTile || tex->wrapMode == TextureWrapMode::Clamp) {
    DrawVertex* v = out.AddTriangles(tex, static_cast<int>(verts.size()), tris.data(),
                                     static_cast<int>(tris.size()));
    for (std::size_t i = 0; i < verts.size(); ++i) {
      const Vector2 t = tiled(i);
      v[i] = {targets_[i].x, targets_[i].y, Color32(colorAt(i)), std::clamp(t.x, 0.0f, 1.0f),
              std::clamp(1.0f - t.y, 0.0f, 1.0f)};
    }
    return;
  }
  for (std::size_t t = 0; t + 2 < tris.size(); t += 3) {
    Corner tri[3];
    for (int k = 0; k < 3; ++k) {
      const std::size_t i = static_cast<std::size_t>(tris[t + k]);
      const Color c = colorAt(i);
      const Vector2 w = tiled(i);
      tri[k] = {targets_[i].x, targets_[i].y, c.r, c.g, c.b, c.a, w.x, w.y};
    }
    AddTiled(tex, tri, view, out);
  }
}

}  // namespace platform
