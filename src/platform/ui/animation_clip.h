#pragma once
// A named animation built in code: curves on properties of the animated
// object or of its children (by path, "" for the object itself). The clip's
// length is its last key.
#include <string>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/vector.h"
#include "platform/ui/animation_curve.h"

namespace platform {

enum class WrapMode { Once, Loop, PingPong, ClampForever };

enum class AnimatedProperty {
  LocalPositionX,
  LocalPositionY,
  LocalPositionZ,
  AnchoredPositionX,
  AnchoredPositionY,
  LocalScaleX,
  LocalScaleY,
  LocalScaleZ,
  RotationZ,  // degrees about the axis out of the screen
  ColorR,
  ColorG,
  ColorB,
  ColorA,  // of an image, a text or a sprite
  Active,  // above one half: active
};

class AnimationClip {
 public:
  struct Binding {
    std::string path;
    AnimatedProperty property;
    AnimationCurve curve;
  };
  using Interp = AnimationCurve::Interpolation;
  template <class T>
  struct Key {
    float time;
    T value;
  };

  explicit AnimationClip(std::string name = "", WrapMode wrap = WrapMode::Once)
      : name(std::move(name)), wrapMode(wrap) {}

  std::string name;
  WrapMode wrapMode = WrapMode::Once;

  // A second curve for the same path and property replaces the first.
  AnimationClip& SetCurve(const std::string& path, AnimatedProperty property, AnimationCurve curve);

  // The usual groups of curves in one call each.
  AnimationClip& Scale(const std::string& path, const std::vector<Key<Vector3>>& keys,
                       Interp mode = Interp::Linear);
  AnimationClip& LocalPosition(const std::string& path, const std::vector<Key<Vector3>>& keys,
                               Interp mode = Interp::Linear);
  AnimationClip& AnchoredPosition(const std::string& path, const std::vector<Key<Vector2>>& keys,
                                  Interp mode = Interp::Linear);
  AnimationClip& Rotation(const std::string& path, const std::vector<Key<float>>& degrees,
                          Interp mode = Interp::Linear);
  AnimationClip& Colour(const std::string& path, const std::vector<Key<Color>>& keys,
                        Interp mode = Interp::Linear);
  AnimationClip& Alpha(const std::string& path, const std::vector<Key<float>>& keys,
                       Interp mode = Interp::Linear);
  AnimationClip& Active(const std::string& path, const std::vector<Key<bool>>& keys);

  const std::vector<Binding>& bindings() const { return bindings_; }
  float length() const;

 private:
  std::vector<Binding> bindings_;
};

}  // namespace platform
