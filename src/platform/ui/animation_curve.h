#pragma once
// A value over time given by keys. Between two keys the value moves in a
// straight line, eases in and out (smooth), or holds the earlier key
// (constant, for switches); before the first key and after the last it stays
// at that key.
#include <vector>

namespace platform {

class AnimationCurve {
 public:
  enum class Interpolation { Linear, Smooth, Constant };
  struct Key {
    float time = 0.0f;
    float value = 0.0f;
  };

  AnimationCurve() = default;
  AnimationCurve(std::vector<Key> keys, Interpolation interpolation = Interpolation::Linear);
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  static AnimationCurve Smooth(float t0, float v0, float t1, float v1);

  // Keeps the keys ordered by time; a key at the time of another replaces it.
  void AddKey(float time, float value);
  float Evaluate(float time) const;

  const std::vector<Key>& keys() const { return keys_; }
  Interpolation interpolation = Interpolation::Linear;
  float length() const { return keys_.empty() ? 0.0f : keys_.back().time; }

 private:
  std::vector<Key> keys_;
};

}  // namespace platform
