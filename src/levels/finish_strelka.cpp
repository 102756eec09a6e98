/*
 * Turns the arrow each frame along the line from pivot to finish. The finish is looked up by name
 * at the start and again whenever its reference is empty.
 */
#include "levels/finish_strelka.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/shared_state.h"
#include "platform/math/quaternion.h"

namespace game {

platform::Ref<Finish_strelka> Finish_strelka::instance;

namespace {
const bool kRegistered =
    platform::SharedState::Register("Finish_strelka", &Finish_strelka::ResetShared);
constexpr float kRadToDeg = 57.29578f;
constexpr char kFinishName[] = "Finish";
}  // namespace

void Finish_strelka::ResetShared() {
  instance = nullptr;
}

void Finish_strelka::Awake() {
  instance = this;
}

void Finish_strelka::Start() {
  FindFinish();
}

void Finish_strelka::FindFinish() {
  // An object of this name replaces a finish handed in beforehand; if there is none, the one
  // handed in stays.
  if (platform::GameObject* go = platform::GameObject::Find(kFinishName)) finish = go->transform();
}

void Finish_strelka::Update() {
  // A designed level's finish goes with its level, and the next level
  // brings its own.
  if (!finish) FindFinish();
  if (!finish || !pivot) return;
  dir = finish->position() - pivot->position();
  // atan2 keeps the quadrant: dir (-1, 1) gives 135 degrees.
  angle = std::atan2(dir.y, dir.x) * kRadToDeg;
  transform()->SetRotation(platform::Quaternion::Euler(0.0f, 0.0f, angle));
}

}  // namespace game
