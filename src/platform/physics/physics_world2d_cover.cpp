// Pieces that a body's other colliders cover get no fixture. Every stroke of
// a car is a collider of its own on the car's body, and strokes scribbled
// over each other pile up hundreds of pieces where a few would do; Box2D
// pays for each one on every pair its broadphase finds (it looks through
// all of the body's contacts), so a heavily scribbled car on the ground
// made every step slow. Among the solid colliders of one moving body that
// collide alike, a piece the others cover adds nothing anything could touch:
// touching it is touching them. The mass stays the colliders' own, taken
// from every piece. Worked out once per changed body, just before the next
// step or query, and applied as a difference: only the pieces whose cover
// changed gain or lose a fixture, so an unchanged body costs nothing.
#include <algorithm>
#include <numeric>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/internal/physics/physics_world2d.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/piece_cover2d.h"
#include "platform/physics/rigidbody2d.h"

namespace platform {

void PhysicsWorld2D::MarkCoverDirty(Rigidbody2D* rb) {
  if (!rb) return;
  rb->coverDirty_ = true;
  coverPending_ = true;
}

void PhysicsWorld2D::SetHidden(Collider2D& c, bool hidden) {
  if (c.hidden_ == hidden) return;
  c.hidden_ = hidden;
  if (hidden) {
    coverHidden_.push_back(&c);
  } else {
    std::erase(coverHidden_, &c);
  }
}

void PhysicsWorld2D::FlushCover() {
  Rigidbody2D* rb = coverWaiting_;
  if (!rb) return;
  coverWaiting_ = nullptr;
  rb->coverDirty_ = false;
  std::vector<Collider2D*> members;
  for (Collider2D* c : colliders_)
    if (c->body_ == rb && c->built_ && !c->pieces_.empty()) members.push_back(c);
  CoverBody(*rb, members);
}

void PhysicsWorld2D::CoverBodies() {
  coverPending_ = false;
  std::unordered_map<const Rigidbody2D*, std::size_t> slot;
  std::vector<Rigidbody2D*> changed;
  for (Rigidbody2D* rb : bodies_) {
    if (!rb->coverDirty_) continue;
    rb->coverDirty_ = false;
    if (!rb->body_) continue;  // its colliders are built once it is made
    slot.emplace(rb, changed.size());
    changed.push_back(rb);
  }
  if (changed.empty()) return;
  // One sweep over the colliders, in their order, for all the changed bodies.
  std::vector<std::vector<Collider2D*>> members(changed.size());
  for (Collider2D* c : colliders_) {
    if (!c->body_ || !c->built_ || c->pieces_.empty()) continue;
    if (auto it = slot.find(c->body_); it != slot.end()) members[it->second].push_back(c);
  }
  for (std::size_t i = 0; i < changed.size(); ++i) CoverBody(*changed[i], members[i]);
}

void PhysicsWorld2D::CoverBody(Rigidbody2D& rb, const std::vector<Collider2D*>& colliders) {
  const std::size_t n = colliders.size();
  if (n == 0) return;
  // Where each collider's flags start in `keep`.
  std::vector<std::size_t> first(n + 1, 0);
  for (std::size_t i = 0; i < n; ++i) first[i + 1] = first[i] + colliders[i]->pieces_.size();
  std::vector<char> keep(first[n], 1);
  if (rb.body_->GetType() == b2_dynamicBody && n > 1) {
    // Colliders that collide alike, side by side (in their order within).
    auto key = [](const Collider2D* c) {
      return std::tuple(c->gameObject()->layer, c->friction(), c->bounciness());
    };
    auto alike = [&](const Collider2D* x, const Collider2D* y) { return key(x) == key(y); };
    auto before = [&](const Collider2D* x, const Collider2D* y) { return key(x) < key(y); };
    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
      return before(colliders[a], colliders[b]);
    });
    std::vector<ConvexPiece2D> pieces;
    std::vector<char> dropped;
    for (std::size_t g = 0; g < n;) {
      std::size_t end = g + 1;
      while (end < n && alike(colliders[order[g]], colliders[order[end]])) ++end;
      if (end - g > 1) {
        pieces.clear();
        for (std::size_t k = g; k < end; ++k) {
          const auto& own = colliders[order[k]]->pieces_;
          pieces.insert(pieces.end(), own.begin(), own.end());
        }
        PieceCover2D::MarkCovered(pieces, dropped);
        std::size_t at = 0;
        for (std::size_t k = g; k < end; ++k)
          for (std::size_t p = first[order[k]]; p < first[order[k] + 1]; ++p)
            keep[p] = !dropped[at++];
      }
      g = end;
    }
  }
  std::size_t make = 0;
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t p = 0; p < colliders[i]->pieces_.size(); ++p)
      make += keep[first[i] + p] && !colliders[i]->pieceFixtures_[p];
  EmptyProxyBufferIfLong(make);
  for (std::size_t i = 0; i < n; ++i) ApplyCover(*colliders[i], keep.data() + first[i]);
}

void PhysicsWorld2D::ApplyCover(Collider2D& c, const char* keep) {
  b2Body& body = *c.body_->body_;
  // What goes is gone from the collider's list before anything is made:
  // Box2D hands the memory of a fixture it destroyed to the next one made,
  // so a new fixture can have the address of one that went, and would be
  // struck from the list with it and outlive its collider on the body.
  std::vector<b2Fixture*> gone;
  for (std::size_t i = 0; i < c.pieces_.size(); ++i) {
    b2Fixture*& f = c.pieceFixtures_[i];
    if (keep[i] || !f) continue;
    gone.push_back(f);
    body.DestroyFixture(f);
    f = nullptr;
  }
  if (!gone.empty()) {
    // Box2D works the body's mass out afresh from the fixtures it has left.
    c.body_->massDirty_ = true;
    std::sort(gone.begin(), gone.end());
    std::erase_if(c.fixtures_,
                  [&](b2Fixture* f) { return std::binary_search(gone.begin(), gone.end(), f); });
  }
  std::size_t made = 0;
  bool hidden = false;
  for (std::size_t i = 0; i < c.pieces_.size(); ++i) {
    b2Fixture*& f = c.pieceFixtures_[i];
    if (keep[i] && !f) {
      f = CreatePieceFixture(c, body, c.pieces_[i]);
      ++made;
    }
    hidden = hidden || !f;
  }
  if (made > 0) NoteBuiltBounds(c, body);
  SetHidden(c, hidden);
}

}  // namespace platform
