/*
 * Places a sprite's four corners in the world and queues it for drawing. LocalCorners applies
 * pivot and flips, and both bounds and Draw pass its corners through the object's matrix. Draw
 * then goes on to target coordinates and picks a plain picture copy when the corners still form a
 * rectangle, or two textured triangles when they don't.
 */
#include "platform/render/sprite_renderer.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/transform.h"

namespace platform {

// Needs a sprite; both callers check first. For a 2 x 1 unit picture with pivot (0, 0), x runs
// from 0 to 2, and flipX makes that 0 to -2. Corners keep their index when mirrored, so the
// picture's own lower left is still c[0], which Draw relies on for its edge vectors and texture
// coordinates.
void SpriteRenderer::LocalCorners(Vector3 c[4]) const {
  const Vector2 size = sprite->worldSize();
  const Vector2 piv = sprite->normalizedPivot();
  float x0 = -piv.x * size.x, x1 = x0 + size.x;
  float y0 = -piv.y * size.y, y1 = y0 + size.y;
  if (flipX) x0 = -x0, x1 = -x1;
  if (flipY) y0 = -y0, y1 = -y1;
  c[0] = {x0, y0, 0};
  c[1] = {x1, y0, 0};
  c[2] = {x1, y1, 0};
  c[3] = {x0, y1, 0};
}

Bounds SpriteRenderer::bounds() const {
  if (!sprite) return Bounds(transform()->position(), Vector3::zero());
  Vector3 c[4];
  LocalCorners(c);
  const Matrix4x4& m = transform()->localToWorldMatrix();
  Bounds b(m.MultiplyPoint(c[0]), Vector3::zero());
  // A turned sprite gets the upright box around its corners, larger than the picture itself.
  for (int i = 1; i < 4; ++i) b.Encapsulate(m.MultiplyPoint(c[i]));
  return b;
}

void SpriteRenderer::Draw(const CameraView& view, DrawList& out) {
  if (!sprite || !sprite->texture()) return;
  const Texture2D& tex = *sprite->texture();
  const Material* mat = sharedMaterial().get();
  const Color32 tint(mat ? color * mat->color : color);
  Vector3 c[4];
  LocalCorners(c);
  const Matrix4x4& m = transform()->localToWorldMatrix();
  Vector3 p[4];
  for (int i = 0; i < 4; ++i) p[i] = view.ToTarget(m.MultiplyPoint(c[i]));

  const Rect& r = sprite->rect();
  const float ax = p[1].x - p[0].x, ay = p[1].y - p[0].y;  // along the picture's rows
  const float bx = p[3].x - p[0].x, by = p[3].y - p[0].y;  // along its columns, upwards
  const float w = std::sqrt(ax * ax + ay * ay), h = std::sqrt(bx * bx + by * by);
  // Edges this short show nothing and would give the angle below no direction.
  if (w < 1e-4f || h < 1e-4f) return;

  // A rectangle on screen (turned or mirrored, not sheared) is copied whole,
  // which keeps every picture pixel where it belongs.
  if (std::fabs(ax * bx + ay * by) <= 1e-3f * w * h) {
    DrawCommand cmd;
    cmd.texture = sprite->texture();
    cmd.srcX = static_cast<int>(r.x);
    // Sprite rows count from the bottom, the source rectangle from the top: y 0 and height 16 in a
    // 64 pixel texture give srcY 48.
    cmd.srcY = tex.height() - static_cast<int>(r.y) - static_cast<int>(r.height);
    cmd.srcW = static_cast<int>(r.width);
    cmd.srcH = static_cast<int>(r.height);
    double angle = std::atan2(ay, ax) * 57.29577951308232;
    // Upwards on screen is -y on the target; the other way round is a mirror image.
    cmd.flipY = ax * by - ay * bx > 0.0f;
    // A half turn equals both flips, so it is replaced by them and the copy needs no rotation.
    // With flipX alone, a points left and b up: the cross product sets flipY and the angle is 180,
    // which ends as angle 0, flipX on, flipY off.
    if (std::fabs(std::fabs(angle) - 180.0) < 1e-3) {
      angle = 0.0;
      cmd.flipX = !cmd.flipX;
      cmd.flipY = !cmd.flipY;
    }
    if (std::fabs(angle) < 1e-3) angle = 0.0;
    cmd.angle = angle;
    // Corners 0 and 2 are opposite, so their midpoint is the centre. The destination is the
    // unturned w x h box around it; the turn is carried by angle alone.
    const float cx = (p[0].x + p[2].x) * 0.5f, cy = (p[0].y + p[2].y) * 0.5f;
    cmd.dstX = cx - w * 0.5f;
    cmd.dstY = cy - h * 0.5f;
    cmd.dstW = w;
    cmd.dstH = h;
    cmd.tint = tint;
    out.AddPicture(cmd);
    return;
  }
  // Sheared by a turned child under a stretched parent: draw as two triangles.
  static const int quad[] = {0, 1, 2, 0, 2, 3};
  const float tw = static_cast<float>(tex.width()), th = static_cast<float>(tex.height());
  const float u0 = r.x / tw, u1 = r.xMax() / tw;
  // v counts from the top, so the picture's lower edge has the larger v.
  const float v0 = 1.0f - r.y / th, v1 = 1.0f - r.yMax() / th;
  const float us[4] = {u0, u1, u1, u0}, vs[4] = {v0, v0, v1, v1};
  DrawVertex* v = out.AddTriangles(sprite->texture(), 4, quad, 6);
  for (int i = 0; i < 4; ++i) v[i] = {p[i].x, p[i].y, tint, us[i], vs[i]};
}

void SpriteRenderer::DumpFields(nlohmann::json& out) const {
  out["sprite"] = sprite ? sprite->name : std::string();
  out["sortingOrder"] = sortingOrder;
}

}  // namespace platform
