#pragma once
// The workshop on the main camera of every play scene: the car root, the
// strokes and wheels of the car being built, the event log that undo walks
// back, and the run state the whole game reads (is the car driving, does
// game time run). Strokes and wheels register themselves here.
#include <memory>
#include <string>
#include <vector>

#include "base/shared_values.h"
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

// The shared values (`time`, `play`, the zoom trio, `eventLogger`,
// `playCount`) come from MassiveShared, so code below the workshop reads them
// without the workshop.
class Massive : public platform::Behaviour, public MassiveShared {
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

  // The tool bar. A press on a control belongs to the interface and draws
  // nothing, so no handler has a stroke of its own press to drop.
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
  // The erase tool's one control: on, then off.
  void ToggleErase();
  void Erase();
  void LookLevel();
  void CancelLookLevel();
  // The look's one control: it begins the look and ends it, and does
  // nothing while the view glides home.
  void ToggleLook();
  void Pause();
  // The way back from a run to building; the stop control starts it.
  platform::Routine WaitForAnimation();
  // The stop control: WaitForAnimation, then the building interface again
  // (launch button and car pen included), so the same car can be changed
  // and launched again.
  void StopRun();
  // Straight back to building, the view on the car where it stands (a level
  // that starts again or the next level): no glide, no waiting.
  void BackToWorkshop();

 private:
  void DeleteLastWheel();
  void UndoStrokeOrWheel();
  bool CarFell() const;
  void ColourNewestStroke();
  void Zoom();
  platform::Routine LookLevelAnimation();
  platform::Routine BackToBuilding();
  void SetFollow(bool on);
  void ResetZoomSlider();
};

}  // namespace game
