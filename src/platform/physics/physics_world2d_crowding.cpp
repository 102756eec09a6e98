// Moving bodies at the contact cap. Such a body is wedged in a pile of
// strokes: a car with road scribbles drawn over and through it. Box2D's
// time-of-impact sub-steps then shove it to and fro inside the pile (each
// one solves the pieces it reaches with twenty position passes and moves
// the whole car), and after each one the broadphase offers every pair of
// every piece of the car that left its box again: hundreds of thousands a
// step, each looked up among the body's contacts before the contact filter
// refuses it, nearly all of the cost of such a step. So once the step has
// solved such a car's contacts with the static world, those contacts sit
// out its times of impact: the pile still pushes the car about, it only no
// longer stops it at each stroke it would pass. A body of a few pieces (a
// wheel: one) keeps its times of impact, which cost little and hold it on
// the road while the pile presses it down, and so does every body below
// the cap: a car that drives normally steps exactly as it always did.
#include <algorithm>
#include <vector>

#include "platform/internal/physics/physics_world2d.h"
#include "platform/internal/physics/physics_world2d_listener.h"
#include "platform/physics/rigidbody2d.h"

namespace platform {

namespace {

// Fewer broadphase boxes than this and a time of impact costs little.
constexpr int kManyPieces = 8;

int Pieces(const b2Body& b) {
  int n = 0;
  for (const b2Fixture* f = b.GetFixtureList(); f; f = f->GetNext())
    n += f->GetShape()->GetChildCount();
  return n;
}

}  // namespace

int PhysicsWorld2D::CappedContacts(const b2Body& body) {
  int n = 0;
  for (const b2ContactEdge* e = body.GetContactList(); e && n < kMaxBodyContacts; e = e->next) ++n;
  return n;
}

void PhysicsWorld2D::NoteCrowdedBodies() {
  std::vector<const b2Body*> was;
  was.swap(crowded_);
  crowdedSolved_.clear();
  for (Rigidbody2D* rb : bodies_) {
    const b2Body* b = rb->body_;
    if (!b || b->GetType() != b2_dynamicBody || !b->IsEnabled()) continue;
    const int n = CappedContacts(*b);
    // Once crowded, a body stays so until half its contacts have gone, so
    // that one contact coming or going does not switch it back and forth.
    const bool stays =
        n >= kMaxBodyContacts / 2 && std::find(was.begin(), was.end(), b) != was.end();
    if ((n >= kMaxBodyContacts || stays) && Pieces(*b) > kManyPieces) crowded_.push_back(b);
  }
}

void PhysicsWorld2D::Listener::PostSolve(b2Contact* contact, const b2ContactImpulse*) {
  if (w_.crowded_.empty()) return;
  // Called for each touching contact of an island once the island is
  // solved, before any time of impact: the first call for a crowded body
  // takes all of its contacts with the static world out of them. Box2D
  // lets each of them in again when it next updates it, at the next step.
  for (b2Body* b : {contact->GetFixtureA()->GetBody(), contact->GetFixtureB()->GetBody()}) {
    if (std::find(w_.crowded_.begin(), w_.crowded_.end(), b) == w_.crowded_.end()) continue;
    if (std::find(w_.crowdedSolved_.begin(), w_.crowdedSolved_.end(), b) != w_.crowdedSolved_.end())
      continue;
    w_.crowdedSolved_.push_back(b);
    for (b2ContactEdge* e = b->GetContactList(); e; e = e->next)
      if (e->other->GetType() == b2_staticBody) e->contact->SetEnabled(false);
  }
}

}  // namespace platform
