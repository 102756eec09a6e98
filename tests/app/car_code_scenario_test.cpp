// A car shared from the garage and pasted back, through the real game: kept
// under a name, shared, deleted, pasted from the code, it is the same car
// under the same name, and it drives.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "common/script_run.h"

namespace {

using nlohmann::json;

class CarCodeScenario : public testing_support::ScriptRun {
 protected:
  CarCodeScenario() : ScriptRun("kraylo-car-code-") {}

  // Gives the whole file as text. A file that cannot be opened reads as an empty string, so
  // comparing two reads alone does not prove that either exists.
  std::string Read(const std::string& name) const {
    std::ifstream f(dir / name);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }
  // Each line of the file is one JSON value; a line that does not parse throws and fails the test.
  std::vector<json> Records(const std::string& name) const {
    std::vector<json> records;
    std::istringstream lines(Read(name));
    for (std::string line; std::getline(lines, line);) records.push_back(json::parse(line));
    return records;
  }
  std::string DumpTo(const std::string& name) const { return "dump " + Out(name) + "\n"; }

  static constexpr const char* kGarage = "click Canvas/TwoCanvas/clr/Garage\nframes 3\n";
  static constexpr const char* kEntry = "Canvas/GarageWindow/Cars/Viewport/Content/SavedCar";
};

// The whole story is played in one run that writes a dump after each stage, and the checks then
// read those dumps in order. The files on disk are read after the run has ended, so they show the
// final state and not that of a stage.
TEST_F(CarCodeScenario, ASharedCarDeletedAndPastedBackIsTheSameCarAndDrives) {
  const std::string save =
      "click Canvas/TwoCanvas/clr/Save\nframes 3\nclick Canvas/SaveWindow/CarName\nframes 1\n"
      "text \"truck\"\nframes 1\nclick Canvas/SaveWindow/SaveConfirm\nframes 3\n"
      "click Canvas/SaveWindow/Close\nframes 3\n";
  // The order matters: sharing fills the clipboard that Paste reads, and the deletion in between
  // means the entry found at kEntry afterwards can only be the pasted one. Gas is pressed with
  // down and not released, so it stays held for the 150 frames.
  const std::string script =
      TwoStrokeCar() + save + kGarage + "click " + kEntry + "/Share\nframes 2\n" +
      DumpTo("shared.json") + "click " + kEntry + "/Delete\nframes 2\n" + DumpTo("deleted.json") +
      "click Canvas/GarageWindow/Paste\nframes 2\n" + DumpTo("pasted.json") + "click " + kEntry +
      "\nframes 3\n" + DumpTo("loaded.json") + "click Canvas/TwoCanvas/pl/Launch\nframes 5\n" +
      DumpTo("launched.json") + "down Canvas/ps/Gas\nframes 150\n" + DumpTo("driven.json");
  ASSERT_TRUE(Play(script)) << Read("log.txt");

  const json shared = Dump("shared.json");
  const std::string code = shared["clipboard"];
  EXPECT_TRUE(code.starts_with("kraylo1:")) << code;
  // The store lists a car as its number, an underscore, its name and a closing bar.
  EXPECT_EQ(shared["store"]["savedCars"], "1_truck|");
  EXPECT_EQ(Dump("deleted.json")["store"]["savedCars"], "");

  // Pasted: a new entry under the name the code carried, with its files
  // and its picture, showing in the list.
  const json pasted = Dump("pasted.json");
  // The pasted car takes number 2 although car 1 has left the list, so its files get names of
  // their own and can be compared with the first car's.
  EXPECT_EQ(pasted["store"]["savedCars"], "2_truck|");
  const json* name = Object(pasted, std::string(kEntry) + "/Name");
  ASSERT_TRUE(name);
  EXPECT_EQ((*name)["text"], "truck");
  EXPECT_TRUE(Shown(pasted, std::string(kEntry) + "/Share"));
  for (const char* file : {"2_truck_car.wh", "2_truck_wheels.wh", "2_truck.png"})
    EXPECT_TRUE(std::filesystem::exists(dir / "data" / file)) << file;

  // The same design: the wheels to the bit, the strokes on the grid.
  EXPECT_EQ(Read("data/2_truck_wheels.wh"), Read("data/1_truck_wheels.wh"));
  // The first car's files are read here after its entry was deleted, so this comparison relies on
  // the deletion leaving them on disk.
  const std::vector<json> before = Records("data/1_truck_car.wh");
  const std::vector<json> after = Records("data/2_truck_car.wh");
  // Stops the test before the loop if a stroke is missing; with two empty lists the loop would
  // pass without checking anything.
  ASSERT_EQ(before.size(), 2u);
  ASSERT_EQ(after.size(), before.size());
  for (std::size_t i = 0; i < before.size(); ++i) {
    EXPECT_EQ(after[i]["clr"], before[i]["clr"]);
    EXPECT_EQ(after[i]["z"], before[i]["z"]);
    EXPECT_EQ(after[i]["tr"], before[i]["tr"]);
    for (const char* list : {"v", "coll"}) {
      ASSERT_EQ(after[i][list].size(), before[i][list].size()) << list;
      // The ribbon's spare pair is in no triangle and no outline.
      const std::size_t n = after[i][list].size() - (list[0] == 'v' ? 2 : 0);
      for (std::size_t k = 0; k < n; ++k)
        for (const char* axis : {"x", "y"})
          EXPECT_NEAR(after[i][list][k][axis].get<double>(), before[i][list][k][axis].get<double>(),
                      0.012)
              << list << " " << k;
    }
  }

  // Pressed, it is the player's car, and it drives off to the right.
  const json loaded = Dump("loaded.json");
  EXPECT_EQ(loaded["store"]["car_name"], "2_truck");
  EXPECT_FALSE(Shown(loaded, "Canvas/GarageWindow"));
  int strokes = 0, wheels = 0;
  for (const auto& o : loaded["objects"]) {
    const std::string path = o["path"];
    // rfind with position 0 tests for a prefix, so only paths that begin with Car/trail count as
    // strokes.
    if (path.rfind("Car/trail", 0) == 0) ++strokes;
    if (o["tag"] == "Player") ++wheels;
  }
  EXPECT_EQ(strokes, 2);
  EXPECT_EQ(wheels, 2);
  // Element 0 of the position is x, taken five frames after the launch and again after the gas has
  // been held.
  const double start = (*Object(Dump("launched.json"), "Car"))["position"][0];
  const double end = (*Object(Dump("driven.json"), "Car"))["position"][0];
  EXPECT_GT(end, start + 1.0) << "from " << start << " to " << end;
}

// Pastes a code with the right prefix but a body that is refused, then checks the message, the
// clipboard and the list.
TEST_F(CarCodeScenario, ABadCodeSaysSoAndTheGarageStaysAsItWas) {
  ASSERT_TRUE(Play(kGarage + std::string("clipboard \"kraylo1:AAAA\"\n") +
                   "click Canvas/GarageWindow/Paste\nframes 2\n" + DumpTo("bad.json") +
                   "frames 200\n" + DumpTo("later.json")));
  const json bad = Dump("bad.json");
  EXPECT_EQ(bad["clipboard"], "kraylo1:AAAA");
  const json* message = Object(bad, "Canvas/GarageWindow/CodeMessage");
  ASSERT_TRUE(message);
  EXPECT_EQ((*message)["text"], "Not a car code");
  EXPECT_TRUE(Shown(bad, "Canvas/GarageWindow/CodeMessage"));
  // Reads with a default, so a store that has no savedCars key at all also counts as an empty
  // garage.
  EXPECT_EQ(bad["store"].value("savedCars", std::string()), "");
  EXPECT_EQ(Object(bad, kEntry), nullptr);
  // The message must be gone by the second dump, 200 frames after the first.
  EXPECT_FALSE(Shown(Dump("later.json"), "Canvas/GarageWindow/CodeMessage")) << "it goes";
}

}  // namespace
