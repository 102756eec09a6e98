/*
 * Checks that KindCast gives the same pointer, or null, as dynamic_cast for components reached
 * through a Component pointer. A base, a class derived from it and an unrelated sibling cover the
 * hits and the misses, and a null pointer is asked about too.
 */
#include "platform/core/kind_cast.h"

#include <gtest/gtest.h>

#include "common/world.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"

namespace {

using namespace platform;

class KindCastTest : public testing_support::World {};

// A behaviour has a second base besides Component, so a wrong pointer
// adjustment on the way down shows.
class Base : public Behaviour {
 public:
  int mark = 7;
};
class Derived : public Base {};
class Other : public Behaviour {};

TEST_F(KindCastTest, AnswersAsDynamicCastDoesEveryTimeItIsAsked) {
  GameObject* go = GameObject::Create("Thing");
  Component* derived = go->AddComponent<Derived>();
  Component* other = go->AddComponent<Other>();
  Component* transform = go->transform();
  // The second round repeats every question, so an answer that changed after its first use would
  // show.
  for (int ask = 0; ask < 2; ++ask) {
    SCOPED_TRACE(ask);
    EXPECT_EQ(KindCast<Base>(derived), dynamic_cast<Base*>(derived));
    ASSERT_NE(KindCast<Base>(derived), nullptr);
    // Reading the field goes through the converted address, so a misplaced pointer would not give
    // 7.
    EXPECT_EQ(KindCast<Base>(derived)->mark, 7);
    EXPECT_EQ(KindCast<Behaviour>(derived), dynamic_cast<Behaviour*>(derived));
    EXPECT_EQ(KindCast<Base>(other), nullptr);
    EXPECT_EQ(KindCast<Base>(transform), nullptr);
    EXPECT_EQ(KindCast<Base>(nullptr), nullptr);
  }
}

}  // namespace
