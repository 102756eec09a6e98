#pragma once
// A car as a text to share: "kraylo1:" and then, in URL-safe base64, a
// version byte, a CRC-32 of what follows it, and a deflated list of lines.
// The lines are a head (the car's name and how many strokes and wheels
// follow), one sketch per stroke and one wheel record per wheel.
//
// A sketch is what the pen did: the points it went through (hundredths of a
// world unit, each after the first as a step from the one before), the
// line's width, its colour and its depth. The meshes and outlines the car
// files keep are laid again from it, by the ribbon the pen lays them with.
//
// A code comes from outside: it is checked at every step and taken whole or
// not at all. Its records go through the car files' own readers, limits
// included, so a code can carry nothing a car file could not.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "garage/car_design.h"

namespace game {

class CarCode {
 public:
  static constexpr std::string_view kPrefix = "kraylo1:";
  static constexpr std::uint8_t kVersion = 1;
  // Far more than the largest car the workshop's physics can drive; the
  // code is refused unread beyond it.
  static constexpr std::size_t kMaxCodeChars = 256u << 10;
  // What the lines may unpack to: a hundred times a car of ten strokes,
  // and little enough that a few bytes cannot unfold into a long wait.
  static constexpr std::size_t kMaxUnpackedBytes = 1u << 20;
  // The grid points are kept on: well below a pixel of the workshop.
  static constexpr float kPointStep = 0.01f;
  static constexpr float kWidthStep = 0.001f;
  // A thinned outline has few points, and where they lie decides how the
  // physics cuts the body into pieces: they are kept finer.
  static constexpr float kOutlineStep = 0.0001f;

  // The code of `design` under the car name `name`.
  static std::string Write(const CarDesign& design, const std::string& name);
  // `lines` made into a code: what Write does with the lines it made.
  static std::string Pack(std::string_view lines, std::uint8_t version = kVersion);

  struct Shared {
    CarDesign design;
    std::string name;  // cleaned as a typed name is
  };
  // The car of a code whose wheels name designs 1 .. designs; nothing, with
  // the reason in `why`, for any text that is not a sound code.
  static std::optional<Shared> Read(std::string_view text, int designs, std::string* why = nullptr);
};

}  // namespace game
