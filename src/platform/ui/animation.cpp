/*
 * Turns clip time into values on game objects. Update advances the playing states by frame time
 * and speed, maps the result by wrap mode to a time for the curves, and passes it to Apply, which
 * evaluates the bindings and lets Put write to a transform, a colour or the active flag. Such a
 * write can run other code, for example OnEnable of an object switched on, so Play and Update
 * settle the playback state before calling Apply.
 */
#include "platform/ui/animation.h"

#include <cmath>

#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "platform/math/mathf.h"
#include "platform/render/sprite_renderer.h"
#include "platform/time/time.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace platform {
namespace {

// The colour of whatever shows the object: an interface graphic or a sprite.
Color* ColourOf(GameObject* go) {
  if (auto* g = go->GetComponent<Graphic>()) return &g->color;
  if (auto* s = go->GetComponent<SpriteRenderer>()) return &s->color;
  return nullptr;
}

// Reads the whole vector, replaces one component and writes it back, so separate curves on x and y
// of one object do not wipe out each other.
void Put(GameObject* go, AnimatedProperty p, float v) {
  Transform* t = go->transform();
  using P = AnimatedProperty;
  switch (p) {
    case P::LocalPositionX:
    case P::LocalPositionY:
    case P::LocalPositionZ: {
      Vector3 l = t->localPosition();
      (p == P::LocalPositionX ? l.x : p == P::LocalPositionY ? l.y : l.z) = v;
      t->SetLocalPosition(l);
      break;
    }
    case P::AnchoredPositionX:
    case P::AnchoredPositionY: {
      auto* rt = go->GetComponent<RectTransform>();
      // Without a RectTransform the value goes to the local position; the call recurses once, as
      // the local cases never come back here.
      if (!rt) {
        Put(go, p == P::AnchoredPositionX ? P::LocalPositionX : P::LocalPositionY, v);
        break;
      }
      Vector2 a = rt->anchoredPosition();
      (p == P::AnchoredPositionX ? a.x : a.y) = v;
      rt->SetAnchoredPosition(a);
      break;
    }
    case P::LocalScaleX:
    case P::LocalScaleY:
    case P::LocalScaleZ: {
      Vector3 s = t->localScale();
      (p == P::LocalScaleX ? s.x : p == P::LocalScaleY ? s.y : s.z) = v;
      t->SetLocalScale(s);
      break;
    }
    case P::RotationZ: {
      Vector3 e = t->localEulerAngles();
      t->SetLocalEulerAngles({e.x, e.y, v});
      break;
    }
    case P::ColorR:
    case P::ColorG:
    case P::ColorB:
    case P::ColorA: {
      Color* c = ColourOf(go);
      if (!c) break;
      (p == P::ColorR ? c->r : p == P::ColorG ? c->g : p == P::ColorB ? c->b : c->a) = v;
      break;
    }
    case P::Active: {
      // Curves yield floats, so 0.5 and above counts as on; SetActive is called only on a change,
      // not each frame.
      const bool on = v >= 0.5f;
      if (go->activeSelf() != on) go->SetActive(on);
      break;
    }
  }
}

}  // namespace

void Animation::AddClip(const AnimationClip& c) {
  AddClip(c, c.name);
}

void Animation::AddClip(const AnimationClip& c, const std::string& name) {
  // A known name keeps its state object: time, speed and whether it plays stay as they are; only
  // the clip and wrap mode change.
  if (AnimationState* s = State(name)) {
    s->clip = c;
    s->clip.name = name;
    s->wrapMode = c.wrapMode;
    return;
  }
  auto s = std::make_unique<AnimationState>();
  s->name = name;
  s->clip = c;
  s->clip.name = name;
  s->wrapMode = c.wrapMode;
  states_.push_back(std::move(s));
}

// Destroys the state, so pointers got earlier from State or GetClip for this name must not be used
// again.
void Animation::RemoveClip(const std::string& name) {
  std::erase_if(states_, [&](const auto& s) { return s->name == name; });
}

const AnimationClip* Animation::GetClip(const std::string& name) const {
  for (const auto& s : states_)
    if (s->name == name) return &s->clip;
  return nullptr;
}

AnimationState* Animation::State(const std::string& name) {
  for (const auto& s : states_)
    if (s->name == name) return s.get();
  return nullptr;
}

bool Animation::Play(const std::string& name) {
  AnimationState* s = State(name);
  if (!s) {
    Debug::LogWarning("Animation on '" + gameObject()->name + "': no clip named '" + name + "'");
    return false;
  }
  for (const auto& other : states_)
    if (other.get() != s) other->playing_ = false;
  if (s->playing_) return true;
  // Backwards play begins at the end: at speed -1 a 2 s clip starts at 2 and runs down to 0.
  s->time = s->speed < 0.0f ? s->length() : 0.0f;
  s->playing_ = true;
  // The first frame of the clip shows at once, not one frame late.
  Apply(*s, s->time);
  return true;
}

void Animation::Stop() {
  for (const auto& s : states_) {
    s->playing_ = false;
    s->time = 0.0f;
  }
}

void Animation::Stop(const std::string& name) {
  if (AnimationState* s = State(name)) {
    s->playing_ = false;
    s->time = 0.0f;
  }
}

bool Animation::isPlaying() const {
  for (const auto& s : states_)
    if (s->playing_) return true;
  return false;
}

bool Animation::IsPlaying(const std::string& name) const {
  for (const auto& s : states_)
    if (s->name == name) return s->playing_;
  return false;
}

// Testing State first spares the warning Play logs for an unknown name. Disabling does not clear
// playing_, so a clip cut off midway goes on from its old time.
void Animation::OnEnable() {
  if (playAutomatically && !clip.empty() && State(clip)) Play(clip);
}

// Goes by index because code run by Apply may add clips, and a growing states_ would invalidate
// iterators.
void Animation::Update() {
  const float dt = useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
  // A clip may switch this object off, or play another clip, while it is applied.
  for (std::size_t i = 0; i < states_.size(); ++i) {
    AnimationState& s = *states_[i];
    if (!s.playing_) continue;
    s.time += dt * s.speed;
    const float len = s.length();
    float at = s.time;
    switch (s.wrapMode) {
      case WrapMode::Once:
        // With a length of 1, a step from 0.98 to 1.03 is pulled back to 1 and the clip ends;
        // Apply below still runs, so the end value is what stays on the object.
        if (s.time >= len || s.time <= 0.0f) {
          s.time = at = Mathf::Clamp(s.time, 0.0f, len);
          s.playing_ = false;
        }
        break;
      case WrapMode::ClampForever:
        at = Mathf::Clamp(s.time, 0.0f, len);
        break;
      case WrapMode::Loop:
        // Only the sampled time is wrapped while s.time keeps counting. A clip of length 0 has no
        // span to wrap in and shows time 0.
        at = len > 0.0f ? Mathf::Repeat(s.time, len) : 0.0f;
        break;
      case WrapMode::PingPong:
        at = len > 0.0f ? Mathf::PingPong(s.time, len) : 0.0f;
        break;
    }
    Apply(s, at);
    if (!isActiveAndEnabled()) return;
  }
}

void Animation::Sample() {
  for (const auto& s : states_)
    if (s->playing_) Apply(*s, s->time);
}

void Animation::Apply(AnimationState& s, float time) {
  for (const AnimationClip::Binding& b : s.clip.bindings()) {
    Transform* target = b.path.empty() ? transform() : transform()->Find(b.path);
    if (!target) continue;  // a child the clip names is missing: the rest still plays
    Put(target->gameObject(), b.property, b.curve.Evaluate(time));
  }
}

}  // namespace platform
