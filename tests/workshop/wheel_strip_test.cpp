// Wheels dragged out of the strip: where they land, how big they are, what
// a refused drop still counts, and how the strip picks and centres an entry.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/box_collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/physics/wheel_joint2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/time/time.h"
#include "platform/ui/outline.h"
#include "workshop/id.h"
#include "workshop/select_wheel.h"
#include "workshop/wheel_distance.h"
#include "workshop/workshop_world.h"

namespace {

using game::DragHandeler;
using game::Massive;
using game::SnapScrolling;
using platform::GameObject;
using platform::Vector2;

class WheelStripTest : public testing_support::WorkshopWorld {
 protected:
  void SetUp() override {
    WorkshopWorld::SetUp();
    MakeWorkshop();
    car->transform()->SetPosition({0.5f, 0.25f, 0.0f});
    MakeStrip(5);
    Step();
  }
  std::vector<GameObject*> Wheels() const { return GameObject::FindGameObjectsWithTag("Player"); }
  float WheelScale(std::size_t i) const { return Wheels().at(i)->transform()->localScale().x; }
};

TEST_F(WheelStripTest, ADropMakesAWheelJoinedToTheCarWhereItFell) {
  DragOut(0, {-1.5f, 1.0f});
  ASSERT_EQ(Wheels().size(), 1u);
  GameObject* wheel = Wheels()[0];
  EXPECT_NEAR(wheel->transform()->position().x, -1.5f, 0.02f);
  EXPECT_NEAR(wheel->transform()->position().y, 1.0f, 0.02f);
  EXPECT_EQ(wheel->transform()->parent(), nullptr) << "not a child of the car";
  ASSERT_EQ(massive->wheels.size(), 1u);
  EXPECT_EQ(massive->wheels[0].get(), wheel);

  // Joined at the drop point, in the car body's position frame.
  auto* joint = wheel->GetComponent<platform::WheelJoint2D>();
  EXPECT_EQ(joint->connectedBody(), car->GetComponent<platform::Rigidbody2D>());
  EXPECT_NEAR(joint->connectedAnchor().x, -2.0f, 0.02f);
  EXPECT_NEAR(joint->connectedAnchor().y, 0.75f, 0.02f);
  EXPECT_FALSE(wheel->GetComponent<platform::Rigidbody2D>()->simulated()) << "frozen until launch";

  // The design travels with the picture.
  EXPECT_EQ(wheel->GetComponent<platform::SpriteRenderer>()->sprite->name, "1");
  EXPECT_EQ(wheel->GetComponent<game::Id>()->id, 1);

  // The icon is home again, at rest size, and catches the pointer again.
  EXPECT_EQ(Entry(0)->transform()->parent(), strip->transform());
  EXPECT_FALSE(DragHandeler::itemBeingDragged);
  EXPECT_EQ(Massive::eventLogger.back(), "wheel");
  EXPECT_EQ(SnapScrolling::putWheels, 1);
  EXPECT_TRUE(strip->enabled());
}

TEST_F(WheelStripTest, WhileDraggedTheIconRidesOnTopOfTheCanvasAndLetsThePointerThrough) {
  GameObject* icon = Entry(0);
  const platform::Vector3 home = icon->transform()->position();
  BeginDragOut(0, {2.0f, 1.0f});
  EXPECT_EQ(icon->transform()->parent()->gameObject()->name, "Canvas");
  EXPECT_EQ(icon->transform()->parent()->children().back(), icon->transform());
  EXPECT_EQ(DragHandeler::itemBeingDragged.get(), icon);
  EXPECT_FALSE(strip->enabled()) << "the strip holds still during a drag";
  EXPECT_FLOAT_EQ(icon->transform()->localScale().x, 0.74f);
  EXPECT_NE(icon->transform()->position(), home);
  Drop();
  EXPECT_EQ(icon->transform()->position(), home);
}

TEST_F(WheelStripTest, TheSizeCycleGivesTheWheelAQuarterOfTheIcon) {
  // Within the first rest of the program's first drag: the starting size.
  DragOut(0, {-2.0f, 1.0f}, 30);
  EXPECT_FLOAT_EQ(WheelScale(0), 0.2263432f);

  // The icon starts to swell 2.5 s into the drag; a drop on the next frame
  // takes 0.74 / 4.
  BeginDragOut(0, {0.0f, 1.0f});
  // The drag began on the second of its three frames.
  const double began = platform::Time::realtimeSinceStartup() - 1.0 / 60.0;
  int frames = 0;
  while (DragHandeler::scale.x == 0.2263432f && frames < 400) {
    Step();
    ++frames;
  }
  EXPECT_NEAR(platform::Time::realtimeSinceStartup() - began, 2.5, 1.5 / 60.0);
  Drop();
  EXPECT_FLOAT_EQ(WheelScale(1), 0.185f);

  // A third drag held ten frames into the swell leaves the icon at 0.81.
  BeginDragOut(0, {2.0f, 1.0f});
  frames = 0;
  while (!(DragHandeler::scale.x > 0.185f) && frames < 400) {
    Step();
    ++frames;
  }
  Steps(9);
  Drop();
  EXPECT_NEAR(WheelScale(2), 0.25f * 0.81f, 1e-4f);
  EXPECT_NEAR(DragHandeler::startScaler.x, 0.81f, 1e-4f);

  // The next drag starts at the size the last one ended with, and its early
  // drop uses the last wheel size.
  BeginDragOut(0, {-1.0f, 2.0f});
  EXPECT_NEAR(Entry(0)->transform()->localScale().x, 0.81f, 1e-4f);
  Drop();
  EXPECT_NEAR(WheelScale(3), 0.25f * 0.81f, 1e-4f);
}

TEST_F(WheelStripTest, TheCycleSwellsHoldsShrinksAndStartsAgain) {
  BeginDragOut(0, {0.0f, 1.0f});
  float largest = 0.0f, smallest = 1.0f;
  bool grewAgain = false;
  // 2.5 s rest, 180 frames up, 1 s hold, 243 frames down, then a new rest.
  for (int f = 0; f < 60 * 14; ++f) {
    Step();
    largest = std::max(largest, DragHandeler::scale.x);
    if (largest > 0.49f) smallest = std::min(smallest, DragHandeler::scale.x);
    if (smallest < 0.08f && DragHandeler::scale.x > 0.2f) grewAgain = true;
  }
  EXPECT_NEAR(largest, 0.5f, 0.002f);
  EXPECT_NEAR(smallest, 0.0755f, 0.002f);
  EXPECT_TRUE(grewAgain) << "the cycle repeats while the drag lasts";
  Drop();
}

TEST_F(WheelStripTest, ARefusedDropStillCountsAsAWheelForUndo) {
  GameObject* block = GameObject::Create("NoWheels");
  block->tag = "RaycastBlock";
  block->transform()->SetPosition({2.0f, 1.0f, 0.0f});
  block->AddComponent<platform::BoxCollider2D>()->SetSize({2.0f, 2.0f});

  DragOut(0, {2.0f, 1.0f});
  EXPECT_TRUE(Wheels().empty());
  EXPECT_TRUE(massive->wheels.empty());
  EXPECT_EQ(Massive::eventLogger, (std::vector<std::string>{"wheel"}));
  EXPECT_EQ(SnapScrolling::putWheels, 1);

  // Any other collider does not refuse it.
  block->tag = "Untagged";
  DragOut(0, {2.0f, 1.0f});
  EXPECT_EQ(Wheels().size(), 1u);
}

TEST_F(WheelStripTest, APlainObjectIconDropsItsObjectAtFiveWheelSizes) {
  auto* drag = Entry(0)->GetComponent<DragHandeler>();
  drag->isWheel = false;
  drag->dropTemplate = {"Crate", [](GameObject& go) {
                          go.tag = "Crate";
                          go.transform()->SetLocalScale({2.0f, 3.0f, 1.0f});
                        }};
  DragOut(0, {1.0f, 1.0f});
  GameObject* crate = GameObject::FindWithTag("Crate");
  ASSERT_NE(crate, nullptr);
  EXPECT_NEAR(crate->transform()->localScale().x, 2.0f * 0.2263432f * 5.0f, 1e-5f);
  EXPECT_NEAR(crate->transform()->localScale().y, 3.0f * 0.2263432f * 5.0f, 1e-5f);
  EXPECT_TRUE(massive->wheels.empty());
  EXPECT_EQ(Massive::eventLogger.back(), "wheel");
}

TEST_F(WheelStripTest, TheStripCentresTheNearestEntryAndOnlyItCanBeDragged) {
  Steps(60);
  EXPECT_EQ(strip->selectedPanID, 0);
  EXPECT_NEAR(strip->contentRect->anchoredPosition().x, 0.0f, 1e-3f);
  EXPECT_NEAR(Entry(0)->transform()->localScale().x, 1.3f, 1e-3f);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(Entry(i)->GetComponent<DragHandeler>()->enabled(), i == 0) << i;
    EXPECT_EQ(Entry(i)->GetComponent<platform::Outline>()->enabled(), i == 0) << i;
  }
  EXPECT_EQ(strip->pansPos[3].x, -420.0f);

  // Let go between two entries, the row glides to the nearer one.
  strip->contentRect->SetAnchoredPosition({-190.0f, 0.0f});
  Steps(90);
  EXPECT_EQ(strip->selectedPanID, 1);
  EXPECT_NEAR(strip->contentRect->anchoredPosition().x, -140.0f, 0.5f);
  EXPECT_TRUE(Entry(1)->GetComponent<DragHandeler>()->enabled());
  EXPECT_FALSE(Entry(0)->GetComponent<DragHandeler>()->enabled());
}

TEST_F(WheelStripTest, PressingAnEntryJumpsTheRowToIt) {
  Steps(10);
  // Each press selects the entry just right of the centre, until entry 3.
  for (int i = 1; i <= 3; ++i) {
    platform::ScriptedInput::PointerDown(CentreOf(Entry(i)));
    Step();
    platform::ScriptedInput::PointerUp();
    Step();
    EXPECT_EQ(strip->selectedPanID, i);
    EXPECT_NEAR(strip->transform()->localPosition().x, -140.0f * static_cast<float>(i), 0.5f);
  }
  EXPECT_NEAR(strip->transform()->localPosition().x, -420.0f, 0.5f);
  Steps(30);
  EXPECT_EQ(strip->selectedPanID, 3) << "and it stays there";
  EXPECT_TRUE(GameObject::FindGameObjectsWithTag("Player").empty()) << "a press is no drop";
}

class OneEntryStripTest : public testing_support::WorkshopWorld {};

TEST_F(OneEntryStripTest, ASingleEntryIsSelectedGrownAndAtRest) {
  MakeWorkshop();
  MakeStrip(1);
  strip->contentRect->SetAnchoredPosition({35.0f, 0.0f});
  Steps(90);
  EXPECT_EQ(strip->selectedPanID, 0);
  EXPECT_NEAR(strip->contentRect->anchoredPosition().x, 0.0f, 0.05f);
  EXPECT_NEAR(Entry(0)->transform()->localScale().x, 1.3f, 1e-3f);
}

class WheelDistanceTest : public testing_support::World {};

TEST_F(WheelDistanceTest, TheSliderSpreadsTheWheelsAboutTheirStartPlaces) {
  auto wheelAt = [](float x, Vector2 anchor) {
    GameObject* go = GameObject::Create("wheel");
    go->transform()->SetPosition({x, -1.0f, 0.0f});
    go->AddComponent<platform::Rigidbody2D>();
    auto* j = go->AddComponent<platform::WheelJoint2D>();
    j->SetConnectedAnchor(anchor);
    return j;
  };
  auto* slider = platform::UiFactory::CreateSlider(
      "Spread", platform::UiFactory::CreateCanvas("Canvas")->transform(), {});
  GameObject* holder = GameObject::Create("Spread");
  auto* spread = holder->AddComponent<game::WheelDistance>();
  spread->wheelLeft = wheelAt(-1.0f, {-1.0f, -0.5f});
  spread->wheelRight = wheelAt(1.5f, {1.5f, -0.5f});
  spread->slider = slider;
  spread->offset = 2.0f;
  Step();
  // Nothing stored: the slider starts in the middle and nothing moves.
  EXPECT_FLOAT_EQ(slider->value(), 0.5f);
  EXPECT_FLOAT_EQ(spread->wheelLeft->transform()->position().x, -1.0f);

  slider->SetValueWithoutNotify(1.0f);
  spread->SetDistance();
  EXPECT_FLOAT_EQ(spread->wheelLeft->transform()->position().x, -1.25f);
  EXPECT_FLOAT_EQ(spread->wheelRight->transform()->position().x, 1.75f);
  EXPECT_FLOAT_EQ(spread->wheelLeft->connectedAnchor().x, -1.25f);
  EXPECT_FLOAT_EQ(spread->wheelRight->connectedAnchor().x, 1.75f);
  EXPECT_FLOAT_EQ(spread->wheelRight->connectedAnchor().y, -0.5f);
}

}  // namespace
