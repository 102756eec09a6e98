/*
 * Turns a list of points into one flat quad per segment, built in target pixels so that the band
 * always faces the camera. Width and colour are blended by segment number, not by distance along
 * the line. Points pass through WorldPoint() first, so bounds() and Draw() treat local and world
 * points alike.
 */
#include "platform/render/line_renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/debug.h"
#include "platform/core/transform.h"

namespace platform {

void LineRenderer::SetPositionCount(int n) {
  // A negative count is taken as zero and empties the line.
  points_.resize(static_cast<std::size_t>(std::max(n, 0)));
}

void LineRenderer::SetPosition(int index, const Vector3& p) {
  if (index < 0 || index >= positionCount()) {
    Debug::LogError("LineRenderer::SetPosition: index " + std::to_string(index) + " outside 0.." +
                    std::to_string(positionCount() - 1));
    return;
  }
  points_[static_cast<std::size_t>(index)] = p;
}

Vector3 LineRenderer::GetPosition(int index) const {
  // Unlike SetPosition, a bad index gives the origin without a log line.
  if (index < 0 || index >= positionCount()) return Vector3::zero();
  return points_[static_cast<std::size_t>(index)];
}

Vector3 LineRenderer::WorldPoint(std::size_t i) const {
  return useWorldSpace ? points_[i] : transform()->TransformPoint(points_[i]);
}

Bounds LineRenderer::bounds() const {
  if (points_.empty()) return Bounds(transform()->position(), Vector3::zero());
  Bounds b(WorldPoint(0), Vector3::zero());
  for (std::size_t i = 1; i < points_.size(); ++i) b.Encapsulate(WorldPoint(i));
  // Half the wider end covers the band's reach to either side of its points.
  const float pad = std::max(startWidth, endWidth) * 0.5f;
  b.extents += Vector3(pad, pad, 0.0f);
  return b;
}

void LineRenderer::Draw(const CameraView& view, DrawList& out) {
  const std::size_t n = points_.size();
  if (n < 2) return;
  // A loop has one more segment, from the last point back to the first; the modulo below wraps
  // only for that one.
  const std::size_t segments = loop ? n : n - 1;
  static const int quad[] = {0, 1, 2, 0, 2, 3};
  const Material* mat = sharedMaterial().get();
  const Color tint = mat ? mat->color : Color::white();
  for (std::size_t s = 0; s < segments; ++s) {
    // With 5 points and no loop there are 4 segments, and segment 1 runs from 0.25 to 0.5.
    const float t0 = static_cast<float>(s) / static_cast<float>(segments);
    const float t1 = static_cast<float>(s + 1) / static_cast<float>(segments);
    const Vector3 a = view.ToTarget(WorldPoint(s)), b = view.ToTarget(WorldPoint((s + 1) % n));
    const float dx = b.x - a.x, dy = b.y - a.y, len = std::sqrt(dx * dx + dy * dy);
    // Points that land on the same pixel position give no direction, and dividing by their length
    // would fail.
    if (len < 1e-4f) continue;
    // The segment's direction turned a quarter and scaled to length 1, so the offsets below are
    // half widths in pixels.
    const float nx = -dy / len, ny = dx / len;
    const float wa = (startWidth + (endWidth - startWidth) * t0) * view.pixelsPerUnit * 0.5f;
    const float wb = (startWidth + (endWidth - startWidth) * t1) * view.pixelsPerUnit * 0.5f;
    const Color32 ca(tint * Color::Lerp(startColor, endColor, t0));
    const Color32 cb(tint * Color::Lerp(startColor, endColor, t1));
    DrawVertex* v = out.AddTriangles(nullptr, 4, quad, 6);
    v[0] = {a.x + nx * wa, a.y + ny * wa, ca, 0, 0};
    v[1] = {b.x + nx * wb, b.y + ny * wb, cb, 0, 0};
    v[2] = {b.x - nx * wb, b.y - ny * wb, cb, 0, 0};
    v[3] = {a.x - nx * wa, a.y - ny * wa, ca, 0, 0};
  }
}

}  // namespace platform
