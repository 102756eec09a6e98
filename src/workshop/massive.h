#pragma once
// The workshop on the main camera of every play scene: the car root, the
// strokes and wheels of the car being built, the event log that undo walks
// back, and the run state the whole game reads (is the car driving, does
// game time run). Strokes and wheels register themselves here.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/math/color.h"
#include "platform/math/vector.h"
#include "platform/physics/joint_motor2d.h"
#include "platform/physics/wheel_joint2d.h"
#include "platform/render/material.h"
#include "platform/time/routine.h"

namespace game {

class Massive : public platform::Behaviour {
 public:
  int move_speed = 0;
  int move_mot = 150;
  bool endless = false;
  std::shared_ptr<platform::Material> m;
  std::vector<platform::Ref<platform::GameObject>> trail;
  std::vector<platform::Ref<platform::GameObject>> wheels;
  platform::Ref<platform::WheelJoint2D> wheel;
  platform::JointMotor2D motr;
  bool isLook = false;
  int j = 0;
  platform::Ref<platform::GameObject> pl;
  platform::Ref<platform::GameObject> ps;
  platform::Ref<platform::GameObject> error;
  platform::Ref<platform::GameObject> cancel;
  platform::Ref<platform::GameObject> col;
  platform::Ref<platform::GameObject> clr;
  int color = 0;
  platform::Ref<platform::GameObject> Switch;
  platform::Ref<platform::GameObject> Switch_Edge;
  platform::Ref<platform::GameObject> RepeatButton;
  platform::Ref<platform::GameObject> TwoCanvas;
  platform::Ref<platform::Transform> Car;
  bool erasing = false;
  int c = 0;
  platform::Vector3 defaultPos;
  bool isSaved = false;
  bool isAnimation = false;
  bool loaded = false;

  // Shared by the whole program; they outlive scene changes.
  static bool time;
  static bool play;
  static float targetValue;
  static float speed;
  static float smoothedValue;
  static std::vector<std::string> eventLogger;
  static int playCount;

  // The eighteen stroke colours, by the value of `color`; false for any
  // other value, which means "no colour".
  static bool StrokeColor(int index, platform::Color& out);

  void Awake() override;
  void Start() override;
  void Update() override;
  // The run state and the event log, for the headless dump.
  void DumpFields(nlohmann::json& out) const override;

  void GetAll();
  void DeleteLastTrail();
  void Del();
  void Destroy();

  // The launch and its way back.
  void Click();
  void CheckGame();
  void Cancel();
  void Error(const std::string& text);
  void CloseErr();
  void Restart();
  void LoadL();
  platform::Routine StartCheckIdle();

  // The tool bar. The pens draw on every press, so the colour handlers and
  // Pause drop the stroke their own press has just drawn.
  void Colors();
  void Closes();
  void One();
  void Two();
  void Three();
  void Four();
  void Five();
  void Six();
  void Seven();
  void Eight();
  void Nine();
  void ChangeColor(int id);
  void EnableErase();
  void DisableErase();
  void Erase();
  void LookLevel();
  void CancelLookLevel();
  void Pause();
  // The way back from a run to building; the scene starts it.
  platform::Routine WaitForAnimation();

  static void ResetShared();

 private:
  void DeleteLastWheel();
  void UndoStrokeOrWheel();
  bool CarFell() const;
  void ColourNewestStroke();
  void Zoom();
  bool PointerOnControl() const;
  platform::Routine LookLevelAnimation();
  void SetFollow(bool on);
  void ResetZoomSlider();
};

}  // namespace game
