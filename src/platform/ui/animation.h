#pragma once
// Plays named clips on its object and the object's children. Play(name)
// starts a clip that is not playing (from its start, also one that has
// ended) and leaves one that is playing alone, so asking for it every frame
// keeps a clip going; other clips of the same Animation stop. Clips advance
// in game time unless useUnscaledTime is set, each at its own speed, and end,
// loop or swing back and forth by their wrap mode.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/ui/animation_clip.h"
#include "platform/ui/animation_state.h"

namespace platform {

class Animation : public Behaviour {
 public:
  // The clip played when the object becomes active, if playAutomatically.
  std::string clip;
  bool playAutomatically = false;
  bool useUnscaledTime = false;

  // A clip under its own name; a clip of the same name is replaced.
  void AddClip(const AnimationClip& clip);
  void AddClip(const AnimationClip& clip, const std::string& name);
  void RemoveClip(const std::string& name);
  const AnimationClip* GetClip(const std::string& name) const;
  int GetClipCount() const { return static_cast<int>(states_.size()); }

  // False (and a log line) for a name without a clip.
  bool Play(const std::string& name);
  bool Play() { return Play(clip); }
  void Stop();
  void Stop(const std::string& name);
  bool isPlaying() const;
  bool IsPlaying(const std::string& name) const;

  // The state of a clip, for its speed and time; none for an unknown name.
  AnimationState* operator[](const std::string& name) { return State(name); }
  AnimationState* State(const std::string& name);

  // Puts every playing clip's values on the objects now.
  void Sample();

  std::string TypeName() const override { return "Animation"; }
  void OnEnable() override;
  void Update() override;

 private:
  void Apply(AnimationState& s, float time);
  std::vector<std::unique_ptr<AnimationState>> states_;
};

}  // namespace platform
