#pragma once
// The two records a car is kept as: one Car per stroke and one Wheel per
// wheel, each written as one line of compact JSON. Lines come back from files
// and from the store, where they may have been damaged, so reading checks
// every member (each coordinate within kMaxWorldCoordinate of the origin)
// and gives nothing (with the reason) for a line it cannot
// trust, rather than a stroke that would upset the physics.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/vector.h"

namespace game {

// A stroke of the car.
struct Car {
  std::vector<platform::Vector3> v;
  std::vector<platform::Vector3> n;
  std::vector<int> tr;
  std::vector<platform::Vector2> coll;
  platform::Color32 clr;
  float z = 0.0f;

  // Nothing, with the reason in `why`, for a line that is not a whole,
  // sound stroke record.
  static std::optional<Car> CreateFromJSON(std::string_view jsonString, std::string* why = nullptr);
  // Nothing for a record that holds a value JSON cannot carry (a NaN or an
  // infinity), which would make a line no reader takes back.
  std::optional<std::string> ToJSON() const;

  // A 0..1 colour as bytes: clamped, scaled by 255 in float arithmetic and
  // rounded half to even. A NaN channel is taken as 0.
  static platform::Color32 ToBytes(const platform::Color& colour);
  // Bytes back to a 0..1 colour.
  static platform::Color FromBytes(const platform::Color32& bytes);
};

// A wheel of the car.
struct Wheel {
  platform::Vector3 pos;
  platform::Vector3 scale;
  platform::Vector2 anchorPos;
  int id = 0;

  static std::optional<Wheel> CreateFromJSON(std::string_view jsonString,
                                             std::string* why = nullptr);
  std::optional<std::string> ToJSON() const;
};

// Limits on what a record line may hold. A stroke drawn across a whole level
// stays far below them; a line beyond them is damage, not a car.
inline constexpr std::size_t kMaxRecordLineBytes = 16u << 20;
inline constexpr std::size_t kMaxRecordElements = 1u << 18;

// Limits on a whole car. A car built in the workshop stays far below them
// (and its physics would not run long before it reached them); a car file
// beyond them is damaged or made by hand, and only its first part is built.
inline constexpr int kMaxCarStrokes = 2048;
inline constexpr int kMaxCarWheels = 512;
// Mesh vertices and outline points of all strokes together.
inline constexpr std::size_t kMaxCarPoints = 1u << 21;
// A wheel's scale on x and y; the strip's wheels are about 1.
inline constexpr float kMinWheelScale = 0.01f;
inline constexpr float kMaxWheelScale = 100.0f;
// Car files are refused unread beyond these sizes: a car built in the
// workshop is a few hundred kilobytes of strokes and a few of wheels.
inline constexpr std::size_t kMaxCarFileBytes = 32u << 20;
inline constexpr std::size_t kMaxWheelFileBytes = 1u << 20;

}  // namespace game
