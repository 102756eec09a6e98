// The pointer's way to the interface: hits from the top, handlers up the
// parents, clicks, drags and their threshold, and the world input beside it.
#include "platform/ui/event_system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/i_begin_drag_handler.h"
#include "platform/ui/i_drag_handler.h"
#include "platform/ui/i_end_drag_handler.h"
#include "platform/ui/i_pointer_down_handler.h"
#include "platform/ui/i_pointer_up_handler.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_rect.h"
#include "ui_world.h"

namespace {

using namespace platform;

// The tests drive a simulated mouse through whole frames and check which interface object receives
// each event. A test builds objects under the root canvas, runs a frame with Step, then presses,
// moves and releases with Click, Down, MoveTo, Up or Drag at screen points. Results come back
// through listener counters, the events written by Recorder, the rays counted by CountedImage and
// the presses Pen sees. With the root centred on (960, 540), an object placed at {0, 0} lies under
// that point, and objects made later in the same parent are hit first.
class EventSystemTest : public testing_support::UiWorld {
 protected:
  void SetUp() override {
    UiWorld::SetUp();
    MakeCanvas();
  }
  // The listener keeps a reference to the caller's counter, so the counter must live at least as
  // long as the button can be clicked.
  Button* MakeButton(const std::string& name, Vector2 at, int& clicks) {
    Button* b = UiFactory::CreateButton(name, root(), At(at, {200, 80}), name);
    b->onClick.AddListener([&clicks] { ++clicks; });
    return b;
  }
};

// Writes every event it gets, with the pointer's state at that moment.
class Recorder : public Behaviour,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
 public:
  std::vector<std::string> events;
  // Holds the latest move only, since each drag event overwrites it.
  Vector2 lastDelta;
  void OnPointerDown(PointerEventData&) override { events.push_back("down"); }
  void OnPointerUp(PointerEventData&) override { events.push_back("up"); }
  // The check wants the place of the press, not where the pointer has got to when the drag begins.
  // It also ties this class to drags that start at (960, 540).
  void OnBeginDrag(PointerEventData& e) override {
    events.push_back("begin");
    EXPECT_EQ(e.pressPosition, Vector2(960, 540));
  }
  void OnDrag(PointerEventData& e) override {
    events.push_back("drag");
    lastDelta = e.delta;
  }
  void OnEndDrag(PointerEventData&) override { events.push_back("end"); }
};

// A picture that counts the rays cast at it.
class CountedImage : public Image {
 public:
  int casts = 0;
  // Counts the call and then leaves the answer to Image, so counting doesn't change what is hit.
  bool Raycast(Vector2 screen) override {
    ++casts;
    return Image::Raycast(screen);
  }
};

// The world's pen reads the input directly, as game behaviours do.
class Pen : public Behaviour {
 public:
  int presses = 0;
  void Update() override {
    if (Input::GetMouseButtonDown(0)) ++presses;
  }
};

TEST_F(EventSystemTest, ClickCallsTheButtonOnceAndADisabledButtonNever) {
  int clicks = 0, lockedClicks = 0;
  MakeButton("Go", {-300, 0}, clicks);
  Button* locked = MakeButton("Locked", {300, 0}, lockedClicks);
  locked->interactable = false;
  Step();
  // The button is 200 wide and centred 300 left of the middle, so it spans x 560 to 760 and this
  // click at 660 lands in its centre.
  Click({960 - 300, 540});
  Click({960 + 300, 540});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(lockedClicks, 0);
  Step();
  Step();
  EXPECT_EQ(clicks, 1) << "no click left over in later frames";
}

TEST_F(EventSystemTest, ReleaseElsewhereIsNoClick) {
  int clicks = 0;
  MakeButton("Go", {0, 0}, clicks);
  Step();
  Down({960, 540});
  // The button reaches only 40 above its centre, up to y = 580, so 900 is well clear of it.
  MoveTo({960, 900});  // off the button (no drag handler, so no drag either)
  Up();
  EXPECT_EQ(clicks, 0);
}

TEST_F(EventSystemTest, TheTopmostGraphicTakesThePress) {
  int clicks = 0;
  MakeButton("Under", {0, 0}, clicks);
  // Made after the button and larger than it, so it hides the whole button from the pointer. Its
  // alpha of 0.2 makes no difference: a nearly clear picture still blocks.
  Image* cover =
      UiFactory::CreateImage("Cover", root(), At({0, 0}, {400, 400}), Color(0, 0, 0, 0.2f));
  Step();
  Click({960, 540});
  EXPECT_EQ(clicks, 0) << "an image drawn above the button blocks it";

  cover->raycastTarget = false;
  Click({960, 540});
  EXPECT_EQ(clicks, 1) << "with hit-blocking off the press goes through";
}

TEST_F(EventSystemTest, AGroupThatDoesNotBlockLetsPressesThrough) {
  int clicks = 0, coverClicks = 0;
  MakeButton("Under", {0, 0}, clicks);
  Button* cover = UiFactory::CreateButton("Cover", root(), At({0, 0}, {400, 400}), "");
  cover->onClick.AddListener([&] { ++coverClicks; });
  auto* group = cover->gameObject()->AddComponent<CanvasGroup>();
  group->blocksRaycasts = false;
  Step();
  Click({960, 540});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(coverClicks, 0);

  // A group that blocks but is not interactable keeps the press and does nothing.
  group->blocksRaycasts = true;
  // Neither counter may move now: clicks keeps its 1 from the first press, because the blocking
  // cover stops the second from reaching the button below.
  group->interactable = false;
  Click({960, 540});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(coverClicks, 0);
}

TEST_F(EventSystemTest, GroupsAboveAButtonDecideWhetherItCatchesThePress) {
  struct Case {
    bool outerBlocks, innerBlocks, innerIgnoresParents;
    int clicks, underClicks;
  };
  // The inner button catches the press when its own group blocks and the outer one either blocks
  // too or is ignored. In the second case the outer group's false wins over the inner true, so the
  // press falls to the button below; in the third, ignoring parents brings it back.
  for (const Case& k : {Case{true, true, false, 1, 0}, Case{false, true, false, 0, 1},
                        Case{false, true, true, 1, 0}, Case{true, false, true, 0, 1}}) {
    // Message writes bools as words, so a failure in the first case is labelled "truetruefalse".
    SCOPED_TRACE(testing::Message() << k.outerBlocks << k.innerBlocks << k.innerIgnoresParents);
    int clicks = 0, underClicks = 0;
    // Made before the outer object, so it lies beneath and catches whatever the groups let
    // through.
    Button* under = MakeButton("Under", {0, 0}, underClicks);
    GameObject* outer = UiFactory::CreateObject("Outer", root(), At({0, 0}, {600, 600}));
    outer->AddComponent<CanvasGroup>()->blocksRaycasts = k.outerBlocks;
    GameObject* inner =
        UiFactory::CreateObject("Inner", outer->transform(), At({0, 0}, {600, 600}));
    auto* group = inner->AddComponent<CanvasGroup>();
    group->blocksRaycasts = k.innerBlocks;
    group->ignoreParentGroups = k.innerIgnoresParents;
    UiFactory::CreateButton("Go", inner->transform(), At({0, 0}, {200, 80}), "Go")
        ->onClick.AddListener([&clicks] { ++clicks; });
    Step();
    Click({960, 540});
    EXPECT_EQ(clicks, k.clicks);
    EXPECT_EQ(underClicks, k.underClicks);
    // The listeners refer to counters local to this pass, and the next pass builds at the same
    // place. Both trees must therefore be gone, with a frame run, before the loop goes round.
    Destroy(outer);
    Destroy(under->gameObject());
    Step();
  }
}

TEST_F(EventSystemTest, APressOnAControlStillReachesTheWorldInput) {
  int clicks = 0;
  MakeButton("Go", {0, 0}, clicks);
  Pen* pen = GameObject::Create("Pen")->AddComponent<Pen>();
  Step();
  Click({960, 540});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(pen->presses, 1);
  // Read straight after Click, with no further Step that could move the input on from the release.
  EXPECT_TRUE(Input::GetMouseButtonUp(0)) << "the event system leaves the input as it was";
}

TEST_F(EventSystemTest, EventsGoToTheNearestHandlerAmongTheParents) {
  Image* panel = UiFactory::CreateImage("Panel", root(), At({0, 0}, {600, 600}));
  auto* rec = panel->gameObject()->AddComponent<Recorder>();
  // A plain picture inside the panel, with no handlers of its own.
  UiFactory::CreateImage("Picture", panel->transform(), At({0, 0}, {100, 100}), Color::red());
  Step();
  // Forty pixels in 4 moves is 10 a move. The pointer ends at x = 1000, still over the picture,
  // which spans 910 to 1010, yet the events go to the panel's recorder.
  Drag({960, 540}, {960 + 40, 540}, 4);
  // The first move of 10 pixels reaches the threshold: the drag begins and moves.
  EXPECT_EQ(rec->events, (std::vector<std::string>{"down", "begin", "drag", "drag", "drag", "drag",
                                                   "up", "end"}))
      << "the pressed object is the drag object: it keeps its press until the release";
  // The delta is that of a single move, 10, not the 40 travelled since the press.
  EXPECT_EQ(rec->lastDelta, Vector2(10, 0));
}

TEST_F(EventSystemTest, SmallMovesStayAClick) {
  int clicks = 0;
  Button* b = MakeButton("Go", {0, 0}, clicks);
  auto* rec = b->gameObject()->AddComponent<Recorder>();
  Step();
  // Three moves of 3 pixels make 9, one short of the 10 that begins a drag in the test above. The
  // release at x = 969 is still on the button, so the click counts.
  Drag({960, 540}, {960 + 9, 540}, 3);
  EXPECT_EQ(rec->events, (std::vector<std::string>{"down", "up"}));
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, ADragFromAButtonInAScrollViewScrollsAndDoesNotClick) {
  ScrollRect* view =
      UiFactory::CreateScrollView("List", root(), At({0, 0}, {600, 400}), {600, 1200});
  // Without inertia the content can't glide on after the release, which would spoil the distance
  // measured below.
  view->inertia = false;
  int clicks = 0;
  Button* item = UiFactory::CreateButton("Item", view->content->transform(),
                                         {{0.5f, 1}, {0, -100}, {500, 150}}, "x");
  item->onClick.AddListener([&] { ++clicks; });
  Step();
  // Asked from the laid-out rectangle after a frame, so the test needn't work out where the
  // anchors put the item.
  const Vector2 onItem = item->gameObject()->GetComponent<RectTransform>()->centerOnScreen();
  const float y0 = view->content->anchoredPosition().y;
  // Five moves of 20 pixels each pass the threshold at once. The content must follow the full 100,
  // with nothing lost to the threshold, and it has 1200 - 400 = 800 units of travel to do so.
  Drag(onItem, onItem + Vector2{0, 100}, 5);
  EXPECT_EQ(clicks, 0);
  EXPECT_NEAR(view->content->anchoredPosition().y - y0, 100, 0.5f);
  EXPECT_FALSE(item->isPressed());
}

TEST_F(EventSystemTest, RaycastAllListsHitsFromTheTop) {
  UiFactory::CreateImage("Back", root(), At({0, 0}, {400, 400}));
  UiFactory::CreateImage("Front", root(), At({0, 0}, {100, 100}));
  // The higher number puts this canvas in front of the root one, so its picture leads the list;
  // within the root, the later sibling comes before the earlier.
  Canvas* over = UiFactory::CreateCanvas("Over", 5);
  UiFactory::CreateImage("Popup", over->transform(), At({0, 0}, {50, 50}));
  Step();
  std::vector<std::string> names;
  for (GameObject* go : EventSystem::current()->RaycastAll({960, 540})) names.push_back(go->name);
  EXPECT_EQ(names, (std::vector<std::string>{"Popup", "Front", "Back"}));
  EXPECT_TRUE(EventSystem::current()->RaycastAll({10, 10}).empty());
}

TEST_F(EventSystemTest, AButtonDestroyedByItsOwnClickIsNoTrouble) {
  int clicks = 0;
  Button* b = MakeButton("Once", {0, 0}, clicks);
  // Runs after the counting listener added in MakeButton. From the first click on, b must not be
  // used by the test, and the second click must find nothing to call.
  b->onClick.AddListener([b] { Destroy(b->gameObject()); });
  Step();
  Click({960, 540});
  Click({960, 540});
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, ARestingPointerCastsNoRayButAPressFindsWhatCameUnderIt) {
  auto* back =
      UiFactory::CreateObject("Back", root(), At({0, 0}, {800, 800}))->AddComponent<CountedImage>();
  MoveTo({960, 540});
  // Cleared after the move, which may cast rays of its own, so that only the idle frames are
  // counted.
  back->casts = 0;
  Steps(5);
  EXPECT_EQ(back->casts, 0) << "nothing happened to the pointer: no ray";
  EXPECT_TRUE(EventSystem::current()->IsPointerOverGameObject());

  // A button opens under the resting pointer: the press is its.
  int clicks = 0;
  MakeButton("Go", {0, 0}, clicks);
  Step();
  // The pointer is already at this point, so no movement announces the new button; the press
  // itself has to look again.
  Click({960, 540});
  EXPECT_EQ(clicks, 1);
  EXPECT_GT(back->casts, 0) << "the press and the release cast the ray";

  // Everything goes away under the resting pointer: it is over nothing now.
  root()->gameObject()->SetActive(false);
  // One frame is enough to notice the change, although the pointer hasn't moved.
  Step();
  EXPECT_FALSE(EventSystem::current()->IsPointerOverGameObject());
}

}  // namespace
