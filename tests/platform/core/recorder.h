#pragma once
// A behaviour that writes every call it gets into one shared journal, so a
// test can check the order of lifecycle calls across objects.
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"

namespace testing_support {

inline std::vector<std::string>& Journal() {
  static std::vector<std::string> j;
  return j;
}

class Recorder : public platform::Behaviour {
 public:
  std::string label = "?";
  int field = 0;           // set by a template build; Awake records what it saw
  bool logFrames = false;  // Update / FixedUpdate / LateUpdate too

  void Awake() override { Note("Awake(" + std::to_string(field) + ")"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override {
    if (logFrames) Note("FixedUpdate");
  }
  void Update() override {
    ++updates;
    if (logFrames) Note("Update");
  }
  void LateUpdate() override {
    if (logFrames) Note("LateUpdate");
  }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

  int updates = 0;

 private:
  void Note(const std::string& what) { Journal().push_back(label + "." + what); }
};

// Built as a template is, so Awake already knows its label.
inline platform::GameObject* MakeRecorded(const std::string& label,
                                          platform::Transform* parent = nullptr) {
  platform::Template t{
      label, [label](platform::GameObject& go) { go.AddComponent<Recorder>()->label = label; }};
  return platform::Instantiate(t, parent);
}

}  // namespace testing_support
