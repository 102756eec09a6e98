// The working car and the named car files: what a launch keeps, what a
// scene start or a garage load builds again, and what damaged or missing
// data costs (only what is damaged).
#include "garage/save.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "base/stored_preferences.h"
#include "common/workshop_scene_world.h"
#include "content/pictures.h"
#include "driving/wheel_control.h"
#include "platform/core/debug.h"
#include "platform/input/scripted_input.h"
#include "platform/physics/polygon_collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/physics/wheel_joint2d.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture2d.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/player_prefs.h"
#include "platform/storage/whole_file.h"
#include "platform/storage/write_gate.h"
#include "platform/ui/rect_transform.h"
#include "scenes/wheel_templates.h"
#include "scenes/workshop_scene.h"
#include "stroke/stroke_world.h"
#include "workshop/id.h"

namespace {

using game::Car;
using game::Save;
using game::StoredPreferences;
using game::Wheel;
using platform::Color;
using platform::Color32;
using platform::DataFolder;
using platform::GameObject;
using platform::Transform;
using platform::Vector2;
using platform::Vector3;
using testing_support::LogContains;

// The car root's place while a car is built (and loaded).
constexpr Vector2 kBuild{0.09f, 1.73f};

// Runs Save on a small hand-made workshop instead of the whole scene: a test hangs strokes and
// wheels on the car, saves, clears the car, loads, and compares what was built. The car, the
// workshop's lists (massive) and the shared material come from the base fixture.
class SaveTest : public testing_support::StrokeWorld {
 protected:
  void SetUp() override {
    StrokeWorld::SetUp();
    // Has to come first: car, massive and material, used in the lines below, are what it sets up.
    MakeWorkshop();
    // Where the scenes build a car, and where a load builds it again.
    car->transform()->SetPosition({kBuild.x, kBuild.y, 0.0f});
    // A Save made in code has no scene to fill its fields, so what a load builds from (the lists,
    // the stroke material, the wheel template, the wheel pictures) is handed over before the first
    // Step.
    save = GameObject::Create("Save_manager")->AddComponent<Save>();
    save->loadAll = false;  // the tests call Load themselves
    save->mas = massive;
    save->material = material;
    save->wheel = game::WheelTemplates::Wheel();
    // One picture for each design, in order. Designs count from 0 here while the ids in saved
    // wheels start at 1: the damage cases below refuse id 0, and a wheel saved with id 4 must come
    // back showing the picture named "4".
    for (int d = 0; d < game::Pictures::kWheelDesigns; ++d)
      save->sprites.push_back(game::Pictures::Wheel(d));
    Step();
  }

  // A stroke as the car pen leaves it: a child of the car with a mesh, an
  // outline and a colour of its own.
  GameObject* AddStroke(Color colour, float z, float x0) {
    GameObject* go = GameObject::Create("Trail");
    go->tag = "trail";
    go->layer = platform::Layers::CarStrokes;
    // The object stands at the world's origin, not at the car, so the vertices below are world
    // places; z carries the stroke's depth, which the save records.
    go->transform()->SetPosition({0.0f, 0.0f, z});
    auto mesh = platform::Mesh::Create("Trail");
    // A box 1 wide and 0.3 high whose left edge is x0: -2 gives x from -2 to -1. Mesh and outline
    // share these four corners, which is why a saved record is expected to hold 4 vertices and 4
    // outline points.
    mesh->SetVertices(
        {{x0, 0.0f, 0.0f}, {x0 + 1.0f, 0.0f, 0.0f}, {x0 + 1.0f, 0.3f, 0.0f}, {x0, 0.3f, 0.0f}});
    mesh->SetTriangles({0, 1, 2, 0, 2, 3});
    go->AddComponent<platform::MeshFilter>()->SetMesh(mesh);
    auto* renderer = go->AddComponent<platform::MeshRenderer>();
    renderer->SetSharedMaterial(material);
    // material() gives this renderer a copy of its own. Were the shared one coloured instead,
    // three strokes drawn in three colours would all be saved in the last one.
    renderer->material()->color = colour;
    auto* polygon = go->AddComponent<platform::PolygonCollider2D>();
    polygon->SetPath(0, {{x0, 0.0f}, {x0 + 1.0f, 0.0f}, {x0 + 1.0f, 0.3f}, {x0, 0.3f}});
    // true keeps the world place: with the car at (0.09, 1.73) the stroke's local position becomes
    // (-0.09, -1.73) and its corners do not move.
    go->transform()->SetParent(car->transform(), true);
    // A stroke is known in two places, as a child of the car and in this list. The tests count
    // both, and ClearCar has to empty both.
    massive->trail.emplace_back(go);
    return go;
  }

  // A wheel as dropped in the workshop, cloned from the template. It does not become a child of
  // the car: the joint alone ties it to the body. A loaded wheel does end up under the car, where
  // CarChildren(true) finds it.
  GameObject* AddWheel(Vector3 at, float scale, int id) {
    GameObject* go =
        platform::Instantiate(game::WheelTemplates::Wheel(), at, platform::Quaternion::identity());
    go->transform()->SetLocalScale({scale, scale, 1.0f});
    go->GetComponent<game::Id>()->id = id;
    auto* joint = go->GetComponent<platform::WheelJoint2D>();
    const Vector3 body = car->transform()->position();
    joint->SetConnectedBody(car->GetComponent<platform::Rigidbody2D>());
    // The anchor is the wheel's place measured from the body: a wheel at (1.5, -0.5) on a car at
    // (0.09, 1.73) gets (1.41, -2.23). Plain subtraction is right as long as the car is neither
    // turned nor scaled.
    joint->SetConnectedAnchor({at.x - body.x, at.y - body.y});
    massive->wheels.emplace_back(go);
    return go;
  }

  // What tells a wheel from a stroke is its WheelJoint2D: true gives the children that have one,
  // false the rest, in child order. Objects waiting to be destroyed are not filtered out, so a
  // Step has to pass between clearing the car and counting.
  std::vector<GameObject*> CarChildren(bool wheels) const {
    std::vector<GameObject*> out;
    for (Transform* t : car->transform()->children())
      if ((t->gameObject()->GetComponent<platform::WheelJoint2D>() != nullptr) == wheels)
        out.push_back(t->gameObject());
    return out;
  }

  // Drops the car built so far, as a new scene would not have it.
  void ClearCar() {
    for (Transform* t : car->transform()->children()) platform::Destroy(t->gameObject());
    // Wheels from AddWheel are no children of the car, so the loop above misses them; they are
    // found by their tag.
    for (GameObject* w : GameObject::FindGameObjectsWithTag("Player")) platform::Destroy(w);
    // The lists are emptied by hand so that their sizes after the next load count that load's
    // objects and nothing older.
    massive->trail.clear();
    massive->wheels.clear();
    // Destroyed objects go in the course of a frame; without this one CarChildren would still
    // count the old car.
    Step();
  }

  // The text between line ends, so a file that ends in a newline gives no extra empty line at the
  // end. A missing file and an empty one both give no lines.
  static std::vector<std::string> FileLines(const std::string& name) {
    std::vector<std::string> lines;
    std::ifstream in(DataFolder::PathOf(name));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  // Returns void because ASSERT_TRUE needs it. A failure here ends this helper and marks the test
  // failed, but the test itself runs on.
  static void WriteText(const std::string& name, const std::string& text) {
    ASSERT_TRUE(DataFolder::WriteFile(name, text));
  }

  Save* save = nullptr;
};

// The working car is kept in two parts: strokes as the keys car0, car1 and so on with their number
// in "save_kol", wheels as one JSON line each in wheels.wh. A long car is saved first and a short
// one over it, to show that the count decides what is read and not the keys that happen to exist.
TEST_F(SaveTest, SavingKeepsStrokesInTheStoreAndWheelsInTheirFileAndLeavesLongerCarsKeys) {
  AddStroke({0.5f, 0.5f, 0.5f, 1.0f}, -0.001f, -2.0f);
  AddStroke({0.1f, 0.2f, 0.3f, 1.0f}, -0.002f, 0.0f);
  AddStroke({1.0f, 0.0f, 0.0f, 1.0f}, -0.003f, 2.0f);
  AddWheel({-1.5f, -0.5f, 0.0f}, 0.25f, 2);
  AddWheel({1.5f, -0.5f, 0.0f}, 0.3f, 7);
  save->Saving();

  EXPECT_EQ(StoredPreferences::GetInt("save_kol"), 3);
  EXPECT_EQ(save->save_kol, 3);
  // Colours are kept as bytes, and the expected ones show halves going to the even neighbour: 0.5
  // * 255 = 127.5 gives 128 and 0.1 * 255 = 25.5 gives 26, but 0.3 * 255 = 76.5 gives 76.
  const Color32 expected[] = {{128, 128, 128, 255}, {26, 51, 76, 255}, {255, 0, 0, 255}};
  for (int i = 0; i < 3; ++i) {
    const std::optional<Car> record =
        Car::CreateFromJSON(StoredPreferences::GetString("car" + std::to_string(i)));
    ASSERT_TRUE(record) << i;
    EXPECT_EQ(record->clr, expected[i]) << i;
    // The depths differ from stroke to stroke, so this also proves that the records follow the
    // order in which the strokes were added.
    EXPECT_FLOAT_EQ(record->z, -0.001f * static_cast<float>(i + 1));
    EXPECT_EQ(record->v.size(), 4u);
    EXPECT_EQ(record->coll.size(), 4u);
  }
  const std::vector<std::string> wheels = FileLines("wheels.wh");
  // An ASSERT, because wheels[1] is read next and would be out of range in a shorter file.
  ASSERT_EQ(wheels.size(), 2u);
  const std::optional<Wheel> second = Wheel::CreateFromJSON(wheels[1]);
  ASSERT_TRUE(second);
  EXPECT_EQ(second->id, 7);
  EXPECT_FLOAT_EQ(second->anchorPos.x, 1.5f - kBuild.x) << "where it hangs on the root";
  EXPECT_FLOAT_EQ(second->scale.x, 0.3f);
  EXPECT_TRUE(LogContains("Save:3objects"));
  EXPECT_TRUE(LogContains("Save wheels on - "));

  // A smaller car next time: the keys of the longer one stay, unread.
  const std::string oldCar2 = StoredPreferences::GetString("car2");
  ClearCar();
  // One stroke and no wheel: the count drops from 3 to 1 while car1 and car2 keep their old text.
  AddStroke({0.0f, 0.0f, 1.0f, 1.0f}, -0.004f, 0.0f);
  save->Saving();
  EXPECT_EQ(StoredPreferences::GetInt("save_kol"), 1);
  EXPECT_TRUE(StoredPreferences::HasKey("car1"));
  EXPECT_EQ(StoredPreferences::GetString("car2"), oldCar2);
  // The two wheels of the longer car must be gone from the file, or the next load would hang them
  // on this one.
  EXPECT_TRUE(FileLines("wheels.wh").empty());

  // Loaded back, the car has one stroke and it is the blue one: car0 was overwritten, and the
  // leftover car1 and car2 were not picked up.
  ClearCar();
  save->Load(false, "");
  Step();
  ASSERT_EQ(CarChildren(false).size(), 1u);
  EXPECT_EQ(
      Color32(
          CarChildren(false)[0]->GetComponent<platform::MeshRenderer>()->sharedMaterial()->color),
      Color32(0, 0, 255, 255));
}

TEST_F(SaveTest, AFreshInstallChangesNothingAndRemembersTheWorkingCar) {
  // Three ways to have no working car: -1 leaves "save_kol" unset, 0 stores -4 and 1 stores 0. The
  // unset case has to run first, since the key exists from then on.
  for (int stored : {-1, 0, 1}) {
    if (stored >= 0) StoredPreferences::SetInt("save_kol", stored == 1 ? 0 : -4);
    // A name left from an earlier car, so that the empty one found after the load must have been
    // written by it.
    StoredPreferences::SetString("car_name", "2_old");
    const Vector3 before = car->transform()->position();
    save->Load(false, "");
    Step();
    EXPECT_TRUE(car->transform()->children().empty()) << stored;
    EXPECT_EQ(car->transform()->position(), before);
    // A missing key reads as an empty string too; HasKey tells a name that was set to empty from
    // one that was removed.
    EXPECT_TRUE(StoredPreferences::HasKey("car_name"));
    EXPECT_EQ(StoredPreferences::GetString("car_name"), "");
    EXPECT_FALSE(massive->loaded);
    EXPECT_TRUE(massive->trail.empty());
  }
}

// Missing data is not damaged data: a named car without files gives an empty car at the respawn
// point, and a working car without its wheel file keeps its strokes and is not set aside.
TEST_F(SaveTest, MissingFilesGiveAnEmptyCarAtTheStartOrACarWithoutWheels) {
  GameObject* respawn = GameObject::Create("Respawn point");
  respawn->tag = "Respawn";
  // Away from the place where the fixture puts the car, so the check below can see that the load
  // moved it.
  respawn->transform()->SetPosition({4.0f, 2.0f, 0.0f});
  save->Load(true, "3_truck");
  Step();
  EXPECT_TRUE(car->transform()->children().empty());
  EXPECT_EQ(car->transform()->position(), Vector3(4.0f, 2.0f, 0.0f));
  EXPECT_TRUE(LogContains("New level."));
  // The name is remembered although no file of that car was found.
  EXPECT_EQ(StoredPreferences::GetString("car_name"), "3_truck");
  EXPECT_FALSE(massive->loaded);

  // The working car's strokes are there, its wheel file is not.
  AddStroke(Color::white(), 0.0f, 0.0f);
  AddWheel({0.0f, -1.0f, 0.0f}, 0.25f, 1);
  save->Saving();
  // Deleted after a full save, so the strokes in the store still count one while the file that
  // belongs to them is gone.
  ASSERT_TRUE(DataFolder::Delete("wheels.wh"));
  ClearCar();
  // The first load has logged "New level." already; the log is emptied so that the check below can
  // only be met by the second.
  platform::Debug::Clear();
  save->Load(false, "");
  Step();
  EXPECT_EQ(CarChildren(false).size(), 1u);
  EXPECT_TRUE(CarChildren(true).empty());
  EXPECT_TRUE(LogContains("New level."));
  EXPECT_EQ(massive->trail.size(), 1u);
}

TEST_F(SaveTest, ALoadedStrokeKeepsItsDepthMeshOutlineAndColour) {
  GameObject* drawn = AddStroke({0.2f, 0.4f, 0.6f, 0.8f}, -0.0123f, 1.5f);
  // Mesh and outline are taken now because ClearCar destroys the object they belong to.
  const auto mesh = drawn->GetComponent<platform::MeshFilter>()->mesh();
  const auto outline = drawn->GetComponent<platform::PolygonCollider2D>()->GetPath(0);
  save->Saving();
  ClearCar();
  save->Load(false, "");
  Step();

  ASSERT_EQ(CarChildren(false).size(), 1u);
  GameObject* loaded = CarChildren(false)[0];
  // Loaded strokes are named by their index in the record order, counted from 0.
  EXPECT_EQ(loaded->name, "trail0");
  EXPECT_EQ(loaded->tag, "trail");
  EXPECT_EQ(loaded->layer, platform::Layers::CarStrokes);
  EXPECT_FLOAT_EQ(loaded->transform()->position().z, -0.0123f);
  // The car stands at x 0.09, yet the stroke's own place is 0 in the world, as AddStroke left it:
  // the load keeps the world place under the parent as well.
  EXPECT_EQ(loaded->transform()->position().x, 0.0f);
  EXPECT_EQ(loaded->GetComponent<platform::MeshFilter>()->mesh()->vertices(), mesh->vertices());
  EXPECT_EQ(loaded->GetComponent<platform::MeshFilter>()->mesh()->triangles(), mesh->triangles());
  EXPECT_EQ(loaded->GetComponent<platform::PolygonCollider2D>()->GetPath(0), outline);
  auto* renderer = loaded->GetComponent<platform::MeshRenderer>();
  EXPECT_NE(renderer->sharedMaterial(), material) << "a copy of its own";
  // The colour has been through bytes, so it is compared as bytes: 0.2, 0.4, 0.6 and 0.8 come back
  // as 51, 102, 153 and 204, not as the exact floats.
  EXPECT_EQ(Color32(renderer->sharedMaterial()->color), Car::ToBytes({0.2f, 0.4f, 0.6f, 0.8f}));
  EXPECT_EQ(massive->color, 0);
  ASSERT_EQ(massive->trail.size(), 1u);
  EXPECT_EQ(massive->trail[0].get(), loaded);
}

// Marks a line that is really empty, since "" in a damage case already means a good line.
const std::string kEmpty = "<empty>";

// Turns an entry of a damage case into the text to store: "" becomes the good line, kEmpty becomes
// no text, anything else is taken as it is.
std::string Line(const std::string& given, const std::string& good) {
  return given.empty() ? good : given == kEmpty ? std::string() : given;
}

// One pattern of good and damaged lines, with what a load from a named car's files builds out of
// it. For the working car the two numbers hold only when nothing is damaged; otherwise it comes
// back with nothing at all.
struct DamageCase {
  const char* what;
  std::vector<std::string> strokes;  // "" for a good line, kEmpty for an empty one
  std::vector<std::string> wheels;
  std::size_t strokesBuilt;
  std::size_t wheelsBuilt;
};

class SaveDamageTest : public SaveTest, public ::testing::WithParamInterface<DamageCase> {};

// Lines are read in order, strokes before wheels, and the first bad one ends the whole load: good
// lines after it are not used, and a bad stroke also costs the wheels. Each case is played twice,
// from the store and from files, because the two treat what came before the damage differently.
TEST_P(SaveDamageTest, ADamagedLineEndsTheLoadThereAndKeepsWhatCameBefore) {
  const DamageCase& c = GetParam();
  // Good lines from a real car to mix the damage into.
  AddStroke(Color::white(), 0.0f, 0.0f);
  AddWheel({0.0f, -1.0f, 0.0f}, 0.25f, 3);
  save->Saving();
  // The texts are copied out before the loop writes damaged ones over the same keys and file.
  const std::string goodStroke = StoredPreferences::GetString("car0");
  const std::string goodWheel = FileLines("wheels.wh")[0];
  ClearCar();

  // A newline follows each line, an empty one too, so kEmpty puts a blank line in the middle of
  // the file instead of ending it.
  std::string carFile;
  for (const std::string& s : c.strokes) carFile += Line(s, goodStroke) + "\n";
  std::string wheelFile;
  for (const std::string& w : c.wheels) wheelFile += Line(w, goodWheel) + "\n";

  // The same damage in the store (working car) and in a named car's files.
  for (bool file : {false, true}) {
    if (file) {
      WriteText("5_x_car.wh", carFile);
      WriteText("5_x_wheels.wh", wheelFile);
    } else {
      // The count includes the damaged records, so the load is told to read them and cannot stop
      // early by itself.
      StoredPreferences::SetInt("save_kol", static_cast<int>(c.strokes.size()));
      for (std::size_t i = 0; i < c.strokes.size(); ++i)
        StoredPreferences::SetString("car" + std::to_string(i), Line(c.strokes[i], goodStroke));
      WriteText("wheels.wh", wheelFile);
    }
    // The second pass must not count what the first one built, nor find its messages in the log.
    ClearCar();
    platform::Debug::Clear();
    save->Load(file, file ? "5_x" : "");
    Step();
    // Worked out from the numbers: fewer built than given means something was bad. Three good
    // strokes and two good wheels give 3 and 2, so "all good" is not damaged; a bad second stroke
    // of three gives 1 < 3.
    const bool damaged = c.strokesBuilt < c.strokes.size() || c.wheelsBuilt < c.wheels.size();
    // A damaged working car would fail every start the same way: it is set
    // aside whole and the scene starts with none; a named car keeps its
    // first part.
    const bool aside = damaged && !file;
    EXPECT_EQ(CarChildren(false).size(), aside ? 0u : c.strokesBuilt)
        << c.what << (file ? " (file)" : " (store)");
    EXPECT_EQ(CarChildren(true).size(), aside ? 0u : c.wheelsBuilt)
        << c.what << (file ? " (file)" : " (store)");
    EXPECT_EQ(massive->wheels.size(), aside ? 0u : c.wheelsBuilt) << c.what;
    EXPECT_EQ(massive->trail.size(), aside ? 0u : c.strokesBuilt) << c.what;
    EXPECT_FALSE(massive->loaded) << c.what;
    if (damaged) {
      EXPECT_TRUE(LogContains("is damaged")) << c.what;
    }
    if (aside) {
      // With the count at 0 and the wheel file moved out of the way, the next start finds no
      // working car and cannot stumble over the same line.
      EXPECT_EQ(StoredPreferences::GetInt("save_kol"), 0) << c.what;
      EXPECT_TRUE(LogContains("the working car is damaged")) << c.what;
      EXPECT_FALSE(platform::DataFolder::Exists("wheels.wh")) << c.what;
      // Numbered 1 because this folder holds no earlier car that was set aside. The copies are
      // deleted below, so the pass over the named files starts without them.
      EXPECT_TRUE(platform::DataFolder::Exists("working_car.wh.damaged-1")) << c.what;
      for (const std::string& f : platform::DataFolder::List())
        if (f.find(".damaged-") != std::string::npos) platform::DataFolder::Delete(f);
    }
    Steps(5);  // and the physics takes whatever was built
  }
}

// Read a case as strokes, wheels, strokes built, wheels built. In "truncated stroke" the second of
// three strokes is cut off: one stroke is built, the good third is not read, and the good wheel is
// not either, hence 1 and 0. In "blank wheel line" the stroke is whole and the second wheel is
// bad, hence 1 and 1.
INSTANTIATE_TEST_SUITE_P(
    Lines, SaveDamageTest,
    ::testing::Values(
        DamageCase{"all good", {"", "", ""}, {"", ""}, 3, 2},
        DamageCase{"truncated stroke", {"", R"({"v":[{"x":1,"y")", ""}, {""}, 1, 0},
        DamageCase{"empty stroke line", {"", kEmpty, ""}, {""}, 1, 0},
        DamageCase{"stroke of wrong types",
                   {R"({"v":3,"n":[],"tr":[],"coll":[],"clr":{"r":0,"g":0,"b":0,"a":0},"z":0})"},
                   {""},
                   0,
                   0},
        DamageCase{"stroke without a colour",
                   {"", R"({"v":[],"n":[],"tr":[],"coll":[],"z":0})"},
                   {""},
                   1,
                   0},
        DamageCase{
            "NaN depth",
            {"", R"({"v":[],"n":[],"tr":[],"coll":[],"clr":{"r":0,"g":0,"b":0,"a":0},"z":NaN})"},
            {""},
            1,
            0},
        DamageCase{"truncated wheel", {""}, {"", R"({"pos":{"x":1)", ""}, 1, 1},
        DamageCase{"blank wheel line", {""}, {"", " ", ""}, 1, 1},
        DamageCase{"empty wheel line", {""}, {"", kEmpty, ""}, 1, 1},
        DamageCase{
            "wheel design 0",
            {""},
            {R"({"pos":{"x":0,"y":0,"z":0},"scale":{"x":1,"y":1,"z":1},"anchorPos":{"x":0,"y":0},"id":0})"},
            1,
            0},
        DamageCase{
            "wheel design past the last",
            {""},
            {"",
             R"({"pos":{"x":0,"y":0,"z":0},"scale":{"x":1,"y":1,"z":1},"anchorPos":{"x":0,"y":0},"id":17})"},
            1,
            1},
        DamageCase{
            "wheel with a string id",
            {""},
            {R"({"pos":{"x":0,"y":0,"z":0},"scale":{"x":1,"y":1,"z":1},"anchorPos":{"x":0,"y":0},"id":"1"})"},
            1,
            0}),
    [](const ::testing::TestParamInfo<DamageCase>& info) {
      // GoogleTest allows letters, digits and underscores in these names, so "wheel design 0"
      // becomes wheel_design_0. Two descriptions must not turn into the same name. The cast is
      // needed because isalnum is undefined for negative char values.
      std::string name = info.param.what;
      for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

TEST_F(SaveTest, ADamagedCountReadsOnlyUpToTheFirstMissingKey) {
  AddStroke(Color::white(), 0.0f, 0.0f);
  save->Saving();
  ClearCar();
  // Two thousand million records claimed and one stored: the load has to stop at the missing car1
  // instead of running to the count.
  StoredPreferences::SetInt("save_kol", 2000000000);
  save->Load(false, "");
  Step();
  EXPECT_TRUE(LogContains("\"car1\" is damaged"));
  // The one stroke there was is kept beside, and the next load builds none.
  EXPECT_EQ(CarChildren(false).size(), 0u);
  EXPECT_EQ(StoredPreferences::GetInt("save_kol"), 0);
  const std::optional<std::string> aside =
      platform::DataFolder::ReadFile("working_car.wh.damaged-1");
  ASSERT_TRUE(aside);
  // The file set aside holds the strokes that could be read in the form of a named car's file, one
  // record to a line.
  EXPECT_EQ(*aside, StoredPreferences::GetString("car0") + "\n");
}

// A 200 MB car file (sparse, so the test costs no disk) is refused before
// any of it is read: the named car comes without strokes, the working car
// is set aside.
TEST_F(SaveTest, CarFilesPastTheirSizeCapAreRefusedUnread) {
  AddStroke(Color::white(), 0.0f, 0.0f);
  AddWheel({0.0f, -1.0f, 0.0f}, 0.25f, 3);
  save->Saving();
  ClearCar();
  // 200 * 2^20 = 209,715,200 bytes.
  constexpr std::uintmax_t kHuge = 200u << 20;
  // resize_file needs a file that exists, so an empty one is written first and then stretched.
  WriteText("6_big_car.wh", "");
  std::filesystem::resize_file(platform::DataFolder::PathOf("6_big_car.wh"), kHuge);
  platform::Debug::Clear();
  save->Load(true, "6_big");
  Step();
  EXPECT_EQ(CarChildren(false).size(), 0u);
  EXPECT_TRUE(LogContains("refused to read '6_big_car.wh': it is larger than"));

  ClearCar();
  // The stroke in the store is still good; only the wheel file is too large. The working car is
  // kept or set aside as a whole, so the stroke goes with it.
  std::filesystem::resize_file(platform::DataFolder::PathOf("wheels.wh"), kHuge);
  save->Load(false, "");
  Step();
  EXPECT_EQ(CarChildren(false).size(), 0u);
  EXPECT_EQ(CarChildren(true).size(), 0u);
  EXPECT_TRUE(LogContains("refused to read 'wheels.wh': it is larger than"));
  // It is moved under the new name at its full size, not cut down.
  EXPECT_EQ(std::filesystem::file_size(platform::DataFolder::PathOf("wheels.wh.damaged-1")), kHuge);
  EXPECT_EQ(StoredPreferences::GetInt("save_kol"), 0);
}

// A car file far beyond anything the workshop builds (made by hand, or
// damaged into many good lines) gives its first part, quickly, and says so.
TEST_F(SaveTest, ACarFileBeyondSaneCountsIsCutWithALogLine) {
  const std::string wheel =
      "{\"pos\":{\"x\":0.5,\"y\":-1.0,\"z\":0.0},\"scale\":{\"x\":0.25,\"y\":0.25,\"z\":1.0},"
      "\"anchorPos\":{\"x\":0.5,\"y\":-2.7},\"id\":1}\n";
  const std::string stroke =
      "{\"v\":[],\"n\":[],\"tr\":[],\"coll\":[],"
      "\"clr\":{\"r\":1,\"g\":2,\"b\":3,\"a\":255},\"z\":0.0}\n";
  std::string wheels, strokes;
  // 512 + 40 = 552 wheels and 2048 + 3 = 2051 strokes, each line good by itself, so nothing but
  // the limits can shorten the car.
  for (int i = 0; i < game::kMaxCarWheels + 40; ++i) wheels += wheel;
  for (int i = 0; i < game::kMaxCarStrokes + 3; ++i) strokes += stroke;
  WriteText("4_big_wheels.wh", wheels);
  WriteText("4_big_car.wh", strokes);
  save->Load(true, "4_big");
  Step();
  EXPECT_EQ(CarChildren(true).size(), static_cast<std::size_t>(game::kMaxCarWheels));
  EXPECT_EQ(CarChildren(false).size(), static_cast<std::size_t>(game::kMaxCarStrokes));
  EXPECT_TRUE(LogContains("4_big_wheels.wh holds more than 512 wheels"));
  EXPECT_TRUE(LogContains("4_big_car.wh holds more than 2048 strokes"));

  // The working car's count is cut the same way.
  ClearCar();
  ASSERT_TRUE(platform::PlayerPrefs::Begin());
  // Records in the store have no line end, unlike those in a file, so the newline is cut from the
  // text. The loop runs one past the limit, to 2049 strokes.
  for (int i = 0; i < game::kMaxCarStrokes + 1; ++i)
    StoredPreferences::SetString(StoredPreferences::CarKey(i), stroke.substr(0, stroke.size() - 1));
  StoredPreferences::SetInt("save_kol", game::kMaxCarStrokes + 1);
  ASSERT_TRUE(platform::PlayerPrefs::Commit());
  save->Load(false, "");
  Step();
  // Too many strokes is not damage: the working car is cut to the first 2048 and still built, not
  // set aside.
  EXPECT_EQ(CarChildren(false).size(), static_cast<std::size_t>(game::kMaxCarStrokes));
  EXPECT_TRUE(LogContains("\"save_kol\" is 2049"));
}

// SaveCar and SaveWheels take a file name without its ending, while Load takes the garage entry
// "3_truck" and finds both files from it. The stroke and wheel files are written here without
// going through the garage list.
TEST_F(SaveTest, ANamedCarComesBackFromItsFilesAndItsNameSticks) {
  AddStroke({0.0f, 1.0f, 0.0f, 1.0f}, -0.01f, 0.0f);
  AddStroke({1.0f, 1.0f, 0.0f, 1.0f}, -0.02f, 1.0f);
  AddWheel({0.5f, -1.0f, 0.0f}, 0.2f, 4);
  save->SaveCar("3_truck_car");
  save->SaveWheels("3_truck_wheels");
  EXPECT_TRUE(LogContains("Save car on - " + DataFolder::PathOf("3_truck_car.wh").string()));
  // Put there so that its absence after the load with loadAll on shows that the reset took place.
  StoredPreferences::SetFloat("zStep", 0.5f);

  save->loadAll = true;
  save->Load(true, "3_truck");
  Step();
  EXPECT_EQ(CarChildren(false).size(), 2u);
  ASSERT_EQ(CarChildren(true).size(), 1u);
  GameObject* w = CarChildren(true)[0];
  EXPECT_EQ(w->GetComponent<game::Id>()->id, 4);
  EXPECT_EQ(w->GetComponent<platform::SpriteRenderer>()->sprite->name, "4");
  // The place of the wheel less the place of the body: (0.5, -1.0) - (0.09, 1.73) = (0.41, -2.73).
  EXPECT_EQ(w->GetComponent<platform::WheelJoint2D>()->connectedAnchor(),
            Vector2(0.5f, -1.0f) - kBuild);
  EXPECT_EQ(w->GetComponent<platform::WheelJoint2D>()->connectedBody(),
            car->GetComponent<platform::Rigidbody2D>());
  EXPECT_FALSE(StoredPreferences::HasKey("zStep"))
      << "the garage reset starts the depth count again";
  EXPECT_EQ(massive->trail.size(), 2u);
  EXPECT_EQ(massive->wheels.size(), 1u);

  // A level's start takes the named car again while its name is kept.
  save->loadAll = false;
  ClearCar();
  // LoadCar decides by "car_name": it still says "3_truck", so the files are read. Emptied below,
  // it sends LoadCar to the working car, and this test never called Saving.
  save->LoadCar();
  Step();
  EXPECT_EQ(CarChildren(false).size(), 2u);
  StoredPreferences::SetString("car_name", "");
  ClearCar();
  save->LoadCar();
  Step();
  EXPECT_TRUE(CarChildren(false).empty()) << "no working car was ever launched";
}

TEST_F(SaveTest, WheelMotorsAreSwitchedOffOnlyInEndlessModeWithAWorkshop) {
  AddWheel({0.5f, -1.0f, 0.0f}, 0.2f, 1);
  save->SaveWheels("wheels");
  struct Case {
    bool workshop, endless, controlOn;
  };
  // One case turns the control off, and the other two each lack one of its two conditions.
  for (const Case c : {Case{true, true, false}, Case{true, false, true}, Case{false, true, true}}) {
    ClearCar();
    massive->endless = c.endless;
    // Without a workshop Save holds an empty reference: the endless flag set just above is out of
    // its reach, and the wheel, though built, is entered in no list, so massive->wheels stays at
    // 0.
    save->mas = c.workshop ? platform::Ref<game::Massive>(massive) : platform::Ref<game::Massive>();
    save->LoadWheels("wheels");
    ASSERT_EQ(CarChildren(true).size(), 1u);
    EXPECT_EQ(CarChildren(true)[0]->GetComponent<game::WheelControl>()->enabled(), c.controlOn)
        << c.workshop << c.endless;
    EXPECT_EQ(massive->wheels.size(), c.workshop ? 1u : 0u);
  }
}

TEST_F(SaveTest, AFileThatCannotBeWrittenEndsTheSaveAndKeepsTheStoredPart) {
  AddStroke(Color::white(), 0.0f, 0.0f);
  // A folder that already has the file's name makes the write fail on any system. Strokes go to
  // the store first, so they are kept, and the closing wheel message is not logged.
  std::filesystem::create_directory(dataDir / "wheels.wh");
  save->Saving();
  EXPECT_EQ(StoredPreferences::GetInt("save_kol"), 1);
  EXPECT_TRUE(StoredPreferences::HasKey("car0"));
  EXPECT_FALSE(LogContains("Save wheels on - "));

  // A name that leads out of the data folder is refused before any file is made; both the log and
  // the folder above are checked.
  save->SaveCar("../outside_car");
  EXPECT_FALSE(LogContains("Save car on - "));
  EXPECT_FALSE(std::filesystem::exists(dataDir.parent_path() / "outside_car.wh"));
}

// A kill at any moment of saving, played by stopping every write after the
// first `kill` ones: the next start finds the previous working car or the
// new one, each whole, a garage that lists only cars whose files are all
// there, and no temporary files.
TEST_F(SaveTest, AKillAtAnyStepOfASaveLeavesTheOldCarOrTheNewOneWhole) {
  const std::filesystem::path store = dataDir / DataFolder::kPrefsFileName;
  // No upper bound is needed: the loop ends at the first count large enough for both saves to
  // finish, so each possible stopping point has been played by then, however many writes a save
  // takes.
  for (int kill = 0;; ++kill) {
    SCOPED_TRACE("killed after write " + std::to_string(kill));
    // The gate may still be shut from the round before; -1 lets every write through again. It has
    // to be open before the old car is saved, and the store closed before its file is removed.
    platform::WriteGate::StopAfter(-1);
    platform::PlayerPrefs::Close();
    for (const auto& entry : std::filesystem::directory_iterator(dataDir))
      std::filesystem::remove_all(entry.path());
    platform::PlayerPrefs::Open(store);
    ClearCar();
    // The old car has 2 strokes and 1 wheel, the new one 3 and 2. The numbers differ in both
    // parts, so a mix such as 3 strokes with 1 wheel is told from either whole car.
    AddStroke(Color::white(), -0.001f, -1.0f);
    AddStroke(Color::white(), -0.002f, 0.0f);
    AddWheel({0.0f, -1.0f, 0.0f}, 0.25f, 1);
    save->Saving();

    ClearCar();
    for (int i = 0; i < 3; ++i) AddStroke(Color::white(), -0.01f * i, static_cast<float>(i));
    AddWheel({-1.0f, -1.0f, 0.0f}, 0.25f, 1);
    AddWheel({1.0f, -1.0f, 0.0f}, 0.25f, 2);
    // A picture made by hand for SaveAllCar, as no screen is captured in this test.
    save->tex = platform::Texture2D::Create(4, 4, platform::TextureFormat::RGB24);
    // Set after the old car is down, so `kill` counts the writes of the new saves alone; 0 stops
    // the very first one.
    platform::WriteGate::StopAfter(kill);
    save->Saving();
    save->SaveAllCar();
    // Asked before the gate is opened again, and used at the end to tell whether this round ran to
    // its finish.
    const bool killed = platform::WriteGate::Stopped();

    // The next start.
    platform::WriteGate::StopAfter(-1);
    // The store is opened again without a Close before it, as after a game that was cut off.
    platform::PlayerPrefs::Open(store);
    // Recovery comes before the load, so what is checked from here on is the state a player would
    // find after it.
    Save::RecoverAtStart();
    ClearCar();
    save->Load(false, "");
    Step();
    const std::size_t strokes = CarChildren(false).size(), wheels = CarChildren(true).size();
    EXPECT_TRUE((strokes == 2 && wheels == 1) || (strokes == 3 && wheels == 2))
        << strokes << " strokes, " << wheels << " wheels";
    const std::string list = StoredPreferences::GetString("savedCars");
    EXPECT_TRUE(list.empty() || list == "1_name|") << list;
    // Listing is the promise that the car is complete: once 1_name is in the list its files must
    // exist and give the new car's 3 strokes and 2 wheels.
    if (list == "1_name|") {
      for (const char* file : {"1_name_car.wh", "1_name_wheels.wh", "1_name.png"})
        EXPECT_TRUE(DataFolder::Exists(file)) << file;
      ClearCar();
      save->Load(true, "1_name");
      Step();
      EXPECT_EQ(CarChildren(false).size(), 3u);
      EXPECT_EQ(CarChildren(true).size(), 2u);
    }
    for (const auto& entry : std::filesystem::directory_iterator(dataDir))
      EXPECT_FALSE(entry.path().filename().string().starts_with(platform::kWholeFileTempPrefix))
          << entry.path();
    // Nothing was stopped, so the old car is no longer an allowed outcome: the new one must be
    // there, and listed.
    if (!killed) {
      EXPECT_EQ(strokes, 3u);
      EXPECT_EQ(list, "1_name|");
      break;
    }
  }
}

// The length counts letters, not bytes: two letters of two bytes each make four bytes in the last
// case. A length past the end gives the whole text, zero or less gives none.
TEST(SaveLeft, TakesWholeCharacters) {
  EXPECT_EQ(Save::Left("truck", 3), "tru");
  EXPECT_EQ(Save::Left("ab", 5), "ab");
  EXPECT_EQ(Save::Left("", 2), "");
  EXPECT_EQ(Save::Left("abc", 0), "");
  EXPECT_EQ(Save::Left("abc", -3), "");
  EXPECT_EQ(Save::Left("\xC3\xA4\xC3\xB6x", 2), "\xC3\xA4\xC3\xB6");
}

// The whole way: a car drawn and launched in the workshop scene is there
// again, the same, when the scene starts again, and drives on its wheels.
class SaveSceneTest : public testing_support::WorkshopSceneWorld {
 protected:
  // A press through the pointer like a player's, so it can also leave a stroke on the car; the
  // tests allow for one more than was drawn.
  void Launch() { Click("Canvas/TwoCanvas/pl/Launch"); }

  // Values copied out of the scene and not pointers into it, because the objects are gone once the
  // scene is loaded again.
  struct Stroke {
    std::vector<Vector3> v;
    std::vector<int> tr;
    std::vector<Vector2> outline;
    Color32 colour;
    float z;
  };
  struct WheelSeen {
    Vector3 pos, scale;
    Vector2 anchor;
    int id;
  };
  // Strokes are compared by index before and after a load, which works because both times they are
  // found in the order they were drawn.
  static std::vector<Stroke> Strokes() {
    std::vector<Stroke> out;
    for (GameObject* go : GameObject::FindGameObjectsWithTag("trail")) {
      const auto& mesh = *go->GetComponent<platform::MeshFilter>()->mesh();
      out.push_back({mesh.vertices(), mesh.triangles(),
                     go->GetComponent<platform::PolygonCollider2D>()->GetPath(0),
                     Color32(go->GetComponent<platform::MeshRenderer>()->sharedMaterial()->color),
                     go->transform()->position().z});
    }
    return out;
  }
  static std::vector<WheelSeen> Wheels() {
    std::vector<WheelSeen> out;
    for (GameObject* go : GameObject::FindGameObjectsWithTag("Player"))
      out.push_back({go->transform()->position(), go->transform()->localScale(),
                     go->GetComponent<platform::WheelJoint2D>()->connectedAnchor(),
                     go->GetComponent<game::Id>()->id});
    return out;
  }
};

TEST_F(SaveSceneTest, ALaunchedCarIsBuiltAgainWhenTheSceneStartsAndDrives) {
  StrokeThrough({{-2.0f, -0.8f}, {-1.0f, -0.8f}, {0.0f, -0.8f}, {1.0f, -0.8f}, {2.0f, -0.8f}});
  StrokeThrough({{-1.0f, -0.4f}, {0.0f, 0.0f}, {1.0f, -0.4f}});
  DropWheelAt({-1.5f, -1.3f});
  DropWheelAt({1.5f, -1.3f});
  // Taken before the launch: from then on the car moves, and what must come back is the car as it
  // was drawn.
  const std::vector<Stroke> drawn = Strokes();
  const std::vector<WheelSeen> dropped = Wheels();
  ASSERT_GE(drawn.size(), 2u);
  ASSERT_EQ(dropped.size(), 2u);
  Launch();
  Steps(20);

  ASSERT_TRUE(engine->LoadSceneNow(5));
  Step();
  const std::vector<Stroke> loaded = Strokes();
  ASSERT_GE(loaded.size(), drawn.size()) << "the press on the launch button may add one more";
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    // Compared exactly, without a tolerance: every float has to survive being written as text and
    // read back.
    EXPECT_EQ(loaded[i].v, drawn[i].v) << i;
    EXPECT_EQ(loaded[i].tr, drawn[i].tr) << i;
    EXPECT_EQ(loaded[i].outline, drawn[i].outline) << i;
    EXPECT_EQ(loaded[i].colour, drawn[i].colour) << i;
    EXPECT_EQ(loaded[i].z, drawn[i].z) << i;
  }
  const std::vector<WheelSeen> back = Wheels();
  ASSERT_EQ(back.size(), dropped.size());
  for (std::size_t i = 0; i < back.size(); ++i) {
    EXPECT_EQ(back[i].pos, dropped[i].pos) << i;
    EXPECT_EQ(back[i].scale, dropped[i].scale) << i;
    EXPECT_EQ(back[i].anchor, dropped[i].anchor) << i;
    EXPECT_EQ(back[i].id, dropped[i].id) << i;
  }
  auto* mas = platform::Camera::main()->gameObject()->GetComponent<game::Massive>();
  EXPECT_EQ(mas->wheels.size(), 2u);
  EXPECT_EQ(mas->trail.size(), loaded.size());

  // Launched again, the wheels hang where they were put and the car rolls.
  GameObject* root = GameObject::Find("Car");
  // The wheel's place as seen from the body, since the root itself drops and rolls once launched.
  // The 0.3 allowed below leaves room for the springs and a little lean.
  const Vector3 offset = back[0].pos - root->transform()->position();
  Launch();
  Steps(60);
  EXPECT_TRUE(game::Massive::play);
  GameObject* first = GameObject::FindGameObjectsWithTag("Player")[0];
  const Vector3 now = first->transform()->position() - root->transform()->position();
  EXPECT_NEAR(now.x, offset.x, 0.3f);
  EXPECT_NEAR(now.y, offset.y, 0.3f);
  EXPECT_GT(root->transform()->position().y, -2.5f) << "on the ground, not through it";
}

// However far the car drove and however it lies when it is stopped, a car
// kept then comes back as it was drawn: wheels on the body, upright.
TEST_F(SaveSceneTest, ACarSavedAfterARunLoadsAsItWasBuilt) {
  StrokeThrough({{-2.0f, -0.8f}, {-1.0f, -0.8f}, {0.0f, -0.8f}, {1.0f, -0.8f}, {2.0f, -0.8f}});
  StrokeThrough({{-1.0f, -0.4f}, {0.0f, 0.0f}, {1.0f, -0.4f}});
  DropWheelAt({-1.5f, -1.3f});
  DropWheelAt({1.5f, -1.3f});
  GameObject* root = GameObject::Find("Car");
  const Vector3 built = root->transform()->position();
  std::vector<Vector3> onBody;
  // Measured while the car stands upright and unmoved, so the plain difference is the wheel's
  // place on the body.
  for (const WheelSeen& w : Wheels()) onBody.push_back(w.pos - built);

  Launch();
  platform::ScriptedInput::PointerDown(At("Canvas/ps/Gas"));
  Steps(240);
  platform::ScriptedInput::PointerUp();
  Step();
  // A car that had stayed near its start would pass the rest without proving anything, so the test
  // stops here unless it went more than 4 units.
  ASSERT_GT((root->transform()->position() - built).magnitude(), 4.0f) << "the car drove off";
  Click("Canvas/cancel");
  // Time for the car to come to rest where it was stopped, before it is saved in that state.
  Steps(120);
  ASSERT_FALSE(game::Massive::play);

  auto* save = GameObject::Find("Save_manager")->GetComponent<Save>();
  save->SaveAllCar();
  ASSERT_EQ(StoredPreferences::GetString("savedCars"), "1_name|");
  save->Load(true, "1_name");
  Step();

  // Read after the load, which puts the root back on its building place; the wheels are then
  // measured from there and not from where the drive ended.
  const Vector3 start = root->transform()->position();
  const std::vector<WheelSeen> back = Wheels();
  ASSERT_EQ(back.size(), onBody.size());
  for (std::size_t i = 0; i < back.size(); ++i) {
    // Only as far off as the springs had given way when it was stopped.
    EXPECT_NEAR(back[i].pos.x - start.x, onBody[i].x, 0.1f) << i;
    EXPECT_NEAR(back[i].pos.y - start.y, onBody[i].y, 0.1f) << i;
  }
  Launch();
  Steps(90);
  const float tilt = root->transform()->eulerAngles().z;
  // Angles run from 0 to 360, so a lean of 5 degrees one way reads 5 and the other way 355; both
  // ends of the range count as upright.
  EXPECT_TRUE(tilt < 30.0f || tilt > 330.0f) << "upright, not turned over: " << tilt;
  const std::vector<GameObject*> wheels = GameObject::FindGameObjectsWithTag("Player");
  for (std::size_t i = 0; i < wheels.size(); ++i) {
    // Taken into the body's own frame, so neither the distance rolled nor the lean counts, and the
    // result can be set against the places measured before the launch.
    const Vector3 local =
        root->transform()->InverseTransformPoint(wheels[i]->transform()->position());
    EXPECT_LT((local - onBody[i]).magnitude(), 0.3f) << "wheel " << i << " hangs on the body";
  }
}

}  // namespace

namespace {

// A designed level builds its car on the level's start point, not where a
// load builds it: kept and loaded again, and put back on the start point, the
// car stands where it was built, its wheels on its body.
TEST_F(SaveTest, ACarBuiltOnALevelsStartPointLoadsWholeWhereItWasBuilt) {
  const Vector3 start{-4.0f, 0.0f, 0.0f};
  car->transform()->SetPosition(start);
  // A frame passes on the new place before anything is hung on the car.
  Step();
  // From the start point at x -4 this stroke lies 2 to 1 units to the left, and the wheel below
  // sits at (-1.5, -0.4) from the body. Those offsets have to be kept, not the world places: the
  // load builds the car around another point.
  AddStroke({0.2f, 0.2f, 0.2f, 1.0f}, -0.01f, -6.0f);  // drawn at world x -6..-5
  AddWheel({-5.5f, -0.4f, 0.0f}, 0.2f, 2);
  save->Saving();
  ClearCar();
  save->Load(false, "");
  // Comes after the load, which has put the car on the building place; moving the root carries
  // strokes and wheels along because both are its children.
  car->transform()->SetPosition(start);  // the level puts the car on its start point
  Step();

  ASSERT_EQ(CarChildren(false).size(), 1u);
  GameObject* stroke = CarChildren(false)[0];
  // Vertices are in the stroke's own frame, so the corner is turned into a world place first.
  // Vertex 0 is the lower left one, drawn at (-6, 0).
  const Vector3 corner = stroke->transform()->TransformPoint(
      stroke->GetComponent<platform::MeshFilter>()->mesh()->vertices()[0]);
  EXPECT_NEAR(corner.x, -6.0f, 1e-4f);
  EXPECT_NEAR(corner.y, 0.0f, 1e-4f);
  ASSERT_EQ(CarChildren(true).size(), 1u);
  GameObject* wheel = CarChildren(true)[0];
  EXPECT_NEAR(wheel->transform()->position().x, -5.5f, 1e-4f);
  EXPECT_NEAR(wheel->transform()->position().y, -0.4f, 1e-4f);
  // The joint holds the wheel where it stands on the body.
  const Vector2 anchor = wheel->GetComponent<platform::WheelJoint2D>()->connectedAnchor();
  // -5.5 - (-4) = -1.5 across and -0.4 - 0 = -0.4 up, the same as when the wheel was dropped. An
  // anchor measured from the building place would pull the wheel off the body.
  EXPECT_NEAR(anchor.x, -5.5f - start.x, 1e-4f);
  EXPECT_NEAR(anchor.y, -0.4f - start.y, 1e-4f);
}

}  // namespace
