/*
 * Builds a clip as a flat list of float curves, one for each pair of path and property. The
 * grouped calls split vector or colour keys into components through CurveOf and store each with
 * SetCurve, so playback only ever deals with single floats. They return the clip itself, which
 * lets calls be chained.
 */
#include "platform/ui/animation_clip.h"

#include <algorithm>

namespace platform {
namespace {

// Takes one float out of each key through get. The keys go through AddKey, so they may come in any
// order, and of two at the same time the later in the list wins.
template <class T, class Get>
AnimationCurve CurveOf(const std::vector<AnimationClip::Key<T>>& keys,
                       AnimationCurve::Interpolation mode, Get get) {
  AnimationCurve c;
  c.interpolation = mode;
  for (const auto& k : keys) c.AddKey(k.time, get(k.value));
  return c;
}

}  // namespace

// Replacing a curve keeps its place in the list, and bindings are applied in list order.
AnimationClip& AnimationClip::SetCurve(const std::string& path, AnimatedProperty property,
                                       AnimationCurve curve) {
  for (Binding& b : bindings_)
    if (b.path == path && b.property == property) {
      b.curve = std::move(curve);
      return *this;
    }
  bindings_.push_back({path, property, std::move(curve)});
  return *this;
}

// All three axes are replaced, even if only one is meant to change. An empty key list gives empty
// curves, which evaluate to 0 and so scale the target to nothing.
AnimationClip& AnimationClip::Scale(const std::string& path, const std::vector<Key<Vector3>>& keys,
                                    Interp mode) {
  SetCurve(path, AnimatedProperty::LocalScaleX,
           CurveOf(keys, mode, [](const Vector3& v) { return v.x; }));
  SetCurve(path, AnimatedProperty::LocalScaleY,
           CurveOf(keys, mode, [](const Vector3& v) { return v.y; }));
  return SetCurve(path, AnimatedProperty::LocalScaleZ,
                  CurveOf(keys, mode, [](const Vector3& v) { return v.z; }));
}

AnimationClip& AnimationClip::LocalPosition(const std::string& path,
                                            const std::vector<Key<Vector3>>& keys, Interp mode) {
  SetCurve(path, AnimatedProperty::LocalPositionX,
           CurveOf(keys, mode, [](const Vector3& v) { return v.x; }));
  SetCurve(path, AnimatedProperty::LocalPositionY,
           CurveOf(keys, mode, [](const Vector3& v) { return v.y; }));
  return SetCurve(path, AnimatedProperty::LocalPositionZ,
                  CurveOf(keys, mode, [](const Vector3& v) { return v.z; }));
}

AnimationClip& AnimationClip::AnchoredPosition(const std::string& path,
                                               const std::vector<Key<Vector2>>& keys, Interp mode) {
  SetCurve(path, AnimatedProperty::AnchoredPositionX,
           CurveOf(keys, mode, [](const Vector2& v) { return v.x; }));
  return SetCurve(path, AnimatedProperty::AnchoredPositionY,
                  CurveOf(keys, mode, [](const Vector2& v) { return v.y; }));
}

AnimationClip& AnimationClip::Rotation(const std::string& path,
                                       const std::vector<Key<float>>& degrees, Interp mode) {
  return SetCurve(path, AnimatedProperty::RotationZ,
                  CurveOf(degrees, mode, [](float v) { return v; }));
}

AnimationClip& AnimationClip::Colour(const std::string& path, const std::vector<Key<Color>>& keys,
                                     Interp mode) {
  SetCurve(path, AnimatedProperty::ColorR, CurveOf(keys, mode, [](const Color& c) { return c.r; }));
  SetCurve(path, AnimatedProperty::ColorG, CurveOf(keys, mode, [](const Color& c) { return c.g; }));
  SetCurve(path, AnimatedProperty::ColorB, CurveOf(keys, mode, [](const Color& c) { return c.b; }));
  return SetCurve(path, AnimatedProperty::ColorA,
                  CurveOf(keys, mode, [](const Color& c) { return c.a; }));
}

// Shares ColorA with Colour: whichever of the two is called last for a path decides its opacity.
AnimationClip& AnimationClip::Alpha(const std::string& path, const std::vector<Key<float>>& keys,
                                    Interp mode) {
  return SetCurve(path, AnimatedProperty::ColorA, CurveOf(keys, mode, [](float v) { return v; }));
}

AnimationClip& AnimationClip::Active(const std::string& path, const std::vector<Key<bool>>& keys) {
  // Constant holds each switch until the next key. Linear keys from off at 0 s to on at 1 s would
  // pass the one-half threshold at 0.5 s and switch too early.
  return SetCurve(path, AnimatedProperty::Active,
                  CurveOf(keys, Interp::Constant, [](bool on) { return on ? 1.0f : 0.0f; }));
}

// The latest last key of all curves, found anew on each call: curves ending at 0.5 and 2 give 2,
// and the shorter one holds its last value meanwhile. Without curves it is 0.
float AnimationClip::length() const {
  float len = 0.0f;
  for (const Binding& b : bindings_) len = std::max(len, b.curve.length());
  return len;
}

}  // namespace platform
