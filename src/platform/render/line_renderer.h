#pragma once
// A line through a list of points, drawn as a band of the given width (world
// units) that runs from startWidth/startColor to endWidth/endColor. Points
// are world positions, or local to the object when useWorldSpace is off.
#include <vector>

#include "platform/render/renderer.h"

namespace platform {

class LineRenderer : public Renderer {
 public:
  bool useWorldSpace = true;
  bool loop = false;
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  Color startColor = Color::white();
  Color endColor = Color::white();

  int positionCount() const { return static_cast<int>(points_.size()); }
  // New points are placed at the origin.
  void SetPositionCount(int n);
  // An index outside 0..positionCount-1 is logged and ignored.
  void SetPosition(int index, const Vector3& p);
  Vector3 GetPosition(int index) const;
  void SetPositions(std::vector<Vector3> points) { points_ = std::move(points); }

  Bounds bounds() const override;
  bool hasSomethingToDraw() const override { return points_.size() >= 2; }
  void Draw(const CameraView& view, DrawList& out) override;
  std::string TypeName() const override { return "LineRenderer"; }

 private:
  Vector3 WorldPoint(std::size_t i) const;
  std::vector<Vector3> points_;
};

}  // namespace platform
