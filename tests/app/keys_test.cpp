// The keyboard as a player uses it: each key through the real binary and a
// real play scene, read back from the dump.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "common/script_run.h"

namespace {

// Each test builds a script of text commands, plays it through the binary and compares the JSON
// dumps the script asked for at chosen frames. Runs in one test share the data folder under `dir`,
// so what one run stores is there for the next unless PlayFresh clears it first. Every command
// ends in a newline, which lets the pieces be joined in any order.
class Keys : public testing_support::ScriptRun {
 protected:
  Keys() : ScriptRun("kraylo-keys-") {}

  std::string DumpTo(const std::string& name) const { return "dump " + Out(name) + "\n"; }
  // Each run from a first start: no car kept from the run before.
  bool PlayFresh(const std::string& script) {
    std::filesystem::remove_all(dir / "data");
    return Play(script);
  }
  // Needs a dump that holds a Car object, since the lookup's result is dereferenced at once.
  static float CarX(const nlohmann::json& dump) { return (*Object(dump, "Car"))["position"][0]; }
  static constexpr const char* kPauseMenu = "Canvas/PauseMenu";
};

TEST_F(Keys, SpaceLaunchesWhileBuildingAndNotOnceTheCarRuns) {
  // Both presses belong to one run, so playCount carries over: a second launch would raise it from
  // 1 to 2 in again.json.
  ASSERT_TRUE(Play(TwoStrokeCar() + "key space\nframes 5\n" + DumpTo("run.json") +
                   "key space\nframes 5\n" + DumpTo("again.json")));
  const auto run = Dump("run.json");
  EXPECT_EQ(Workshop(run)["play"], true);
  EXPECT_EQ(run["store"]["playCount"], 1);
  EXPECT_EQ(Dump("again.json")["store"]["playCount"], 1) << "the hidden launch was not pressed";
}

TEST_F(Keys, AHeldPedalKeyDrivesTheCarAsThePedalHeldByThePointerDoes) {
  const std::string launch = TwoStrokeCar() + "key space\nframes 10\n";
  // Plays the same launch with a different hold and returns where the car ends after 150 frames.
  // The pointer is never released, so the pedal stays down up to the dump. EXPECT rather than
  // ASSERT, because ASSERT returns without a value and this lambda returns a float.
  auto carAfter = [&](const std::string& hold) {
    EXPECT_TRUE(PlayFresh(launch + hold + "frames 150\n" + DumpTo("d.json")));
    return CarX(Dump("d.json"));
  };
  const float idle = carAfter("");
  const float gas = carAfter("down Canvas/ps/Gas\n");
  const float brake = carAfter("down Canvas/ps/Brake\n");
  // The launch motor drives forward at 1000 degrees a second; gas ramps past
  // it, brake reverses.
  EXPECT_GT(gas, idle + 1.0f);
  // The margins of one unit give the key cases below their meaning: were the three positions
  // alike, a key that did nothing would match them too.
  EXPECT_LT(brake, idle - 1.0f);
  // A key, the pedal it stands for, and the car position measured with that pedal held by the
  // pointer.
  struct Case {
    const char* key;
    const char* pedal;
    float x;
  };
  for (const Case c :
       {Case{"d", "Canvas/ps/Gas", gas}, Case{"right", "Canvas/ps/Gas", gas},
        Case{"a", "Canvas/ps/Brake", brake}, Case{"left", "Canvas/ps/Brake", brake}}) {
    SCOPED_TRACE(c.key);
    ASSERT_TRUE(PlayFresh(launch + "key down " + c.key + "\nframes 150\n" + DumpTo("held.json") +
                          "key up " + c.key + "\nframes 1\n" + DumpTo("let.json")));
    const auto held = Dump("held.json");
    // Equal to within float rounding, not merely close. This holds only while the key takes effect
    // on the same frame as the pointer and both runs last the same 150 frames.
    EXPECT_FLOAT_EQ(CarX(held), c.x);
    EXPECT_EQ((*Object(held, c.pedal))["clickedIs"], true);
    // One frame passes after the key goes up, so the release has been handled before the dump.
    EXPECT_EQ((*Object(Dump("let.json"), c.pedal))["clickedIs"], false);
  }
  // While building the pedals are put away: the key presses nothing.
  ASSERT_TRUE(PlayFresh(TwoStrokeCar() + "key down d\nframes 5\n" + DumpTo("building.json")));
  EXPECT_EQ((*Object(Dump("building.json"), "Canvas/ps/Gas"))["clickedIs"], false);
}

TEST_F(Keys, ZUndoesAStrokeAndRRestartsTheScene) {
  ASSERT_TRUE(Play(TwoStrokeCar() + "key z\nframes 2\n" + DumpTo("undo.json")));
  EXPECT_EQ(Workshop(Dump("undo.json"))["wheels"], 1) << "the newest thing, a wheel, went";

  // With no wheels placed, the stroke is the newest thing, so undo takes the trail count from 1 to
  // 0.
  ASSERT_TRUE(PlayFresh("frames 2\n" + Stroke({{-2, 0}, {0, 0.5f}, {2, 0}}) + "key z\nframes 2\n" +
                        DumpTo("stroke.json")));
  EXPECT_EQ(Workshop(Dump("stroke.json"))["trail"], 0);

  ASSERT_TRUE(PlayFresh(TwoStrokeCar() + "key space\nframes 30\nkey r\nframes 60\n" +
                        DumpTo("restart.json")));
  EXPECT_EQ(Workshop(Dump("restart.json"))["play"], false) << "reloaded, back to building";
}

TEST_F(Keys, PPausesAndResumesARunningCar) {
  ASSERT_TRUE(Play(TwoStrokeCar() + "key space\nframes 10\nkey p\nframes 2\n" +
                   DumpTo("paused.json") + "key p\nframes 2\n" + DumpTo("resumed.json")));
  const auto paused = Dump("paused.json");
  EXPECT_TRUE(Shown(paused, kPauseMenu));
  // The paused scale is only required to be near zero, while resuming must bring back exactly 1.
  EXPECT_LT(paused["timeScale"].get<float>(), 0.01f);
  const auto resumed = Dump("resumed.json");
  EXPECT_FALSE(Shown(resumed, kPauseMenu));
  EXPECT_EQ(resumed["timeScale"], 1.0);
}

TEST_F(Keys, EscapeOpensAndClosesThePauseMenuInEveryPlayScene) {
  for (int scene : {3, 4, 5}) {
    SCOPED_TRACE("scene " + std::to_string(scene));
    ASSERT_TRUE(Play("frames 5\nkey escape\nframes 2\n" + DumpTo("open.json") +
                         "key escape\nframes 2\n" + DumpTo("closed.json"),
                     scene));
    EXPECT_TRUE(Shown(Dump("open.json"), kPauseMenu));
    EXPECT_FALSE(Shown(Dump("closed.json"), kPauseMenu));
  }
}

TEST_F(Keys, EscapeClosesAWindowOnTopBeforeItPauses) {
  struct Case {
    const char* opener;
    const char* window;
  };
  for (const Case c : {Case{"Canvas/TwoCanvas/clr/Save", "Canvas/SaveWindow"},
                       Case{"Canvas/TwoCanvas/clr/Garage", "Canvas/GarageWindow"},
                       Case{"Canvas/TwoCanvas/clr/Colors", "Canvas/col"},
                       Case{"Canvas/TwoCanvas/Shop", "Canvas/ShopWindow"},
                       Case{"Canvas/TwoCanvas/BackgroundMenu", "Canvas/BackgroundWindow"},
                       Case{"Canvas/TwoCanvas/Missions", "Canvas/MissionsWindow"},
                       Case{"Canvas/TwoCanvas/DailyReward", "Canvas/DailyRewardWindow"}}) {
    SCOPED_TRACE(c.window);
    ASSERT_TRUE(PlayFresh(TwoStrokeCar() + "click " + c.opener + "\nframes 30\n" +
                          DumpTo("open.json") + "key escape\nframes 30\n" + DumpTo("closed.json")));
    // Shows that the click did open the window; without this the check that it is closed after
    // escape would pass for a window that never appeared.
    EXPECT_TRUE(Shown(Dump("open.json"), c.window));
    const auto closed = Dump("closed.json");
    EXPECT_FALSE(Shown(closed, c.window));
    EXPECT_FALSE(Shown(closed, kPauseMenu)) << "the first back only closes the window";
  }
}

TEST_F(Keys, KeysTypedIntoTheCarsNameAreTheFields) {
  // Each key as the window system reports it: the key, then the letter it types.
  std::string typing;
  // Escape comes last because it takes the focus from the field, and letters after it would act as
  // shortcuts again.
  for (const char* k : {"d", "a", "space", "z", "r", "p", "escape"}) {
    typing += std::string("key ") + k + "\n";
    // Only one-letter names type themselves. Space has a longer name and gets its text below, and
    // escape types nothing, so the seven keys leave six characters: "da zrp".
    if (std::string(k).size() == 1) typing += std::string("text \"") + k + "\"\n";
    if (std::string(k) == "space") typing += "text \" \"\n";
    typing += "frames 1\n";
  }
  // The click on CarName gives the field the focus and must come before the typing. The 60 frames
  // at the end match the wait after R in the restart test, so a restart set off by the typed r
  // would show in the dump.
  ASSERT_TRUE(Play(TwoStrokeCar() +
                   "click Canvas/TwoCanvas/clr/Save\nframes 2\nclick Canvas/SaveWindow/CarName\n" +
                   typing + "frames 60\n" + DumpTo("d.json")));
  const auto d = Dump("d.json");
  const auto w = Workshop(d);
  EXPECT_EQ(w["play"], false) << "space did not launch";
  EXPECT_EQ(w["trail"], 2) << "z undid nothing";
  EXPECT_EQ(w["wheels"], 2);
  EXPECT_TRUE(Shown(d, "Canvas/SaveWindow")) << "escape only let go of the field";
  EXPECT_FALSE(Shown(d, kPauseMenu));
  EXPECT_EQ((*Object(d, "Canvas/SaveWindow/CarName/Text"))["text"], "da zrp");
}

}  // namespace

namespace {

class KeysHintRun : public testing_support::ScriptRun {
 protected:
  KeysHintRun() : ScriptRun("kraylo-keys-hint-") {}
};

TEST_F(KeysHintRun, TheFirstRunListsTheKeysUntilAKeyOrAPressAndNeverAgain) {
  // Each way of dismissing ends in its own newline, as it is joined straight to the next command.
  // The key x is none of the shortcuts tested above.
  for (const char* dismiss : {"key x\n", "press 300 300\nframes 1\nrelease\n"}) {
    SCOPED_TRACE(dismiss);
    // The first pass stores keys_hint, so without clearing the folder the hint would not show for
    // the second.
    std::filesystem::remove_all(dir / "data");
    ASSERT_TRUE(Play("frames 3\ndump " + Out("first.json") + "\n" + dismiss + "frames 2\ndump " +
                     Out("gone.json") + "\n"));
    EXPECT_TRUE(Shown(Dump("first.json"), "Canvas/KeysHint"));
    const auto gone = Dump("gone.json");
    EXPECT_FALSE(Shown(gone, "Canvas/KeysHint"));
    // The flag is stored as text: comparing with the boolean true would fail.
    EXPECT_EQ(gone["store"]["keys_hint"], "true");
  }
  // The data folder is deliberately kept here, so this run starts with the keys_hint stored by the
  // last pass of the loop.
  ASSERT_TRUE(Play("frames 3\ndump " + Out("next.json") + "\n"));
  EXPECT_FALSE(Shown(Dump("next.json"), "Canvas/KeysHint")) << "a later run has seen it";
}

}  // namespace
