// Writes the seed inputs of the fuzz targets, made by the game itself: a car
// drawn, given wheels, launched and kept in the garage in the workshop
// scene, and what that left in the store and the data folder. The build
// runs it, so the seeds follow the formats as they change.
//   make_seeds OUT   writes OUT/car_record, OUT/wheel_line, OUT/garage_list,
//                    OUT/stored_values and OUT/picture
#include <filesystem>
#include <fstream>
#include <iostream>
#include <variant>

#include "base/stored_preferences.h"
#include "content/pictures.h"
#include "fuzz_support.h"
#include "garage/car_code.h"
#include "garage/car_store.h"
#include "garage/save.h"
#include "platform/core/game_object.h"
#include "platform/core/packing.h"
#include "platform/math/color.h"
#include "platform/storage/data_folder.h"
#include "platform/ui/input_field.h"
#include "shell/notificaton_controller.h"

namespace {

namespace fs = std::filesystem;
using platform::DataFolder;

class Workshop : public fuzzing::ProgramRun {
 public:
  using WorkshopSceneWorld::Click;
  using WorkshopSceneWorld::DropWheelAt;
  using WorkshopSceneWorld::StrokeThrough;
};

void Write(const fs::path& file, std::string_view bytes) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A line for each store entry, as the stored-value target reads them.
std::string StoreLines() {
  std::string out;
  for (const auto& e : platform::PlayerPrefs::Current()->Entries()) {
    if (const int* i = std::get_if<int>(&e.value)) {
      out += e.key + " i " + std::to_string(*i) + "\n";
    } else if (const float* f = std::get_if<float>(&e.value)) {
      out += e.key + " f " + std::to_string(*f) + "\n";
    } else {
      const std::string& s = std::get<std::string>(e.value);
      if (s.find('\n') == std::string::npos) out += e.key + " s " + s + "\n";
    }
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make_seeds OUT\n";
    return 2;
  }
  const fs::path out = argv[1];
  Workshop run;
  run.StrokeThrough({{-2.0f, -0.8f}, {-1.0f, -0.8f}, {0.0f, -0.8f}, {1.0f, -0.8f}, {2.0f, -0.8f}});
  run.StrokeThrough({{-1.0f, -0.4f}, {0.0f, 0.0f}, {1.0f, -0.4f}});
  run.DropWheelAt({-1.5f, -1.3f});
  run.DropWheelAt({1.5f, -1.3f});
  run.Click("Canvas/TwoCanvas/pl/Launch");
  for (int i = 0; i < 30; ++i) run.Step();

  platform::GameObject* manager = platform::GameObject::Find("Save_manager");
  game::Save* save = manager ? manager->GetComponent<game::Save>() : nullptr;
  if (!save || !save->carName) {
    std::cerr << "make_seeds: the workshop has no garage\n";
    return 1;
  }
  for (const char* name : {"truck", "blue one"}) {
    save->TakeImage();
    save->carName->SetText(name);
    save->SaveAllCar();
    run.Step();
  }

  const int strokes = game::StoredPreferences::GetInt(game::StoredPreferences::kSaveKol);
  for (int i = 0; i < strokes; ++i)
    Write(out / "car_record" / (std::to_string(i) + ".txt"),
          game::StoredPreferences::GetString(game::StoredPreferences::CarKey(i)));
  int wheels = 0;
  for (const std::string& file : DataFolder::List()) {
    const std::optional<std::string> bytes = DataFolder::ReadFile(file);
    if (!bytes) continue;
    if (file.ends_with(".png")) Write(out / "picture" / file, *bytes);
    if (file != "wheels.wh") continue;
    std::size_t from = 0;
    for (std::size_t end; (end = bytes->find('\n', from)) != std::string::npos; from = end + 1)
      Write(out / "wheel_line" / (std::to_string(wheels++) + ".txt"),
            bytes->substr(from, end - from));
  }
  // The lines the codes of the garage's cars unpack to.
  for (const char* E : {"1_truck", "2_blue one"}) {
    game::CarDesign design;
    game::CarStore::ReadStrokeFile(std::string(E) + "_car.wh", design);
    game::CarStore::ReadWheelFile(std::string(E) + "_wheels.wh", game::Pictures::kWheelDesigns,
                                  design);
    const std::string code = game::CarCode::Write(design, std::string(E).substr(2));
    const std::optional<std::string> bytes =
        platform::Packing::FromBase64Url(code.substr(game::CarCode::kPrefix.size()));
    const std::optional<std::string> lines =
        bytes ? platform::Packing::Inflate(bytes->substr(5), game::CarCode::kMaxUnpackedBytes)
              : std::nullopt;
    if (lines) Write(out / "car_code" / (std::string(E) + ".txt"), *lines);
  }
  Write(out / "garage_list" / "list.txt",
        game::StoredPreferences::GetString(game::StoredPreferences::kSavedCars));
  // The reminder left pending when the player leaves the game.
  auto* reminders =
      platform::GameObject::Create("Notifications")->AddComponent<game::NotificatonController>();
  run.Step();  // its start registers the channel
  reminders->SendNotification();

  const std::string store = StoreLines();
  for (int scene : {3, 4, 5})
    Write(out / "stored_values" / ("scene" + std::to_string(scene) + ".txt"),
          "scene i " + std::to_string(scene) + "\n" + store);

  // A picture of each kind the game encodes: with and without alpha.
  for (platform::TextureFormat format :
       {platform::TextureFormat::RGBA32, platform::TextureFormat::RGB24}) {
    platform::Texture2D picture(5, 3, format);
    for (int x = 0; x < 5; ++x)
      picture.SetPixel32(x, x % 3,
                         platform::Color32(static_cast<std::uint8_t>(40 * x), 200, 10, 128));
    const std::vector<std::uint8_t> png = picture.EncodeToPNG();
    Write(out / "picture" / (format == platform::TextureFormat::RGB24 ? "rgb.png" : "rgba.png"),
          std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
  }
  if (strokes == 0 || wheels == 0) {
    std::cerr << "make_seeds: the launched car left " << strokes << " strokes and " << wheels
              << " wheels\n";
    return 1;
  }
  return 0;
}
