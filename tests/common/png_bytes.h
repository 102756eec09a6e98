#pragma once
// PNG files made byte by byte, for pictures that say one thing in their
// header and carry another (or almost nothing) in their body.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace testing_support {

// A PNG of 8-bit RGB whose header declares width x height, with a body of
// bodyBytes zero bytes, stored uncompressed. With height * (1 + 3 * width)
// of them it is a whole, valid black picture; with fewer it ends early.
std::vector<std::uint8_t> PngDeclaring(std::uint32_t width, std::uint32_t height,
                                       std::size_t bodyBytes);

}  // namespace testing_support
