#pragma once
#include "platform/internal/guard.h"
// The physics world behind the 2D components: owns the b2World, keeps every
// body, collider and joint in step with the scene, steps, finds trigger
// overlaps Box2D does not look for, and calls the behaviours afterwards.
// Private to platform/physics: the only place (with the joints' sources)
// that speaks Box2D, in physics_world2d*.cpp, one source per concern.
// Box2D aborts on bad input, so everything is checked before it gets
// there, and nothing is created while its world is locked.
#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/core/engine_system.h"
#include "platform/core/ref.h"
#include "platform/math/vector.h"
#include "platform/physics/affine2d.h"
#include "platform/physics/collider_shapes2d.h"
#include "platform/physics/contact_point2d.h"
#include "platform/physics/raycast_hit2d.h"

namespace platform {

class Collider2D;
class GameObject;
class Joint2D;
class Rigidbody2D;

class PhysicsWorld2D final : public EngineSystem {
 public:
  PhysicsWorld2D();
  ~PhysicsWorld2D() override;

  // The world of the running engine, if anything physical exists yet.
  static PhysicsWorld2D* Current() { return current_; }
  // Made by the first body, collider or joint.
  static PhysicsWorld2D* GetOrCreate();

  int order() const override { return -100; }
  void FixedStep() override;

  bool Simulate(float dt);

  // Registration, from the components' OnEnable / OnDisable / destructors.
  // A destructor passes teardown: the object's other parts may be gone.
  void AddBody(Rigidbody2D& rb);
  void RemoveBody(Rigidbody2D& rb, bool teardown);
  void AddCollider(Collider2D& c);
  void RemoveCollider(Collider2D& c, bool teardown);
  void AddJoint(Joint2D& j);
  void RemoveJoint(Joint2D& j, bool teardown);
  // Colliders under go look again for the body they belong to.
  void RehomeSubtree(GameObject& go);
  // A collider's parent changed: it looks for its body at the next sync.
  void NoteRehome(Collider2D& c);

  // Bring bodies and colliders up to date. A query passes its layer mask and
  // the box it can reach, so that colliders it can never see stay unbuilt.
  struct Region {
    bool everything = true;
    int mask = ~0;
    b2AABB box{};
  };
  void Sync(const Region& region);
  void SyncAll();
  void SyncCollider(Collider2D& c);

  // Component state pushed into Box2D.
  void ApplyBodyType(Rigidbody2D& rb);
  void ApplySimulated(Rigidbody2D& rb);
  void ApplyMassNow(Rigidbody2D& rb);
  void TeleportFromTransform(Rigidbody2D& rb);
  void MarkTriggersChanged(Collider2D& c);
  void MarkBodyCollidersChanged(Rigidbody2D& rb);
  void RefilterAll();
  void ApplyGravity();

  b2World& world() { return *world_; }
  // How many times a collider's shapes were made anew, for checking that
  // what only moves or turns keeps them.
  std::uint64_t rebuilds() const { return rebuilds_; }
  // How many times a grown collider had only its changed chain pieces made
  // again, and how many chain points all pieces and chains were handed to
  // Box2D with: the work a growing road costs.
  std::uint64_t regrowths() const { return regrowths_; }
  std::uint64_t chainPointsMade() const { return chainPointsMade_; }
  b2Body* ground() { return ground_; }

  // Queries (Physics2D calls these after validating their input).
  void OverlapCircle(Vector2 p, float r, int mask, std::vector<Collider2D*>& out);
  void OverlapPoint(Vector2 p, int mask, std::vector<Collider2D*>& out);
  void RayCast(Vector2 origin, Vector2 dir, float distance, int mask, bool all,
               std::vector<RaycastHit2D>& out);
  // shape: a circle (radius > 0) or a box (half extents, angle in radians).
  void ShapeCast(const b2Shape& shape, Vector2 origin, float angle, Vector2 dir, float distance,
                 int mask, RaycastHit2D& out);
  bool ColliderContains(Collider2D& c, Vector2 p);

  static Collider2D* ColliderOf(const b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
  }

 private:
  class Listener;
  struct PairKey {
    const Collider2D* a;
    const Collider2D* b;
    bool operator==(const PairKey& o) const { return a == o.a && b == o.b; }
  };
  struct PairHash {
    std::size_t operator()(const PairKey& k) const {
      return std::hash<const void*>()(k.a) * 31u ^ std::hash<const void*>()(k.b);
    }
  };
  struct PairState {
    Ref<Collider2D> a, b;
    int contacts = 0;     // Box2D contacts touching (a collider has many fixtures)
    bool manual = false;  // found by our own pass (no dynamic body involved)
    bool reported = false;
    bool trigger = false;
    bool queued = false;
    Vector2 relativeVelocity;            // of b against a, at first touch
    std::vector<ContactPoint2D> points;  // normals from a towards b
  };
  struct Event {
    Ref<Collider2D> a, b;
    bool enter;
    bool trigger;
    Vector2 relativeVelocity;
    std::vector<ContactPoint2D> points;
  };

  static PairKey Key(const Collider2D* x, const Collider2D* y) {
    return x < y ? PairKey{x, y} : PairKey{y, x};
  }
  PairState& Pair(Collider2D* x, Collider2D* y);
  void Touch(const PairKey& k, PairState& s);
  void ForgetPairsOf(const Collider2D* c);

  // Which moving bodies are at the cap, before the step.
  void NoteCrowdedBodies();
  void CreateBody(Rigidbody2D& rb);
  // Out of bounds, or its motion no longer a number: stopped and disabled,
  // with a log line saying why and where.
  void TakeOutOfSimulation(Rigidbody2D& rb, Vector2 where, const char* why);
  // Before each step: no enabled body where Box2D cannot compute.
  void KeepBodiesInBounds();
  // A joint's anchors are within the bound (else it is logged once).
  bool JointInBounds(Joint2D& j);
  void SaveBodyState(Rigidbody2D& rb);
  void Rehome(Collider2D& c);
  bool WantsBuild(Collider2D& c, const Region& region);
  void CheckPlacement(Collider2D& c);
  // Notes what a turn-only change of c's placement is told from.
  static void NoteFlatPlacement(Collider2D& c);
  void SyncColliderState(Collider2D& c, bool refilterAll, const Region& region);
  static bool Unchanged(const Collider2D& c);
  void Rebuild(Collider2D& c);
  // The changed pieces of a collider that only grew; false when it must be
  // rebuilt whole.
  bool Regrow(Collider2D& c);
  void EmptyProxyBufferIfLong(std::size_t added);
  void DestroyFixtures(Collider2D& c);
  // Where a collider's fixtures are in the world now, for region tests; a
  // body that fell asleep right there wakes up.
  void NoteBuiltBounds(Collider2D& c, b2Body& body);
  b2Fixture* CreatePieceFixture(Collider2D& c, b2Body& body, const ConvexPiece2D& piece);
  // The colliders of one body that collide alike (friction, bounciness,
  // layer; solid) share their pieces: a piece the others cover gets no
  // fixture (physics_world2d_cover.cpp). Once per changed body per sync.
  void MarkCoverDirty(Rigidbody2D* rb);
  void CoverBodies();
  // Makes the fixtures of the body whose colliders' pieces wait: a sync
  // builds a body's colliders one after another, and their pieces get
  // fixtures together, before anything else is made, so nothing is made
  // only to go again and everything is made in the order it always was.
  void FlushCover();
  void CoverBody(Rigidbody2D& rb, const std::vector<Collider2D*>& colliders);
  void ApplyCover(Collider2D& c, const char* keep);
  void SetHidden(Collider2D& c, bool hidden);
  // Whether a piece of c that has no fixture holds the point, or meets the
  // circle when one is given: queries see a covered collider as drawn.
  static bool CoveredPieceTouches(const Collider2D& c, const b2CircleShape* circle, b2Vec2 point);
  void ApplyMass(Rigidbody2D& rb);
  void FlushPending(Rigidbody2D& rb);
  void SyncJoints();
  Affine2D ColliderToBody(Collider2D& c) const;
  Rigidbody2D* FindBody(Collider2D& c) const;
  bool IsNonDynamic(const Collider2D& c) const;

  void AfterStepKinematics();
  void ManualTriggers();
  void ReopenManualPairs(bool all, const std::vector<Collider2D*>& changed);
  void TestAround(Collider2D& trig, Collider2D* only);
  static bool NoteWorldBounds(Collider2D& c);
  void WriteBack();
  void Dispatch();
  void Deliver(const Event& e);

  static PhysicsWorld2D* current_;

  std::unique_ptr<b2World> world_;
  std::uint64_t rebuilds_ = 0;
  std::uint64_t regrowths_ = 0;
  std::uint64_t chainPointsMade_ = 0;
  std::vector<CleanChain2D> grown_;
  std::unique_ptr<Listener> listener_;
  b2Body* ground_ = nullptr;
  std::vector<Rigidbody2D*> bodies_;
  std::vector<Collider2D*> colliders_;
  std::vector<Joint2D*> joints_;
  bool refilter_ = false;
  bool dispatching_ = false;
  bool manualAll_ = true;
  // What a sync must look at beyond the per-collider checks.
  bool bodiesToMake_ = false;
  bool rehomePending_ = false;
  std::uint64_t materialChangesSeen_ = ~std::uint64_t{0};
  std::vector<Rigidbody2D*> writeOrder_;
  std::vector<Collider2D*> triggerChanged_;
  std::unordered_map<PairKey, PairState, PairHash> pairs_;
  std::vector<PairKey> touched_;
  ColliderShapes2D scratch_;
  bool coverPending_ = false;
  Rigidbody2D* coverWaiting_ = nullptr;
  // Colliders with a piece that has no fixture, for the queries.
  std::vector<Collider2D*> coverHidden_;
  std::size_t proxiesSinceStep_ = 0;
  // A car buried under road scribbles meets every edge of every one of them
  // with every piece of its strokes, and Box2D looks through all of a body's
  // contacts for each pair its broadphase finds (and through all contacts for
  // each time of impact): past a few thousand, a step takes seconds. A moving
  // body with this many contacts takes no new ones until some end; those it
  // has (the road it stands on) it keeps. A car of five long scribbles driving
  // a wavy road has about 500, nearly all of them boxes that only overlap.
  static constexpr int kMaxBodyContacts = 1024;
  // How many contacts `body` holds, counted up to the cap.
  static int CappedContacts(const b2Body& body);
  // Contacts per moving body, counted once a step for the contact filter.
  std::unordered_map<const b2Body*, int> bodyContacts_;
  // Moving bodies at the cap (and, once there, until half their contacts
  // have gone), and those of them whose contacts with the static world
  // have been solved in this step.
  std::vector<const b2Body*> crowded_;
  std::vector<const b2Body*> crowdedSolved_;
};

}  // namespace platform
