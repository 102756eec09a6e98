// Trigger pairs Box2D never looks at. Box2D makes contacts only where a
// dynamic body is involved, yet a road drawn through a coin must collect it
// and a spinning saw must notice a static bomb. So after each step, triggers
// on static and kinematic bodies that moved or changed (or all of them, when
// something global changed) look around in the broadphase themselves and test
// overlaps with b2TestOverlap; pairs found this way are marked manual, and
// feed the same enter/exit dispatch as Box2D's own contacts.
#include <unordered_set>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/internal/physics/box2d_convert2d.h"
#include "platform/internal/physics/physics_world2d.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/rigidbody2d.h"

namespace platform {

using box2d_convert::BoxOf;
using box2d_convert::Overlaps;
using box2d_convert::V2;

void PhysicsWorld2D::ManualTriggers() {
  if (!manualAll_ && triggerChanged_.empty()) return;
  const bool all = manualAll_;
  manualAll_ = false;
  std::vector<Collider2D*> changed;
  changed.swap(triggerChanged_);
  for (Collider2D* c : changed) c->changedForTriggers_ = false;
  ReopenManualPairs(all, changed);
  const std::vector<Collider2D*>& list = all ? colliders_ : changed;
  std::vector<Collider2D*> triggers;
  bool triggersListed = false;
  for (Collider2D* c : list) {
    if (!c->registered_ || !IsNonDynamic(*c)) continue;
    if (c->isTrigger_) {
      if (!all) NoteWorldBounds(*c);
      TestAround(*c, nullptr);
      continue;
    }
    if (all) continue;  // every trigger looks around for itself
    // A solid that moved: only the triggers near it need to look again.
    if (!NoteWorldBounds(*c)) continue;
    if (!triggersListed) {
      for (Collider2D* t : colliders_)
        if (t->isTrigger_ && t->registered_ && IsNonDynamic(*t)) triggers.push_back(t);
      triggersListed = true;
    }
    const b2AABB cb = BoxOf(c->worldLo_, c->worldHi_);
    for (Collider2D* t : triggers)
      if (t != c && Overlaps(BoxOf(t->worldLo_, t->worldHi_), cb)) TestAround(*t, c);
  }
}

// Manual pairs that involve something changed are found afresh: a pair not
// found again this time ends.
void PhysicsWorld2D::ReopenManualPairs(bool all, const std::vector<Collider2D*>& changed) {
  std::unordered_set<const Collider2D*> changedSet(changed.begin(), changed.end());
  for (auto& [k, s] : pairs_) {
    if (!s.manual) continue;
    if (all || changedSet.count(k.a) || changedSet.count(k.b)) {
      s.manual = false;
      Touch(k, s);
    }
  }
}

// Every fixture near the trigger's (only those of `only`, if given) that is
// not on a dynamic body.
void PhysicsWorld2D::TestAround(Collider2D& trig, Collider2D* only) {
  const b2BroadPhase& bp = world_->GetContactManager().m_broadPhase;
  for (b2Fixture* f : trig.fixtures_) {
    const b2Body* fb = f->GetBody();
    if (!fb->IsEnabled()) continue;
    for (int32 child = 0; child < f->GetShape()->GetChildCount(); ++child) {
      struct Finder {
        PhysicsWorld2D* w;
        const b2BroadPhase* bp;
        Collider2D* trig;
        Collider2D* only;
        b2Fixture* f;
        int32 child;
        bool QueryCallback(int32 id) {
          auto* proxy = static_cast<b2FixtureProxy*>(bp->GetUserData(id));
          b2Fixture* g = proxy->fixture;
          Collider2D* d = ColliderOf(g);
          if (!d || d == trig || (only && d != only)) return true;
          if (g->GetBody()->GetType() == b2_dynamicBody) return true;
          if (trig->body_ && trig->body_ == d->body_) return true;
          if (Physics2D::GetIgnoreLayerCollision(trig->gameObject()->layer, d->gameObject()->layer))
            return true;
          auto it = w->pairs_.find(Key(trig, d));
          if (it != w->pairs_.end() && it->second.manual) return true;
          if (!b2TestOverlap(f->GetShape(), child, g->GetShape(), proxy->childIndex,
                             f->GetBody()->GetTransform(), g->GetBody()->GetTransform()))
            return true;
          PairState& s = w->Pair(trig, d);
          s.manual = true;
          if (s.contacts == 0) s.trigger = true;
          w->Touch(Key(trig, d), s);
          return true;
        }
      } finder{this, &bp, &trig, only, f, child};
      bp.Query(&finder, f->GetAABB(child));
    }
  }
}

// The box around the fixtures' broadphase boxes; false when there are none.
bool PhysicsWorld2D::NoteWorldBounds(Collider2D& c) {
  if (c.boundsNoted_) {
    c.boundsNoted_ = false;
    return !c.fixtures_.empty();
  }
  b2AABB box;
  box.lowerBound.SetZero();
  box.upperBound.SetZero();
  bool any = false;
  for (b2Fixture* f : c.fixtures_) {
    for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i) {
      if (!any) {
        box = f->GetAABB(i);
        any = true;
      } else {
        box.Combine(f->GetAABB(i));
      }
    }
  }
  if (any) {
    c.worldLo_ = V2(box.lowerBound);
    c.worldHi_ = V2(box.upperBound);
  }
  return any;
}

}  // namespace platform
