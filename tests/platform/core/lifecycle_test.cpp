/*
 * Pins down when objects and behaviours get their lifecycle calls, how destruction and scene loads
 * wait for the end of a frame, and which objects the searches find. Recorder behaviours write
 * their calls as "label.Call" into one shared journal, each test advances frames with Step or
 * Steps, and the journal is then compared with an exact list. Tests clear the journal just before
 * the part they study, since creation calls are logged too. Ref handles are used to ask whether an
 * object is still there after a frame that may have destroyed it.
 */
#include <gtest/gtest.h>

#include "common/world.h"
#include "platform/core/ref.h"
#include "platform/core/scene.h"
#include "platform/core/shared_state.h"
#include "recorder.h"

namespace {

using namespace platform;
using testing_support::Journal;
using testing_support::MakeRecorded;
using testing_support::Recorder;
using Strings = std::vector<std::string>;

class LifecycleTest : public testing_support::World {
 protected:
  // The journal is a static that outlives a single test, so it is emptied here. Clearing after
  // World::SetUp also drops anything logged while the world was being set up.
  void SetUp() override {
    World::SetUp();
    Journal().clear();
  }
};

TEST_F(LifecycleTest, InstantiateRunsCreationCallsAfterTheBuildAndBeforeItReturns) {
  // Recorder prints field at the moment Awake runs, so "pen.Awake(7)" proves that the whole build
  // function ran first. The tip leaves field at its default and logs 0. The expected order
  // finishes the parent's Awake and OnEnable before the child's begin.
  Template pen{"Pen", [](GameObject& go) {
                 auto* r = go.AddComponent<Recorder>();
                 r->label = "pen";
                 r->field = 7;  // a field the scene sets: Awake must see it
                 GameObject* tip = GameObject::Create("Tip", go.transform());
                 auto* t = tip->AddComponent<Recorder>();
                 t->label = "tip";
               }};
  GameObject* go = Instantiate(pen, {1, 2, 0}, Quaternion::Euler(0, 0, 90));
  EXPECT_EQ(Journal(), (Strings{"pen.Awake(7)", "pen.OnEnable", "tip.Awake(0)", "tip.OnEnable"}));
  EXPECT_EQ(go->name, "Pen");
  EXPECT_EQ(go->transform()->position(), Vector3(1, 2, 0));
  EXPECT_NEAR(go->transform()->eulerAngles().z, 90.0f, 1e-3f);
  ASSERT_NE(go->transform()->Find("Tip"), nullptr);
}

TEST_F(LifecycleTest, StartComesBeforeTheFirstFixedUpdateAndUpdate) {
  GameObject* go = MakeRecorded("a");
  go->GetComponent<Recorder>()->logFrames = true;
  // Awake and OnEnable were logged by MakeRecorded already; clearing them leaves just the calls
  // made by the frame itself.
  Journal().clear();
  Step(0.02);  // one fixed step in this frame
  EXPECT_EQ(Journal(), (Strings{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, ObjectsMadeDuringUpdateStartNextFrame) {
  struct Spawner : Behaviour {
    void Update() override {
      // logFrames is switched on at once so that an Update arriving too early would be written
      // down. The done flag limits the spawner to one object over both frames.
      if (!done) MakeRecorded("late")->GetComponent<Recorder>()->logFrames = true;
      done = true;
    }
    bool done = false;
  };
  GameObject::Create("spawner")->AddComponent<Spawner>();
  Step(0.001);
  // Created mid-Update: creation calls at once, but no Update before Start.
  EXPECT_EQ(Journal(), (Strings{"late.Awake(0)", "late.OnEnable"}));
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "late.Update"), 0);
  Step(0.001);
  // The iterators are taken after the second Step because a growing journal would invalidate them.
  // find returns end() for a missing entry, so Start is asserted to exist before its position is
  // compared.
  auto start = std::find(Journal().begin(), Journal().end(), "late.Start");
  auto update = std::find(Journal().begin(), Journal().end(), "late.Update");
  ASSERT_NE(start, Journal().end());
  EXPECT_LT(start, update);
}

TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrameWithChildren) {
  GameObject* parent = MakeRecorded("p");
  GameObject* child = MakeRecorded("c", parent->transform());
  // Refs are taken while the objects live, because they turn false once the target is gone. The
  // raw parent and child pointers must not be followed after the frame that destroys them.
  Ref<GameObject> refParent = parent;
  Ref<Recorder> refChild = child->GetComponent<Recorder>();
  // This frame uses up the pending Start calls, so that the cleared journal will hold nothing but
  // the effects of Destroy.
  Step();
  Journal().clear();

  Destroy(parent);
  // Still answers until the frame ends.
  EXPECT_TRUE(refParent);
  EXPECT_TRUE(refChild);
  EXPECT_EQ(refParent->name, "p");
  EXPECT_NE(GameObject::Find("c"), nullptr)
      << "marked objects are still there until the frame ends";

  // The end of this frame carries out the destruction. Teardown goes from child to parent, with
  // OnDisable before OnDestroy on each, so a child can still count on its parent while it shuts
  // down.
  Step();
  EXPECT_FALSE(refParent);
  EXPECT_FALSE(refChild);
  EXPECT_TRUE(refChild == nullptr);
  EXPECT_EQ(GameObject::Find("p"), nullptr);
  // Marked objects got no more frame calls; both were told they go.
  EXPECT_EQ(Journal(), (Strings{"c.OnDisable", "c.OnDestroy", "p.OnDisable", "p.OnDestroy"}));
}

TEST_F(LifecycleTest, MarkedObjectsGetNoMoreUpdates) {
  struct Killer : Behaviour {
    Ref<GameObject> victim;
    bool armed = false;
    void Update() override {
      if (armed) Destroy(victim.get());
    }
  };
  // The killer updates first, so the victim is marked before its own turn.
  auto* killer = GameObject::Create("k")->AddComponent<Killer>();
  GameObject* victim = MakeRecorded("v");
  victim->GetComponent<Recorder>()->logFrames = true;
  killer->victim = victim;
  // A first frame with the killer unarmed lets the victim start and update normally. Without it, a
  // missing Update in the next frame could be put down to the victim not having started.
  Step(0.001);
  Journal().clear();
  killer->armed = true;
  Step(0.001);
  // logFrames is on, so an Update in the marking frame would stand before OnDisable. Its absence
  // shows that the mark stops frame calls at once, although the teardown itself waits.
  EXPECT_EQ(Journal(), (Strings{"v.OnDisable", "v.OnDestroy"}));
  EXPECT_FALSE(killer->victim);
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObject) {
  GameObject* go = MakeRecorded("a");
  Ref<Recorder> r = go->GetComponent<Recorder>();
  // Passing the component rather than its object removes that one component at the end of the
  // frame; the raw go pointer therefore stays valid below.
  Destroy(r.get());
  Step();
  EXPECT_FALSE(r);
  EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
  EXPECT_TRUE(Ref<GameObject>(go));
}

TEST_F(LifecycleTest, InactiveObjectsGetNoCallsAndAwakeOnFirstActivation) {
  // The object switches itself off inside its own build, before the creation calls are due, so
  // Instantiate returns without Awake or OnEnable having run.
  Template t{"Hidden", [](GameObject& go) {
               go.AddComponent<Recorder>()->label = "h";
               go.SetActive(false);
             }};
  GameObject* go = Instantiate(t);
  Steps(3);
  EXPECT_TRUE(Journal().empty());
  go->SetActive(true);
  EXPECT_EQ(Journal(), (Strings{"h.Awake(0)", "h.OnEnable"}));
  // Start still waits for a frame after the first activation. It is the last entry because
  // logFrames is off, so the Update that may follow leaves no trace in the journal.
  Step();
  EXPECT_EQ(Journal().back(), "h.Start");
  go->SetActive(false);
  EXPECT_EQ(Journal().back(), "h.OnDisable");
  // The updates counter rises even when logFrames is off, which makes it usable here to show that
  // three inactive frames bring no Update.
  const int updates = go->GetComponent<Recorder>()->updates;
  Steps(3);
  EXPECT_EQ(go->GetComponent<Recorder>()->updates, updates);
  go->SetActive(true);
  // Awake and Start only ever once.
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "h.Awake(0)"), 1);
  // A repeated Start would come in the next frame rather than inside SetActive, so a frame must
  // pass before the count means anything.
  Step();
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "h.Start"), 1);
}

TEST_F(LifecycleTest, ChildOfAnInactiveParentWakesWithTheParent) {
  GameObject* parent = GameObject::Create("p");
  // The parent goes inactive before the child is made. The child keeps its own active flag but is
  // inactive through the hierarchy, so its creation calls are held back until the parent is
  // switched on.
  parent->SetActive(false);
  GameObject* child = MakeRecorded("c", parent->transform());
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
  EXPECT_TRUE(Journal().empty());
  parent->SetActive(true);
  EXPECT_TRUE(child->activeInHierarchy());
  EXPECT_EQ(Journal(), (Strings{"c.Awake(0)", "c.OnEnable"}));
}

TEST_F(LifecycleTest, DisabledBehaviourGetsNoFrameCallsButKeepsItsRoutines) {
  struct Counter : Behaviour {
    int ticks = 0;
    int updates = 0;
    void Start() override { StartRoutine(Tick()); }
    void Update() override { ++updates; }
    // The endless loop gives up control at NextFrame, so it ticks once a frame and never blocks
    // the caller.
    Routine Tick() {
      for (;;) {
        ++ticks;
        co_await NextFrame();
      }
    }
  };
  auto* c = GameObject::Create("c")->AddComponent<Counter>();
  Steps(2);
  c->SetEnabled(false);
  // Both counts are read after disabling, and the checks compare against them. Over the next three
  // frames updates stays put while ticks grows by 3, which separates frame calls from routines.
  const int updates = c->updates;
  const int ticks = c->ticks;
  Steps(3);
  EXPECT_EQ(c->updates, updates);
  EXPECT_EQ(c->ticks, ticks + 3);
}

TEST_F(LifecycleTest, SceneLoadBuildsAllThenStartsAllAndKeepsPersistentObjects) {
  auto first = [] {
    MakeRecorded("s0a");
    GameObject* keep = MakeRecorded("keeper");
    DontDestroyOnLoad(keep);
  };
  auto second = [] {
    MakeRecorded("s1a");
    MakeRecorded("s1b");
  };
  engine->SetSceneList({{"first", first}, {"second", second}});
  engine->LoadSceneNow(0);
  Step();
  // The two Refs follow one object that is kept and one that belongs to the old scene, across a
  // load that destroys the second.
  Ref<GameObject> keeper = GameObject::Find("keeper");
  Ref<GameObject> old = GameObject::Find("s0a");
  Journal().clear();

  // The load is carried out at the end of the next Step: the old scene is torn down first, then
  // the new one is built, with Awake and OnEnable for each object. Start follows a frame later.
  // The keeper has no entry in the list, so it was neither shut down nor woken again.
  SceneManager::LoadScene(1);
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 0) << "a load waits for the frame's end";
  Step();
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 1);
  EXPECT_EQ(Journal(), (Strings{"s0a.OnDisable", "s0a.OnDestroy", "s1a.Awake(0)", "s1a.OnEnable",
                                "s1b.Awake(0)", "s1b.OnEnable"}));
  Journal().clear();
  Step();
  EXPECT_EQ(Journal(), (Strings{"s1a.Start", "s1b.Start"}));
  EXPECT_FALSE(old);
  ASSERT_TRUE(keeper);
  EXPECT_EQ(GameObject::Find("keeper"), keeper.get());
}

// A child made later under a kept object is kept with it.
TEST_F(LifecycleTest, AChildMadeUnderAKeptObjectSurvivesTheNextLoad) {
  auto first = [] { DontDestroyOnLoad(GameObject::Create("keeper")); };
  auto second = [] { GameObject::Create("other"); };
  engine->SetSceneList({{"first", first}, {"second", second}});
  engine->LoadSceneNow(0);
  Step();
  // The child is made after DontDestroyOnLoad was called on its parent, so it has to be kept
  // through its place in the hierarchy rather than by a mark of its own.
  Ref<GameObject> child = GameObject::Create("panel", GameObject::Find("keeper")->transform());
  SceneManager::LoadScene(1);
  // The first frame ends with the load, and the second runs in the new scene, so an object dropped
  // late would also be noticed.
  Steps(2);
  ASSERT_TRUE(child);
  EXPECT_EQ(child->transform()->parent()->gameObject()->name, "keeper");
}

TEST_F(LifecycleTest, SearchesSeeActiveObjectsInCreationOrder) {
  // Two objects share a name and a tag so that the result depends on creation order, and a third
  // with the same tag is inactive so that it must be left out.
  GameObject* canvas = GameObject::Create("Canvas");
  GameObject* launch = GameObject::Create("Launch", canvas->transform());
  GameObject* a = GameObject::Create("Trail");
  a->tag = "trail";
  GameObject* b = GameObject::Create("Trail");
  b->tag = "trail";
  GameObject* hidden = GameObject::Create("Hidden");
  hidden->tag = "trail";
  hidden->SetActive(false);
  MakeRecorded("r1");
  MakeRecorded("r2")->SetActive(false);

  EXPECT_EQ(GameObject::Find("Trail"), a);
  // A slash steps from a parent to its child, while a bare name also finds an object that is not
  // at the root.
  EXPECT_EQ(GameObject::Find("Canvas/Launch"), launch);
  EXPECT_EQ(GameObject::Find("Launch"), launch);
  EXPECT_EQ(GameObject::Find("Canvas/Nope"), nullptr);
  EXPECT_EQ(GameObject::Find("Hidden"), nullptr);
  EXPECT_EQ(GameObject::FindWithTag("trail"), a);
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("trail"), (std::vector<GameObject*>{a, b}));
  auto recorders = FindObjectsOfType<Recorder>();
  ASSERT_EQ(recorders.size(), 1u);
  EXPECT_EQ(recorders[0]->label, "r1");
}

TEST_F(LifecycleTest, SharedStateResetsOnProgramStart) {
  // Both statics last for the whole process, so running the test again does not register the reset
  // twice, and the lambda can reach shared without capturing it.
  static int shared = 0;
  static const bool registered = SharedState::Register("test", [] { shared = 0; });
  ASSERT_TRUE(registered);
  shared = 42;
  SharedState::ProgramStart();
  EXPECT_EQ(shared, 0);
}

}  // namespace
