// The garage: names made safe for file names, the list "savedCars" shown as
// entries, the car counter, the part of the screen a thumbnail is taken
// from, and thumbnails read back from damaged or missing files.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/stored_preferences.h"
#include "common/workshop_scene_world.h"
#include "garage/car_name.h"
#include "garage/garage_pictures.h"
#include "garage/img2_sprite.h"
#include "garage/save.h"
#include "garage/saved_car.h"
#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "platform/render/texture2d.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/player_prefs.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "workshop/id.h"

namespace {

using game::CarName;
using game::IMG2Sprite;
using game::Save;
using game::savedCar;
using game::StoredPreferences;
using platform::DataFolder;
using platform::GameObject;
using platform::Transform;
using testing_support::LogContains;

// ---- names -------------------------------------------------------------------

TEST(CarNameTest, CleansWhatCannotBePartOfAFileNameOrTheList) {
  // Twenty-four letters is the longest name kept, the same limit the name field enforces further
  // down, so both the 40-letter case and a24 + " b" must come out as exactly this string.
  const std::string a24(24, 'a');
  std::string umlauts30;
  // Each "ä" is two bytes in UTF-8, so 30 of them make 60 bytes. The limit counts letters: 24
  // letters are 48 bytes, hence substr(0, 48). A limit counted in bytes would stop after 12
  // letters.
  for (int i = 0; i < 30; ++i) umlauts30 += "\xC3\xA4";
  // Input with nothing left after cleaning becomes "name", so "|||" and ".." still give a usable
  // file name. The octal escapes are deliberate: an octal escape ends after three digits, while a
  // hex escape would swallow the "d" or "b" that follows it.
  struct Case {
    std::string typed, clean;
  } cases[] = {
      {"", "name"},
      {"truck", "truck"},
      {"b_c", "b_c"},          // "_" may be part of a name
      {"a|b", "ab"},           // the list separator
      {"../../evil", "evil"},  // no way out of the data folder
      {"..\\x/y", "xy"},
      {".", "name"},
      {"..", "name"},
      {"|||", "name"},
      {"  my car . ", "my car"},   // edges trimmed, inside kept
      {"a\tb\nc\177d\r", "abcd"},  // control characters
      {"x:y*z?\"<>", "xyz"},
      {"\xC3\x84uto", "\xC3\x84uto"},  // letters beyond ASCII stay
      {"ok\xFF\xC3", "ok"},            // bytes that are not UTF-8
      {"a\302\205b", "ab"},            // a control character beyond ASCII
      {std::string(40, 'a'), a24},     // long names cut
      {a24 + " b", a24},
      {umlauts30, umlauts30.substr(0, 48)},  // cut between letters, never inside one
      {"car\u202Egnp.exe", "cargnp.exe"},    // a right-to-left override
      {"a\u200Bb\u200Dc\uFEFFd\u00ADe\u2066f\u2069", "abcdef"},  // other invisible ones
      {"x\U000E0041y\uFE0F", "xy"},                              // tags, variation selectors
      {"\u200B\u200B", "name"},
      {"a" + std::string(1 << 20, '\x80') + "b", "ab"},  // a megabyte of stray bytes
  };
  for (const Case& c : cases) {
    const std::string clean = CarName::Clean(c.typed);
    EXPECT_EQ(clean, c.clean) << "typed: " << c.typed;
    // A clean name is used between a number and one of these three endings, so it is checked in
    // that form. A change to Clean that lets a bad character through fails here as well as in the
    // comparison above.
    for (const char* ending : {"_car.wh", "_wheels.wh", ".png"})
      EXPECT_TRUE(DataFolder::IsValidName("12_" + clean + ending)) << clean;
  }
}

// ---- the list ----------------------------------------------------------------

TEST(SavedCarTest, SplitsAnEntryNameAtItsFirstUnderscore) {
  // The number must be plain digits without a sign or leading zero and must fit an int, so "01_a",
  // "+1_a" and "99999999999_a" fail. The split is at the first underscore: "2_b_c" gives 2 and
  // "b_c". An empty name after the underscore is accepted.
  struct Case {
    std::string E;
    bool ok;
    int id;
    std::string name;
  } cases[] = {
      {"1_a", true, 1, "a"},  {"2_b_c", true, 2, "b_c"}, {"10_", true, 10, ""},
      {"a_b", false, 0, ""},  {"_x", false, 0, ""},      {"01_a", false, 0, ""},
      {"-1_a", false, 0, ""}, {"+1_a", false, 0, ""},    {"99999999999_a", false, 0, ""},
      {"7", false, 0, ""},    {"", false, 0, ""},
  };
  for (const Case& c : cases) {
    int id = 0;
    std::string name;
    EXPECT_EQ(savedCar::SplitEntryName(c.E, id, name), c.ok) << c.E;
    // For a refused entry the two outputs are not checked, so callers should rely on them just
    // when the result is true.
    if (!c.ok) continue;
    EXPECT_EQ(id, c.id) << c.E;
    EXPECT_EQ(name, c.name) << c.E;
  }
}

TEST(SavedCarTest, RemovesExactlyOneWholeElement) {
  // The first case is the trap for a plain text search: "5_q|" also occurs at the end of
  // "2_x5_q|", and cutting there would damage the first car. An entry has to match from one
  // separator to the next. Of two equal entries one stays.
  struct Case {
    std::string list, E;
    bool removed;
    std::string after;
  } cases[] = {
      {"2_x5_q|4_z|5_q|", "5_q", true, "2_x5_q|4_z|"},
      {"1_a|2_b_c|3_d|", "2_b_c", true, "1_a|3_d|"},
      {"1_a|", "1_a", true, ""},
      {"1_a|1_a|", "1_a", true, "1_a|"},
      {"1_a|2_b", "2_b", true, "1_a|"},  // a list that lost its last separator
      {"1_ab|", "1_a", false, "1_ab|"},
      {"11_a|", "1_a", false, "11_a|"},
      {"", "1_a", false, ""},
  };
  for (const Case& c : cases) {
    std::string list = c.list;
    // The list is edited in place, and the result tells whether anything was taken out. When it is
    // false the list must come back unchanged, which the next check covers.
    EXPECT_EQ(savedCar::RemoveEntry(list, c.E), c.removed) << c.list << " - " << c.E;
    EXPECT_EQ(list, c.after) << c.list << " - " << c.E;
  }
}

// ---- the capture rectangle ---------------------------------------------------

TEST(CaptureAreaTest, FollowsTheScreensShape) {
  // The second and fourth numbers of an area add up to its top edge. For 1280x720 that is 167 +
  // 553 = 720, exactly the screen height, and for 1024x768 it is 178 + 590 = 768. A larger sum
  // would reach outside the screen.
  struct Case {
    int W, H;
    Save::Area area;
  } cases[] = {
      {1920, 1080, {185, 225, 1550, 830}},  // r about 1.78
      {1280, 720, {124, 167, 1033, 553}},   // lifted only up to the top edge
      {1024, 768, {45, 178, 934, 590}},     // below 1.7
      {1700, 1000, {164, 216, 1373, 769}},  // 1.7 takes the row it starts
      {1990, 1000, {260, 219, 1471, 763}},  // so does 1.99
      {2160, 1080, {282, 228, 1597, 824}},
      {2120, 1000, {314, 236, 1493, 729}},  // and 2.12 the widest screens' row
      {2700, 1080, {399, 246, 1902, 788}},
  };
  for (const Case& c : cases) {
    // Both sides are cast before dividing, since whole-number division would turn 1920 / 1080 into
    // 1. The widths 1700, 1990 and 2120 over 1000 land on the borders 1.7, 1.99 and 2.12, so a
    // change from "at least" to "more than" shows up.
    const float r = static_cast<float>(c.W) / static_cast<float>(c.H);
    EXPECT_EQ(Save::CaptureArea(r, c.W, c.H), c.area) << c.W << "x" << c.H;
  }
}

// ---- thumbnails from files ---------------------------------------------------

class Img2SpriteTest : public testing_support::World {
 protected:
  std::string Path(const std::string& name) const { return (dataDir / name).string(); }
  void Write(const std::string& name, const std::string& bytes) const {
    // The stream is a temporary, so the file is closed by the end of the statement and a load that
    // follows sees all the bytes. Binary mode matters because PNG data contains line-end bytes
    // that must not be translated.
    std::ofstream(dataDir / name, std::ios::binary) << bytes;
  }
  static std::string Png() {
    auto t = platform::Texture2D::Create(3, 2, platform::TextureFormat::RGB24);
    // The marked pixel sits in the last column and last row of a 3 by 2 picture. If loading
    // flipped or swapped the axes, it would turn up somewhere else.
    t->SetPixel32(2, 1, {200, 10, 30, 255});
    const std::vector<std::uint8_t> bytes = t->EncodeToPNG();
    return std::string(bytes.begin(), bytes.end());
  }
};

TEST_F(Img2SpriteTest, APictureComesBackWholeWithItsPivotAtTheLowerLeft) {
  Write("1_a.png", Png());
  auto sprite = IMG2Sprite::LoadNewSprite(Path("1_a.png"), 100.0f, game::SpriteMeshType::Tight);
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->rect(), platform::Rect(0, 0, 3, 2));
  EXPECT_EQ(sprite->normalizedPivot(), platform::Vector2(0, 0));
  EXPECT_FLOAT_EQ(sprite->pixelsPerUnit(), 100.0f);
  EXPECT_EQ(sprite->texture()->GetPixel32(2, 1), (platform::Color32{200, 10, 30, 255}));
}

TEST_F(Img2SpriteTest, MissingOrDamagedFilesGiveNoPicture) {
  const std::string png = Png();
  Write("empty.png", "");
  Write("text.png", "not a picture at all");
  Write("half.png", png.substr(0, png.size() / 2));
  // Eight bytes are exactly the PNG signature, so this file passes a check of its start but holds
  // no picture. The half file goes further and breaks off in the middle of its data.
  Write("head.png", png.substr(0, 8));
  // A folder with a picture's name does exist on disk, so testing for existence alone would not be
  // enough to refuse it.
  std::filesystem::create_directory(dataDir / "folder.png");
  for (const char* name :
       {"missing.png", "empty.png", "text.png", "half.png", "head.png", "folder.png"}) {
    EXPECT_EQ(IMG2Sprite::LoadTexture(Path(name)), nullptr) << name;
    EXPECT_EQ(IMG2Sprite::LoadNewSprite(Path(name)), nullptr) << name;
  }
  EXPECT_EQ(IMG2Sprite::LoadNewSprite(""), nullptr);
}

// ---- the garage in the workshop scene ----------------------------------------

class GarageTest : public testing_support::WorkshopSceneWorld {
 protected:
  void SetUp() override {
    WorkshopSceneWorld::SetUp();
    GameObject* manager = GameObject::Find("Save_manager");
    ASSERT_NE(manager, nullptr);
    save = manager->GetComponent<Save>();
    ASSERT_NE(save, nullptr);
    ASSERT_TRUE(save->content);
    // The list's pictures are read for the entries in view: the garage is
    // open, and each picture is read in the frame that shows it.
    platform::Transform* list = save->content->parent()->parent();
    pictures = list->gameObject()->GetComponent<game::GaragePictures>();
    ASSERT_NE(pictures, nullptr);
    pictures->waitForPictures = true;
    list->parent()->gameObject()->SetActive(true);
  }

  // The default comparison lets whole vectors of entries be compared, order included. For the
  // picture it records just whether a sprite is set, not what it looks like.
  struct Shown {
    int id;
    std::string name;
    bool picture;
    bool operator==(const Shown&) const = default;
  };
  // Objects marked for destruction can still hang under the content, so they are left out;
  // otherwise a reloaded list would seem to have doubles. Children without a savedCar component
  // are not entries and are skipped too.
  std::vector<GameObject*> EntryObjects() const {
    std::vector<GameObject*> out;
    for (Transform* t : save->content->children())
      if (!t->gameObject()->destroyMarked() && t->gameObject()->GetComponent<savedCar>())
        out.push_back(t->gameObject());
    return out;
  }
  std::vector<Shown> Entries() const {
    std::vector<Shown> out;
    for (GameObject* go : EntryObjects()) {
      // What is shown is read from the entry's own children, so the entry has to keep children
      // named "Id", "Name" and "Screen" with these components on them.
      Transform* t = go->transform();
      out.push_back(
          {t->Find("Id")->gameObject()->GetComponent<game::Id>()->id,
           t->Find("Name")->gameObject()->GetComponent<platform::Text>()->text,
           t->Find("Screen")->gameObject()->GetComponent<platform::Image>()->sprite != nullptr});
    }
    return out;
  }
  // The hint is found by position, as the first child of the content's parent. Putting another
  // object in front of it in the scene would make this return the wrong one.
  GameObject* Hint() const { return save->content->parent()->GetChild(0)->gameObject(); }
  // Stores the list exactly as given, damaged or not, loads it, and runs one frame before a test
  // looks at the entries.
  void Show(const std::string& list) {
    StoredPreferences::SetString("savedCars", list);
    save->LoadAllCars();
    Step();
  }
  // The name goes in through the field, so the field's own limit applies before SaveAllCar cleans
  // it. Tests that expect a picture call SaveCharacterImage first; without that call a car is
  // still listed.
  void SaveNamed(const std::string& name) {
    save->carName->SetText(name);
    save->SaveAllCar();
    Step();
  }
  // A car is whole when all three of its files exist. Recovery after a damaged store relies on the
  // same idea: the half-written car 12 further down is not listed.
  static bool FilesOf(const std::string& E) {
    return DataFolder::Exists(E + "_car.wh") && DataFolder::Exists(E + "_wheels.wh") &&
           DataFolder::Exists(E + ".png");
  }

  Save* save = nullptr;
  game::GaragePictures* pictures = nullptr;
};

TEST_F(GarageTest, AFreshGarageShowsTheHintAndNoEntries) {
  EXPECT_TRUE(Entries().empty());
  EXPECT_TRUE(Hint()->activeSelf());
  EXPECT_NE(Hint()->GetComponent<platform::Text>(), nullptr) << "the hint is the first child";
}

TEST_F(GarageTest, TheListShowsEveryEntryInOrderWithItsNumberAndName) {
  Show("1_a|2_b_c|");
  EXPECT_EQ(Entries(), (std::vector<Shown>{{1, "a", false}, {2, "b_c", false}}));
  EXPECT_FALSE(Hint()->activeSelf());
  // Shown again, the old entries go: no doubles.
  Show("1_a|2_b_c|");
  EXPECT_EQ(Entries().size(), 2u);
  // One under the other, the list as tall as its entries.
  const std::vector<GameObject*> go = EntryObjects();
  // Positions fall going down the list, so the second entry's y must be lower than the first one's
  // by more than a full entry height, which leaves a gap between them.
  EXPECT_LT(go[1]->GetComponent<platform::RectTransform>()->anchoredPosition().y,
            go[0]->GetComponent<platform::RectTransform>()->anchoredPosition().y -
                go[0]->GetComponent<platform::RectTransform>()->size().y);
  EXPECT_GT(save->content->gameObject()->GetComponent<platform::RectTransform>()->size().y,
            2 * go[0]->GetComponent<platform::RectTransform>()->size().y);
}

TEST_F(GarageTest, ALevelsCarLoadShowsTheListAgain) {
  StoredPreferences::SetString("savedCars", "4_van|");
  save->LoadCar();
  Step();
  EXPECT_EQ(Entries(), (std::vector<Shown>{{4, "van", false}}));
}

TEST_F(GarageTest, ADamagedListShowsWhatItCanAndKeepsTheRest) {
  // Between the separators stand "1_a", an empty piece, "x" without an underscore, "07_b" with a
  // leading zero, and "3_c" without a closing separator. The first and the last are shown.
  Show("1_a||x|07_b|3_c");
  EXPECT_EQ(Entries(), (std::vector<Shown>{{1, "a", false}, {3, "c", false}}));
  EXPECT_TRUE(LogContains("\"x\" in the garage list names no car"));
  EXPECT_EQ(StoredPreferences::GetString("savedCars"), "1_a||x|07_b|3_c") << "nothing is dropped";
}

// A garage list damaged into megabytes is not copied whole into the log
// each time it is read.
TEST_F(GarageTest, AHugeDamagedListGivesShortLogLines) {
  // The log is emptied first so that the length check below measures lines written by this load
  // and not those left from setting up the scene.
  platform::Debug::Clear();
  Show("1_a|" + std::string(2 << 20, 'x'));
  EXPECT_EQ(Entries().size(), 1u);
  EXPECT_TRUE(LogContains("more bytes)"));
  for (const std::string& line : platform::Debug::Lines()) EXPECT_LT(line.size(), 2100u);
}

// A missing picture shows none; a damaged one a placeholder, with a log line,
// and the car stays listed with its files as they were.
TEST_F(GarageTest, AMissingThumbnailShowsNoPictureADamagedOneAPlaceholder) {
  auto t = platform::Texture2D::Create(4, 4, platform::TextureFormat::RGB24);
  const std::vector<std::uint8_t> png = t->EncodeToPNG();
  ASSERT_TRUE(DataFolder::WriteFile("1_a.png", std::string(png.begin(), png.end())));
  const std::string damaged = "\x89PNG\r\n\x1a\n damaged";
  ASSERT_TRUE(DataFolder::WriteFile("2_b.png", damaged));
  platform::Debug::Clear();
  Show("1_a|2_b|3_c|");
  EXPECT_EQ(Entries(), (std::vector<Shown>{{1, "a", true}, {2, "b", true}, {3, "c", false}}));
  auto screenOf = [&](int i) {
    return EntryObjects()[i]
        ->transform()
        ->Find("Screen")
        ->gameObject()
        ->GetComponent<platform::Image>();
  };
  EXPECT_NE(screenOf(0)->sprite, pictures->Placeholder());
  EXPECT_EQ(screenOf(1)->sprite, pictures->Placeholder());
  EXPECT_TRUE(LogContains("the picture of 2_b is damaged"));
  EXPECT_EQ(DataFolder::ReadFile("2_b.png"), damaged) << "the damaged file is left as it was";
}

TEST_F(GarageTest, TheFirstCarSavedWithAnEmptyNameIsOneName) {
  save->SaveCharacterImage();  // no screen is drawn here: a black picture
  SaveNamed("");
  EXPECT_EQ(StoredPreferences::GetInt("savedCarsCount"), 1);
  EXPECT_EQ(StoredPreferences::GetString("savedCars"), "1_name|");
  EXPECT_TRUE(FilesOf("1_name"));
  EXPECT_EQ(Entries(), (std::vector<Shown>{{1, "name", true}}));
  EXPECT_FALSE(Hint()->activeSelf());
}

TEST_F(GarageTest, ANameIsCleanedBeforeItNamesAnyFile) {
  save->SaveCharacterImage();
  SaveNamed("../../evil|car");
  EXPECT_EQ(StoredPreferences::GetString("savedCars"), "1_evilcar|");
  EXPECT_TRUE(FilesOf("1_evilcar"));
  // This is two folders above the data folder, where the typed "../../" would lead if the name
  // were used as it came.
  EXPECT_FALSE(std::filesystem::exists(dataDir.parent_path().parent_path() / "evil|car_car.wh"));
  EXPECT_EQ(Entries(), (std::vector<Shown>{{1, "evilcar", true}}));
}

TEST_F(GarageTest, DeletingTakesOneEntryOffAndTheCounterIsNeverReused) {
  StoredPreferences::SetInt("savedCarsCount", 3);
  Show("1_a|2_b_c|3_d|");
  // The middle entry of three is deleted, so the checks cover both neighbours, and its name
  // contains an underscore that must not confuse the removal.
  EntryObjects()[1]->GetComponent<savedCar>()->DeleteCar();
  Step();
  EXPECT_EQ(StoredPreferences::GetString("savedCars"), "1_a|3_d|");
  EXPECT_EQ(Entries(), (std::vector<Shown>{{1, "a", false}, {3, "d", false}}));
  // The gap closes.
  EXPECT_EQ(EntryObjects()[1]->GetComponent<platform::RectTransform>()->anchoredPosition().y,
            -(16.0f + 200.0f + 16.0f));

  SaveNamed("e");
  // The counter holds the last number given, so 3 becomes 4 for this car. Deleting "4_e" below
  // leaves it at 4, and the next car gets 5.
  EXPECT_EQ(StoredPreferences::GetInt("savedCarsCount"), 4);
  EXPECT_EQ(StoredPreferences::GetString("savedCars"), "1_a|3_d|4_e|");

  // Deleting the newest does not give its number out again.
  EntryObjects()[2]->GetComponent<savedCar>()->DeleteCar();
  SaveNamed("f");
  EXPECT_EQ(StoredPreferences::GetString("savedCars"), "1_a|3_d|5_f|");
}

TEST_F(GarageTest, DeletingTheLastEntryLeavesTheHintHiddenUntilTheSceneStartsAgain) {
  ASSERT_TRUE(DataFolder::WriteFile("1_a_car.wh", "\n"));
  Show("1_a|");
  EntryObjects()[0]->GetComponent<savedCar>()->DeleteCar();
  Step();
  EXPECT_TRUE(Entries().empty());
  EXPECT_EQ(StoredPreferences::GetString("savedCars"), "");
  EXPECT_FALSE(Hint()->activeSelf());
  EXPECT_TRUE(DataFolder::Exists("1_a_car.wh")) << "a car's files stay in the data folder";
}

TEST_F(GarageTest, ACounterBehindTheListOrFilesLeftBehindNeverLoseACar) {
  // A damaged count would give 2 again: the list already has it.
  StoredPreferences::SetInt("savedCarsCount", 1);
  Show("2_b|");
  SaveNamed("x");
  EXPECT_EQ(StoredPreferences::GetString("savedCars"), "2_b|3_x|");

  // A store that forgot its cars: the files of an earlier 1_name stay as they are.
  StoredPreferences::SetInt("savedCarsCount", -5);
  StoredPreferences::SetString("savedCars", "");
  ASSERT_TRUE(DataFolder::WriteFile("1_name_car.wh", "kept\n"));
  SaveNamed("");
  EXPECT_EQ(StoredPreferences::GetString("savedCars"), "2_name|");
  EXPECT_EQ(DataFolder::ReadFile("1_name_car.wh"), "kept\n");
  EXPECT_EQ(StoredPreferences::GetInt("savedCarsCount"), 2);

  // Nor over the picture of a forgotten car named "y.thumb", which is where
  // a car 3_y would write its small picture.
  save->SaveCharacterImage();
  StoredPreferences::SetString("savedCars", "");
  ASSERT_TRUE(DataFolder::WriteFile("3_y.thumb.png", "kept"));
  SaveNamed("y");
  EXPECT_EQ(StoredPreferences::GetString("savedCars"), "4_y|");
  EXPECT_EQ(DataFolder::ReadFile("3_y.thumb.png"), "kept");
  EXPECT_TRUE(DataFolder::Exists("4_y.thumb.png"));
}

// Past the highest number the garage goes on with numbers that are free
// again: in no entry and on no file.
TEST_F(GarageTest, AGarageThatGaveItsHighestNumberReusesAFreeOne) {
  save->SaveCharacterImage();
  // One more than INT_MAX does not fit an int, so numbers are searched from the bottom: 1 and 3
  // are in the list, 2 is held by a file left behind, and 4 is the first one free. After that
  // save, 4 is taken and the next car gets 5.
  StoredPreferences::SetInt("savedCarsCount", INT_MAX);
  StoredPreferences::SetString("savedCars", "1_a|3_c|");
  ASSERT_TRUE(DataFolder::WriteFile("2_gone_car.wh", ""));  // its entry was deleted
  SaveNamed("");
  EXPECT_EQ(StoredPreferences::GetString("savedCars"), "1_a|3_c|4_name|");
  EXPECT_TRUE(FilesOf("4_name"));
  EXPECT_EQ(StoredPreferences::GetInt("savedCarsCount"), INT_MAX) << "never lowered";
  SaveNamed("b");
  EXPECT_EQ(StoredPreferences::GetString("savedCars"), "1_a|3_c|4_name|5_b|");
}

TEST_F(GarageTest, ACarWhoseFilesCannotBeWrittenIsNotPutInTheGarage) {
  save->SaveCharacterImage();
  // A folder in place of the wheels file makes that single write fail. The save must then leave
  // neither a list entry nor a picture behind, even though the other names could be written.
  std::filesystem::create_directory(dataDir / "1_name_wheels.wh");
  SaveNamed("");
  EXPECT_EQ(StoredPreferences::GetString("savedCars"), "");
  EXPECT_FALSE(DataFolder::Exists("1_name.png"));
  EXPECT_TRUE(Entries().empty());
  EXPECT_TRUE(LogContains("could not be written; it is not put in the garage"));
  // The number is spent all the same; the next car gets the next one.
  std::filesystem::remove(dataDir / "1_name_wheels.wh");
  SaveNamed("");
  EXPECT_EQ(StoredPreferences::GetString("savedCars"), "2_name|");
}

// A damaged store is started afresh, but the garage cars are still in the
// folder: the next start lists them again, in the order of their numbers.
// The name field counts letters: bytes that make no letter never get in.
TEST_F(GarageTest, TheNameFieldKeepsToItsLimitWhateverBytesComeIn) {
  // The field in the scene and the cleaning share one limit. If they differed, a name typed in
  // full could be shortened on saving without the player seeing it.
  ASSERT_EQ(save->carName->characterLimit, CarName::kMaxLetters);
  // Stray continuation bytes and a lead byte with nothing after it make no letter, so they are
  // dropped and use up none of the limit: "a" and "b" remain.
  save->carName->SetText("a" + std::string(1 << 20, '\x80') + "b\xC3");
  EXPECT_EQ(save->carName->text(), "ab");
  save->carName->SetText(std::string(30, 'x') + std::string(1000, '\xBF'));
  EXPECT_EQ(save->carName->text(), std::string(24, 'x'));
}

TEST_F(GarageTest, ADamagedStoreGetsItsGarageBackFromTheCarFiles) {
  save->SaveCharacterImage();
  // Starting from 8 gives the cars 9, 10 and 11. Sorted as text, "10_alpha" would come before
  // "9_zed", so the expected order proves that recovery sorts by number and not by file name.
  StoredPreferences::SetInt("savedCarsCount", 8);
  for (const char* name : {"zed", "alpha", "mid"}) SaveNamed(name);
  ASSERT_EQ(StoredPreferences::GetString("savedCars"), "9_zed|10_alpha|11_mid|");
  // Cut off by a kill before its wheels were written: not a whole car.
  ASSERT_TRUE(DataFolder::WriteFile("12_half.png", "x"));
  ASSERT_TRUE(DataFolder::WriteFile("12_half_car.wh", ""));

  const std::filesystem::path store = dataDir / DataFolder::kPrefsFileName;
  for (const std::string damage : {"truncated", "garbled", "empty"}) {
    SCOPED_TRACE(damage);
    // The store is closed while its file is changed underneath; Open below then reads the damaged
    // bytes. Each pass damages the store that the pass before it recovered.
    platform::PlayerPrefs::Close();
    std::string bytes;
    {
      std::ifstream in(store, std::ios::binary);
      bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    if (damage == "truncated") bytes.resize(bytes.size() / 2);
    if (damage == "garbled")
      for (std::size_t i = 0; i < bytes.size(); i += 3) bytes[i] = static_cast<char>(i * 31);
    // An empty store file counts as damaged too, not as a first start: the log line is expected
    // for it just as for the other two.
    if (damage == "empty") bytes.clear();
    std::ofstream(store, std::ios::binary | std::ios::trunc) << bytes;
    platform::Debug::Clear();

    platform::PlayerPrefs::Open(store);
    // Recovery writes the list and the counter into the store, so the store has to be open by now.
    // It is a static call and does not touch the entries on screen; LoadAllCars below shows them.
    Save::RecoverAtStart();
    EXPECT_TRUE(LogContains("is damaged"));
    EXPECT_EQ(StoredPreferences::GetString("savedCars"), "9_zed|10_alpha|11_mid|");
    // The counter comes from the highest whole car, 11. The incomplete car 12 neither raises it
    // nor appears in the list.
    EXPECT_EQ(StoredPreferences::GetInt("savedCarsCount"), 11);
    EXPECT_TRUE(
        LogContains("3 cars found in the data folder are listed again: 9_zed, "
                    "10_alpha, 11_mid"));
    save->LoadAllCars();
    Step();
    EXPECT_EQ(Entries(),
              (std::vector<Shown>{{9, "zed", true}, {10, "alpha", true}, {11, "mid", true}}));
  }
}

TEST_F(GarageTest, AListThatLostItsLastSeparatorGetsItBackOnTheNextSave) {
  Show("1_a");
  EXPECT_EQ(Entries(), (std::vector<Shown>{{1, "a", false}}));
  // Simply appending would give "1_a2_b|", one broken entry in place of two cars, so the missing
  // separator has to be added before the new entry.
  SaveNamed("b");
  EXPECT_EQ(StoredPreferences::GetString("savedCars"), "1_a|2_b|");
}

}  // namespace
