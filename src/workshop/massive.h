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
#include "shell/background_color_picker.h"

namespace game {

// The shared values (`time`, `play`, the zoom trio, `eventLogger`,
// `playCount`) come from MassiveShared, so code below the workshop reads them
// without the workshop.
class Massive : public platform::Behaviour, public MassiveShared {
 public:
  /// Motor speed every wheel gets at launch, degrees per second; set by the scene.
  int move_speed = 0;
  /// Motor torque every wheel gets at launch, physics units; the scenes keep this default.
  int move_mot = 150;
  /// The endless run: no fall check, a wider view and the stall check at launch. Scene set.
  bool endless = false;
  /// The strokes' shared material, in the colour picked; made by the scene.
  std::shared_ptr<platform::Material> m;
  /// The strokes, oldest first: stroke bodies add theirs, undo and erase take them off.
  std::vector<platform::Ref<platform::GameObject>> trail;
  /// The wheels, oldest first: each drop from the strip and each car load adds one.
  std::vector<platform::Ref<platform::GameObject>> wheels;
  /// The wheel joint the launch handled last; run time.
  platform::Ref<platform::WheelJoint2D> wheel;
  /// The motor the launch gives each wheel: move_speed and move_mot, taken at start.
  platform::JointMotor2D motr;
  /// The level is being looked over, set by LookLevel until the view is home again.
  bool isLook = false;
  /// 1 while a car runs, 0 while building: CheckGame shows ps or pl by it.
  int j = 0;
  /// The launch controls, hidden while a car runs; set by the scene.
  platform::Ref<platform::GameObject> pl;
  /// The driving controls (pedals and look), shown while a car runs; set by the scene.
  platform::Ref<platform::GameObject> ps;
  /// The error window, whose child "Text" gets the message; set by the scene.
  platform::Ref<platform::GameObject> error;
  /// The stop control, shown while a car runs; set by the scene.
  platform::Ref<platform::GameObject> cancel;
  /// The colour panel, opened by Colors; set by the scene.
  platform::Ref<platform::GameObject> col;
  /// The background colour picker, placed for the screen's shape when the workshop is created;
  /// set by the scene (none in a scene without the background window).
  platform::Ref<BackgroundColorPicker> colorPicker;
  /// The tool bar with undo, hidden while a car runs or the view glides home; scene set.
  platform::Ref<platform::GameObject> clr;
  /// The stroke colour picked, a StrokeColors number, 1 at start; one off the table: none.
  int color = 0;
  /// The car pen, on while building; set by the scene.
  platform::Ref<platform::GameObject> Switch;
  /// The road pen input, on while a car runs; set by the scene.
  platform::Ref<platform::GameObject> Switch_Edge;
  /// The zoom controls, whose slider goes back to 1 when a look ends; set by the scene.
  platform::Ref<platform::GameObject> RepeatButton;
  /// The building interface, hidden from a launch until building again; set by the scene.
  platform::Ref<platform::GameObject> TwoCanvas;
  /// The car root "Car" the strokes ride on; set by the scene.
  platform::Ref<platform::Transform> Car;
  /// The eraser is on: a press in the world erases a stroke or wheel instead of drawing.
  bool erasing = false;
  /// Centre-of-mass behaviours added to the car: the first launch adds the only one.
  int c = 0;
  /// Where a look's glide ends, world point: the camera's start, or the launched car.
  platform::Vector3 defaultPos;
  /// The car was saved at this scene's first launch; run time.
  bool isSaved = false;
  /// The view glides back from a look; the zoom waits meanwhile.
  bool isAnimation = false;
  /// The newest stroke keeps its colour: set while the eraser is on or a car is loaded.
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
  void PlaceColorPicker();
  platform::Routine LookLevelAnimation();
  platform::Routine BackToBuilding();
  void SetFollow(bool on);
  void ResetZoomSlider();
};

}  // namespace game
