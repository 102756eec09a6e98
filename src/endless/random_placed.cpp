/*
 * Start and the F key place a full set through MainCode, which asks PlaceOne for each copy;
 * PlaceOne draws spots, casts the ray and has CreateObj build the copy. The current spot (rndX,
 * rndZ) and the last hit (_hit) are members these steps share. With autoCreate on, findAliveObj
 * counts objects by the tags PlaceOne has learnt and sends only the shortfall back through
 * MainCode.
 */
#include "endless/random_placed.h"

#include <cmath>

#include "platform/core/debug.h"
#include "platform/input/input.h"
#include "platform/math/random.h"
#include "platform/physics3d/physics3d.h"
#include "platform/physics3d/terrain.h"
#include "platform/render/mesh_filter.h"

namespace game {

void RandomPlaced::Start() {
  MainCode(countObj);
}

void RandomPlaced::Update() {
  if (platform::Input::GetKeyDown("F")) MainCode(countObj);
  // A new check every frame: once the first has waited its time, the copies
  // are counted every frame.
  if (autoCreate) StartRoutine(TopUpCheck());
}

platform::Routine RandomPlaced::TopUpCheck() {
  co_await platform::WaitSeconds(static_cast<float>(checkTime));
  findAliveObj();
}

void RandomPlaced::GetRandposition() {
  // The upper bound is excluded: 0 and 10 give 0 to 9.
  rndX = platform::Random::Range(beginX, finalX);
  rndZ = platform::Random::Range(beginZ, finalZ);
}

bool RandomPlaced::CheckPlaced() {
  const long long limit = static_cast<long long>(radiusPlaced) * radiusPlaced;
  for (const std::string& tag : tagName)
    for (platform::GameObject* go : GetObjectsbyTag(tag)) {
      const platform::Vector3 p = go->transform()->position();
      const double dx = rndX - p.x, dz = rndZ - p.z;
      // Squared distances over the ground, height ignored: with radius 5, a spot 3 and 4 away
      // gives 25, which is not below 25 and passes.
      if (static_cast<long long>(dx * dx + dz * dz) < limit) return false;
    }
  return true;
}

std::vector<platform::GameObject*> RandomPlaced::GetObjectsbyTag(const std::string& nameTag) {
  return platform::GameObject::FindGameObjectsWithTag(nameTag);
}

void RandomPlaced::MainCode(const std::vector<int>& count) {
  for (std::size_t i = 0; i < placedObjects.size(); ++i) {
    if (count.empty()) return;
    // A count list that is too short ends the whole placement, so the later templates get nothing
    // either.
    if (i >= count.size()) {
      platform::Debug::LogError("Вышел за пределы массива");
      return;
    }
    const std::string what = "RandomPlaced on " + gameObject()->name + ": ";
    int placed = 0, noGround = 0;
    for (int copy = 0; copy < count[i]; ++copy) {
      const Outcome outcome = PlaceOne(i);
      if (outcome == Outcome::Placed) ++placed;
      if (outcome == Outcome::NoGround) ++noGround;
      if (outcome == Outcome::NoPlace) {
        // The next copy would search the same area in vain.
        platform::Debug::Log(what + "no place for " + placedObjects[i].name + " after " +
                             std::to_string(kMaxDraws) + " draws; placed " +
                             std::to_string(placed) + " of " + std::to_string(count[i]));
        break;
      }
    }
    if (noGround > 0)
      platform::Debug::Log(what + std::to_string(noGround) + " of " + std::to_string(count[i]) +
                           " copies of " + placedObjects[i].name +
                           " found no ground under their spot");
  }
}

RandomPlaced::Outcome RandomPlaced::PlaceOne(std::size_t i) {
  // Both loops below spend this one budget, so redraws for spacing leave fewer tries for finding
  // ground.
  int draws = 0;
  while (draws < kMaxDraws) {
    GetRandposition();
    ++draws;
    bool spacing = false;
    if (Spacing()) {
      while (!CheckPlaced()) {
        if (draws >= kMaxDraws) return Outcome::NoPlace;
        GetRandposition();
        ++draws;
      }
      spacing = true;
    }
    const platform::Vector3 from{static_cast<float>(rndX), kRayHeight, static_cast<float>(rndZ)};
    if (!platform::Physics3D::Raycast(from, {0.0f, -1.0f, 0.0f}, _hit, kRayLength)) {
      if (spacing) return Outcome::NoGround;
      continue;
    }
    platform::GameObject* ground = _hit.transform()->gameObject();
    const bool onTerrain =
        ground->GetComponent<platform::Terrain>() && !ground->GetComponent<platform::MeshFilter>();
    // Ground of the wrong kind costs a draw and a new spot is tried, with the spacing test on or
    // off.
    if (OnlyOnTerrain && !onTerrain) continue;
    platform::GameObject* copy = CreateObj(placedObjects[i], _hit);
    if (!OnlyOnTerrain) platform::Debug::LogError("попал в другое место " + ground->name);
    if (copy) {
      if (tags_.size() < placedObjects.size()) tags_.resize(placedObjects.size());
      // Only the first non-empty tag is kept, and resizing leaves the tags already learnt in
      // place.
      if (tags_[i].empty()) tags_[i] = copy->tag;
    }
    return Outcome::Placed;
  }
  return Outcome::NoPlace;
}

platform::Quaternion RandomPlaced::TurnAboutUp(int a, int b) {
  if (a == 0 && b == 0) return platform::Quaternion::identity();
  // The turn is twice the angle whose tangent is a / b: equal values give 90 degrees, and b = 0
  // gives 180.
  return platform::Quaternion{0.0f, static_cast<float>(a), 0.0f, static_cast<float>(b)}
      .normalized();
}

platform::GameObject* RandomPlaced::CreateObj(const platform::Template& obj,
                                              const platform::RaycastHit& hit) {
  const platform::Quaternion turn =
      rotatedByTerrain
          ? platform::Quaternion::FromToRotation(platform::Vector3::up(), hit.normal)
          : TurnAboutUp(platform::Random::Range(0, 360), platform::Random::Range(0, 360));
  // On flat ground at height 10 an offset of 2 puts the copy at 12; on a slope the lift also moves
  // it sideways.
  platform::GameObject* copy = platform::Instantiate(obj, hit.point + hit.normal * offset, turn);
  if (copy && attachTo) copy->transform()->SetParent(attachTo->transform(), true);
  return copy;
}

void RandomPlaced::findAliveObj() {
  // One entry per template keeps MainCode from running past the list's end; templates without a
  // count stay at 0.
  std::vector<int> missing(placedObjects.size(), 0);
  for (std::size_t i = 0; i < placedObjects.size() && i < countObj.size(); ++i) {
    const std::size_t n =
        i < tags_.size() && !tags_[i].empty() ? GetObjectsbyTag(tags_[i]).size() : 0;
    const int alive = static_cast<int>(n);
    // Of 5 wanted, 3 alive gives 2 missing. None alive, or no tag learnt yet, gives 0, so that
    // template is not topped up.
    if (alive > 0 && alive < countObj[i]) missing[i] = countObj[i] - alive;
  }
  MainCode(missing);
}

}  // namespace game
