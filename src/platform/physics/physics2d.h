#pragma once
// The 2D physics world as game code sees it: stepping, gravity, layer rules
// and queries. Queries take a layer mask (by default every layer but
// "Ignore Raycast"), see triggers too, count a collider that already
// overlaps the start of a cast at distance 0, and see colliders made or
// changed this frame, also while stepping is manual.
#include <limits>
#include <vector>

#include "platform/math/vector.h"
#include "platform/physics/raycast_hit2d.h"

namespace platform {

class Collider2D;

class Physics2D {
 public:
  static constexpr int kIgnoreRaycastLayer = 2;
  static constexpr int DefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);
  static constexpr int AllLayers = ~0;
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  // Automatic: one step every fixed step. Manual: nothing moves unless
  // Simulate is called. Starts automatic.
  static bool autoSimulation();
  static void SetAutoSimulation(bool on);
  // One step of dt seconds now; false (and nothing done) for a dt that is
  // not a positive number or when there is no physics world yet.
  static bool Simulate(float dt);

  static Vector2 gravity();
  static void SetGravity(Vector2 g);

  // Whether colliders on layers a and b touch each other (they all do at start).
  static void IgnoreLayerCollision(int a, int b, bool ignore = true);
  static bool GetIgnoreLayerCollision(int a, int b);

  // The first collider (in creation order) overlapping the circle or point.
  static Collider2D* OverlapCircle(Vector2 point, float radius,
                                   int layerMask = DefaultRaycastLayers);
  static std::vector<Collider2D*> OverlapCircleAll(Vector2 point, float radius,
                                                   int layerMask = DefaultRaycastLayers);
  static Collider2D* OverlapPoint(Vector2 point, int layerMask = DefaultRaycastLayers);
  static std::vector<Collider2D*> OverlapPointAll(Vector2 point,
                                                  int layerMask = DefaultRaycastLayers);

  // Casts report the first collider met along the way.
  static RaycastHit2D CircleCast(Vector2 origin, float radius, Vector2 direction,
                                 float distance = kInfinity, int layerMask = DefaultRaycastLayers);
  // A box of the given size turned by angle degrees.
  static RaycastHit2D BoxCast(Vector2 origin, Vector2 size, float angle, Vector2 direction,
                              float distance = kInfinity, int layerMask = DefaultRaycastLayers);
  static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = kInfinity,
                              int layerMask = DefaultRaycastLayers);
  // Every collider the ray meets, nearest first (one hit each).
  static std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction,
                                              float distance = kInfinity,
                                              int layerMask = DefaultRaycastLayers);
  static RaycastHit2D Linecast(Vector2 start, Vector2 end, int layerMask = DefaultRaycastLayers);

  static void ResetShared();
};

}  // namespace platform
