/*
 * Pins down the numeric behaviour of the math helpers: rounding, clamping, smoothing, rotations,
 * colour bytes and random ranges. SmoothDamp and Random carry state from call to call, the first
 * in a velocity the caller owns and the second in a seeded generator, so their tests start from a
 * known state. Rotations are compared within a tolerance, as their trigonometry is not exact in
 * floats.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/math/color.h"
#include "platform/math/mathf.h"
#include "platform/math/quaternion.h"
#include "platform/math/random.h"

namespace {

using namespace platform;

// Rounding halves up would give 1 and 3 for 0.5 and 2.5. The last two cases sit just either side
// of 2.5, to show that only an exact half goes to the even neighbour.
TEST(Mathf, RoundsHalfToEven) {
  struct Case {
    float in;
    int out;
  };
  for (const Case& c : {Case{0.5f, 0}, Case{1.5f, 2}, Case{2.5f, 2}, Case{3.5f, 4}, Case{-0.5f, 0},
                        Case{-1.5f, -2}, Case{2.4999f, 2}, Case{2.5001f, 3}}) {
    EXPECT_EQ(Mathf::RoundToInt(c.in), c.out) << c.in;
  }
}

TEST(Mathf, ClampAndApproximately) {
  EXPECT_EQ(Mathf::Clamp(5.0f, 0.0f, 1.0f), 1.0f);
  EXPECT_EQ(Mathf::Clamp(-5, 0, 3), 0);
  EXPECT_EQ(Mathf::Clamp01(0.25f), 0.25f);
  EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
  EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
  EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
  // The tolerance grows with the values: neighbouring floats near 1,000,000 are 0.0625 apart and
  // that gap passes, while 0.001 near 1 fails.
  EXPECT_TRUE(Mathf::Approximately(1000000.0f, 1000000.06f));
}

TEST(Mathf, SmoothDampArrivesWithoutOvershootAndRespectsMaxSpeed) {
  float v = 0.0f;
  float x = 0.0f;
  float maxStep = 0.0f;
  // 200 steps of 0.02 s make 4 s, over 13 times the smoothing time of 0.3 s. v carries the speed
  // from one call to the next.
  for (int i = 0; i < 200; ++i) {
    const float before = x;
    x = Mathf::SmoothDamp(x, 10.0f, v, 0.3f, 1000.0f, 0.02f);
    EXPECT_LE(x, 10.0f);
    maxStep = std::max(maxStep, x - before);
  }
  EXPECT_NEAR(x, 10.0f, 1e-3f);

  // A speed cap of 5 units/s: never more than 0.1 per 0.02 s step (a little
  // slack for the spring's own velocity term).
  v = 0.0f;
  x = 0.0f;
  for (int i = 0; i < 50; ++i) {
    const float before = x;
    x = Mathf::SmoothDamp(x, 100.0f, v, 0.3f, 5.0f, 0.02f);
    EXPECT_LE(x - before, 0.1f * 1.05f);
  }
  // A zero time step changes nothing.
  v = 0.0f;
  EXPECT_EQ(Mathf::SmoothDamp(3.0f, 10.0f, v, 0.3f, 100.0f, 0.0f), 3.0f);
}

TEST(Mathf, SmoothDampOfAPointMatchesTheScalarOnOneAxis) {
  Vector3 vel;
  float sv = 0.0f;
  Vector3 p;
  float s = 0.0f;
  for (int i = 0; i < 30; ++i) {
    p = Mathf::SmoothDamp(p, {4, 0, 0}, vel, 0.2f, 1e6f, 0.02f);
    s = Mathf::SmoothDamp(s, 4.0f, sv, 0.2f, 1e6f, 0.02f);
    EXPECT_NEAR(p.x, s, 1e-4f);
  }
}

TEST(Quaternion, EulerRoundTripsAndRotatesVectors) {
  // Angles have to come back between 0 and 360: 270 as 270, not as the equal turn of -90.
  for (float z : {0.0f, 30.0f, 90.0f, 179.0f, 270.0f, 359.0f}) {
    const Quaternion q = Quaternion::Euler(0, 0, z);
    EXPECT_NEAR(q.eulerAngles().z, z, 1e-3f) << z;
  }
  const Vector3 e{10, 20, 30};
  const Vector3 back = Quaternion::Euler(e).eulerAngles();
  EXPECT_NEAR(back.x, 10, 1e-3f);
  EXPECT_NEAR(back.y, 20, 1e-3f);
  EXPECT_NEAR(back.z, 30, 1e-3f);
  const Vector3 r = Quaternion::Euler(0, 0, 90) * Vector3{1, 0, 0};
  EXPECT_NEAR(r.x, 0, 1e-6f);
  EXPECT_NEAR(r.y, 1, 1e-6f);
  // Angles add as turns about z do.
  EXPECT_NEAR((Quaternion::Euler(0, 0, 50) * Quaternion::Euler(0, 0, 60)).eulerAngles().z, 110.0f,
              1e-3f);
}

TEST(Quaternion, AngleAxisAndFromToRotation) {
  EXPECT_TRUE(Quaternion::AngleAxis(90, {0, 0, 1}) == Quaternion::Euler(0, 0, 90));
  const Quaternion q = Quaternion::FromToRotation({1, 0, 0}, {0, 1, 0});
  EXPECT_NEAR(q.eulerAngles().z, 90.0f, 1e-3f);
  // Opposite directions in the plane turn about z.
  const Vector3 flipped = Quaternion::FromToRotation({1, 0, 0}, {-1, 0, 0}) * Vector3{1, 0, 0};
  // Opposite vectors have a zero cross product, which gives no axis, so the turn needs one chosen
  // for it.
  EXPECT_NEAR(flipped.x, -1.0f, 1e-5f);
  EXPECT_NEAR(flipped.z, 0.0f, 1e-5f);
  // Zero vectors give no rotation rather than NaN.
  EXPECT_TRUE(Quaternion::FromToRotation({0, 0, 0}, {1, 0, 0}) == Quaternion::identity());
}

TEST(Color, BytesRoundHalfToEvenAndClamp) {
  const Color32 c = Color{0.5f, 1.5f, -1.0f, 2.5f / 255.0f};
  EXPECT_EQ(c.r, 128);  // 127.5 -> 128 (even)
  EXPECT_EQ(c.g, 255);
  EXPECT_EQ(c.b, 0);
  EXPECT_EQ(c.a, 2);  // 2.5 -> 2 (even)
  const Color back = Color32{255, 0, 51, 255};
  EXPECT_FLOAT_EQ(back.b, 0.2f);
}

TEST(Random, RangesAndSeeding) {
  Random::InitState(7);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int v = Random::Range(0, 5);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 5);  // the top is exclusive
    seen.insert(v);
  }
  EXPECT_EQ(seen.size(), 5u);
  // An empty or reversed range returns its first argument instead of failing.
  EXPECT_EQ(Random::Range(3, 3), 3);
  EXPECT_EQ(Random::Range(4, 2), 4);

  // Both ends of a float range can come out, and nothing beyond them.
  Random::Generator g(1);
  // Each starts at the far end so that the draws replace it. About 20 of the 200,000 draws should
  // land in the lowest 1e-4, and as many in the highest.
  float lo = 1.0f, hi = 0.0f;
  for (int i = 0; i < 200000; ++i) {
    const float f = g.Range(0.0f, 1.0f);
    ASSERT_GE(f, 0.0f);
    ASSERT_LE(f, 1.0f);
    lo = std::min(lo, f);
    hi = std::max(hi, f);
  }
  EXPECT_LT(lo, 1e-4f);
  EXPECT_GT(hi, 1.0f - 1e-4f);

  Random::InitState(42);
  const int a = Random::Range(0, 1000000);
  const float b = Random::Range(-5.0f, 5.0f);
  // The same seed repeats the values only for the same calls in the same order, as each draw moves
  // the shared state on.
  Random::InitState(42);
  EXPECT_EQ(Random::Range(0, 1000000), a);
  EXPECT_EQ(Random::Range(-5.0f, 5.0f), b);
}

}  // namespace
