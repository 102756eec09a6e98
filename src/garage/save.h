#pragma once
// Keeps cars, on the scene's "Save_manager": the working car (the one last
// launched: its strokes in the store, its wheels in a file) and the files of
// a car kept under a name. Every stroke of the car root becomes one car
// record line and every wheel one wheel record line; loading builds them
// again. Damaged lines end a load where they stand and cost nothing else.
//
// The garage is kept here too: a car saved under a name gets a thumbnail
// taken off the screen, and the list "savedCars" is shown as entries, each
// with its picture and name, that load their car when pressed.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/car_keeper.h"
#include "garage/car_records.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/render/material.h"
#include "platform/render/sprite.h"
#include "platform/render/texture2d.h"
#include "platform/time/routine.h"
#include "workshop/massive.h"

namespace platform {
class Image;
class InputField;
}  // namespace platform

namespace game {

class Save : public platform::Behaviour, public CarKeeper {
 public:
  /// The car files' extension; every scene keeps this default.
  std::string extension = ".wh";
  /// Strokes of the working car, stored as "save_kol" when it is saved and read at each load.
  int save_kol = 0;
  /// The wheel pictures by design: design p is sprites[p]. The scene hands them over;
  /// their count is the number of designs a wheel record may name.
  std::vector<std::shared_ptr<platform::Sprite>> sprites;
  /// What a loaded stroke's own material is copied from, with the colour from the file; scene set.
  std::shared_ptr<platform::Material> material;
  /// The stroke record written or read last; run time.
  Car car;
  /// The workshop whose car is kept; set by the scene, and found on the main camera at start.
  platform::Ref<Massive> mas;
  /// The wheel a wheel record is built from; set by the scene.
  platform::Template wheel;
  /// The garage's last thumbnail, taken from the screen; none before one is taken.
  std::shared_ptr<platform::Texture2D> tex;
  /// The thumbnail's preview in the save window; set by the scene.
  platform::Ref<platform::Image> screenArea;
  /// The save window, shown once the thumbnail is taken; set by the scene.
  platform::Ref<platform::GameObject> saveWindow;
  /// The save window's name field; set by the scene.
  platform::Ref<platform::InputField> carName;
  /// The garage list's container, whose parent's first child is the hint shown while the
  /// garage is empty; set by the scene.
  platform::Ref<platform::Transform> content;
  /// One garage list entry (children "Screen", "Name", "Id"; a savedCar, a button); scene set.
  platform::Template entry;
  /// At its start, the working car and the garage list are loaded; set by the scene.
  bool loadAll = true;
  /// Where a loaded car's root is put: the object tagged "Respawn", looked up at each load.
  platform::Ref<platform::Transform> startPos;

  void Start() override;
  std::string TypeName() const override { return "Save"; }

  void Saving() override;
  // Both say whether the file was written.
  bool SaveCar(const std::string& name);
  bool SaveWheels(const std::string& name);
  void Load(bool file, const std::string& name);
  // False for a wheel file that is damaged (a line, or its size).
  bool LoadWheels(const std::string& name);
  void Delete();
  void LoadCar();
  // The first min(length, length of str) characters (UTF-8 code points, so a
  // cut never splits one).
  static std::string Left(const std::string& str, int length);

  // What the program does with the car files once the store is open, before
  // any scene: a save that a kill cut short is finished or dropped, so the
  // working car is the old one or the new one, whole, and the temporaries
  // it left go. A store with no garage list (new, or started afresh after
  // damage) gets one again from the garage cars whose files are there.
  static void RecoverAtStart();

  // The garage.
  void TakeImage();
  platform::Routine TakeCharacterImage();
  void SaveCharacterImage();
  void SaveAllCar();
  void LoadAllCars();

  // The part of the screen a thumbnail is taken from, by the screen's
  // shape (width / height) and size in pixels; rows count from the bottom.
  struct Area {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const Area&) const = default;
  };
  static Area CaptureArea(float ratio, int W, int H);

  // Lays the live entries under `content` out one under the other and makes
  // the container as tall as they are, so the list scrolls over all of them;
  // also after an entry has gone.
  void ArrangeEntries();

 private:
  // The record lines of the car root's strokes, in child order.
  std::vector<std::string> StrokeLines();
  // Builds one stroke of the car from `car`.
  void MakeStroke(platform::Transform* root, int index);
  // Moves the damaged working car out of the way of the next start and
  // empties the car root.
  void SetAsideWorkingCar(platform::Transform* root);
  // The record lines of the scene's wheels.
  std::vector<std::string> WheelLines();
  static std::string Bytes(const std::vector<std::string>& lines);
  bool WriteLines(const std::string& fileName, const std::vector<std::string>& lines);
  // The number the next garage car gets, stored as the new count; 0 when
  // there is none left to give.
  int NextCarNumber(const std::string& name);
  // Once the highest number has been given: the lowest one no entry and no
  // file uses; 0 when there is none.
  int FreeCarNumber();
  static void RebuildGarageList();
  // The picture of garage entry E (none if its file is missing or damaged).
  std::shared_ptr<platform::Sprite> Thumbnail(const std::string& E);

  std::unordered_map<std::string, std::shared_ptr<platform::Sprite>> thumbnails_;
};

}  // namespace game
