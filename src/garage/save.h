#pragma once
// Keeps cars, on the scene's "Save_manager": the working car (the one last
// launched: its strokes in the store, its wheels in a file) and the files of
// a car kept under a name. Every stroke of the car root becomes one car
// record line and every wheel one wheel record line; loading builds them
// again. Damaged lines end a load where they stand and cost nothing else.
#include <memory>
#include <string>
#include <vector>

#include "garage/car_records.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/render/material.h"
#include "platform/render/sprite.h"
#include "workshop/massive.h"

namespace game {

class Save : public platform::Behaviour {
 public:
  std::string extension = ".wh";
  int save_kol = 0;
  // The wheel pictures by design: design p is sprites[p]. The scene hands
  // them over; their count is the number of designs a wheel record may name.
  std::vector<std::shared_ptr<platform::Sprite>> sprites;
  std::shared_ptr<platform::Material> material;
  Car car;
  platform::Ref<Massive> mas;
  platform::Template wheel;
  bool loadAll = true;
  platform::Ref<platform::Transform> startPos;

  void Start() override;
  std::string TypeName() const override { return "Save"; }

  void Saving();
  void SaveCar(const std::string& name);
  void SaveWheels(const std::string& name);
  void Load(bool file, const std::string& name);
  void LoadWheels(const std::string& name);
  void Delete();
  void LoadCar();
  // The first min(length, length of str) characters (UTF-8 code points, so a
  // cut never splits one).
  static std::string Left(const std::string& str, int length);

 private:
  // The record lines of the car root's strokes, in child order.
  std::vector<std::string> StrokeLines();
  // Builds one stroke of the car from `car`.
  void MakeStroke(platform::Transform* root, int index);
  bool WriteLines(const std::string& fileName, const std::vector<std::string>& lines);
};

}  // namespace game
