// The level file reader. A level it accepts is one the game can build: every
// coordinate finite and within the bound, sizes and the period above zero,
// the ink above zero, the lists within their lengths.
#include <cmath>

#include "fuzz_support.h"
#include "levels/level_file.h"

namespace {

using game::LevelFile;

// Serves sizes and travels as well as positions, so those keep to the same bound. A NaN or an
// infinity would fail the second check too; testing it first gives it its own message.
void CheckPoint(const platform::Vector2& p) {
  KRAYLO_FUZZ_CHECK(std::isfinite(p.x) && std::isfinite(p.y), "a coordinate is not finite");
  KRAYLO_FUZZ_CHECK(
      std::fabs(p.x) <= LevelFile::kMaxCoordinate && std::fabs(p.y) <= LevelFile::kMaxCoordinate,
      "a coordinate is past the bound");
}

// The bound on size comes from CheckPoint, which lets zero and negative values through, so the
// sign is tested here: a size of (4, 0) stops the run.
void CheckZone(const LevelFile::Zone& z) {
  CheckPoint(z.at);
  CheckPoint(z.size);
  KRAYLO_FUZZ_CHECK(z.size.x > 0.0f && z.size.y > 0.0f, "a zone has no size");
}

void CheckShape(const LevelFile::Shape& s) {
  KRAYLO_FUZZ_CHECK(s.points.size() <= LevelFile::kMaxPoints, "a shape holds too many points");
  // An edge can be a single segment, so two points do; every other kind needs three.
  const std::size_t least = s.kind == LevelFile::Shape::Kind::kEdge ? 2 : 3;
  KRAYLO_FUZZ_CHECK(s.points.size() >= least, "a shape holds too few points");
  for (const platform::Vector2& p : s.points) CheckPoint(p);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string why;
  const std::optional<LevelFile> level = LevelFile::Parse(fuzzing::Text(data, size), &why);
  // Refusing is a correct outcome for bad input as long as why is filled in; the checks below need
  // a level to read.
  if (!level) {
    KRAYLO_FUZZ_CHECK(!why.empty(), "a refused level gave no reason");
    return 0;
  }
  KRAYLO_FUZZ_CHECK(level->version == LevelFile::kVersion, "a level of another version is read");
  KRAYLO_FUZZ_CHECK(level->ink > 0, "a level has no ink");
  CheckPoint(level->start);
  CheckZone(level->finish);
  // Ground is the one list that must hold something; the others may be empty, and their loops then
  // check nothing.
  KRAYLO_FUZZ_CHECK(!level->ground.empty(), "a level has no ground");
  for (const LevelFile::Zone& z : level->restart) CheckZone(z);
  for (const LevelFile::Shape& s : level->ground) CheckShape(s);
  for (const platform::Vector2& c : level->coins) CheckPoint(c);
  for (const LevelFile::Hazard& h : level->hazards) CheckPoint(h.at);
  for (const LevelFile::Mover& m : level->movers) {
    CheckShape(m.shape);
    CheckPoint(m.travel);
    // Infinity is above zero, so the sign test alone would let it pass.
    KRAYLO_FUZZ_CHECK(std::isfinite(m.period) && m.period > 0.0f, "a mover has no period");
  }
  for (const auto& road : level->hint) {
    KRAYLO_FUZZ_CHECK(road.size() >= 2, "a hint road holds fewer than two points");
    for (const platform::Vector2& p : road) CheckPoint(p);
  }
  // Counts entries in the outer lists only; a list of exactly kMaxThings passes.
  for (std::size_t n : {level->restart.size(), level->ground.size(), level->coins.size(),
                        level->hazards.size(), level->movers.size(), level->hint.size()})
    KRAYLO_FUZZ_CHECK(n <= LevelFile::kMaxThings, "a list is past its length");
  return 0;
}
