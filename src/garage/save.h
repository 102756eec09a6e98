#pragma once
// Keeps the player's car, on the scene's "Save_manager": the working car (the
// one last launched: its strokes in the store, its wheels in a file) and the
// files of a car kept under a name. The work is done by the pieces it hands
// it to: the capture takes the car under the root into a design, the store
// keeps and reads designs, the builder makes a design's objects again, and
// the garage list numbers and lists the kept cars. What stays here is what
// belongs to the player's car alone: the root it is built under, the
// workshop's lists it joins, and the garage's windows.
//
// A car saved under a name gets a thumbnail taken off the screen, and the
// list "savedCars" is shown as entries, each with its picture and name,
// that load their car when pressed.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/car_keeper.h"
#include "garage/car_builder.h"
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
  /// The interface, kept out of the picture while the thumbnail is taken; set by the scene.
  platform::Ref<platform::GameObject> canvas;
  /// The save window's name field; set by the scene.
  platform::Ref<platform::InputField> carName;
  /// The garage list's container, whose parent's first child is the hint shown while the
  /// garage is empty; set by the scene.
  platform::Ref<platform::Transform> content;
  /// One garage list entry: a savedCar holding its picture, name and number, and a button;
  /// set by the scene.
  platform::Template entry;
  /// At its start, the working car and the garage list are loaded; set by the scene.
  bool loadAll = true;
  /// Where a loaded car's root is put: the object tagged "Respawn", looked up at each load.
  platform::Ref<platform::Transform> startPos;
  /// The player's car root, set by the scene; without one handed over, the workshop's, or
  /// the scene's "Car".
  platform::Ref<platform::Transform> carRoot;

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
  // Keeps `design` in the garage under the typed name `name`, with the
  // picture `shot` (none: the entry shows no picture); false when a file
  // could not be written, and then the garage is as it was.
  bool KeepInGarage(const std::string& name, const CarDesign& design,
                    const platform::Texture2D* shot);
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

  // What the last load built of the player's car.
  const CarParts& built() const { return built_; }
  // What the player's car is built with.
  CarLook Look() const;

 private:
  platform::Transform* Root() const;
  // Builds `design` as the player's car: its wheels join the workshop.
  void BuildPlayersCar(const CarDesign& design, platform::Transform& root);
  CarParts built_;
};

}  // namespace game
