// A broken scene promise: a debug build stops at once, a release build (or a
// test of the fail-safe path) logs it and the caller returns.
#include "platform/core/scene_check.h"

#include <gtest/gtest.h>

#include "common/world.h"

namespace {

int Guarded(bool present) {
  KRAYLO_REQUIRE_OR(present, "Guarded: no window", -1);
  return 1;
}

class SceneCheckTest : public testing_support::World {};

TEST_F(SceneCheckTest, AKeptPromiseCostsNothing) {
  platform::SceneCheck::Tolerate tolerate;
  EXPECT_EQ(Guarded(true), 1);
  EXPECT_EQ(tolerate.count(), 0);
}

TEST_F(SceneCheckTest, WhenToleratedABrokenPromiseIsLoggedAndTheCallerFailsSafe) {
  platform::SceneCheck::Tolerate tolerate;
  EXPECT_FALSE(platform::SceneCheck::Strict());
  EXPECT_EQ(Guarded(false), -1);
  EXPECT_EQ(tolerate.count(), 1);
  EXPECT_TRUE(testing_support::LogContains("Guarded: no window"));
}

#ifndef NDEBUG
TEST(SceneCheckDeathTest, ADebugBuildStopsWithTheMessage) {
  EXPECT_TRUE(platform::SceneCheck::Strict());
  EXPECT_DEATH(Guarded(false), "scene reference missing: Guarded: no window");
}
#else
TEST(SceneCheckReleaseTest, AReleaseBuildCarriesOn) {
  EXPECT_FALSE(platform::SceneCheck::Strict());
  EXPECT_EQ(Guarded(false), -1);
}
#endif

}  // namespace
