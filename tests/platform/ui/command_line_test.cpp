// A headless run of the command line whose script presses real widgets by
// path, as a developer's script would.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app.h"
#include "common/widget_showcase.h"
#include "interface_hooks.h"
#include "platform/core/scene.h"

namespace {

namespace fs = std::filesystem;

// Out of the way of the game's own scene numbers.
constexpr int kShowcaseIndex = 90;

TEST(CommandLineWidgets, ClickDownAndUpReachWidgetsByPath) {
  const fs::path dir = fs::temp_directory_path() / ("kraylo-ui-run-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  // The scene has to be in the list before the run starts, since --scene picks it by this index.
  platform::SceneList::Add(kShowcaseIndex, {"Widgets", &game::BuildWidgetShowcase});
  app::InstallInterfaceHooks();
  {
    // The block closes the stream, which puts the whole script on disk before the run opens it.
    std::ofstream script(dir / "script.txt");
    // The press on "Use ink" is split into down and up with a frame between them, so the button is
    // held across a frame. The address is clicked before the text and Return are sent, as typing
    // needs a field with the focus.
    script << "frames 2\n"
              "click Canvas/Controls/Play\n"
              "down Canvas/Gauges/Use ink\n"
              "frames 1\n"
              "up Canvas/Gauges/Use ink\n"
              "frames 1\n"
              "click Canvas/Controls/Address\n"
              "text \"typed\"\n"
              "key Return\n"
              "frames 2\n"
              "dump "
           << (dir / "dump.json").string() << "\n";
  }
  const int code = app::Run({"--headless", "--scene", std::to_string(kShowcaseIndex), "--data-dir",
                             (dir / "data").string(), "--script", (dir / "script.txt").string()});
  ASSERT_EQ(code, 0);
  std::ifstream in(dir / "dump.json");
  const nlohmann::json dump = nlohmann::json::parse(in);
  // The dump carries the run's log and objects, so the checks work on what the script wrote out
  // and not on live widgets.
  std::vector<std::string> log = dump["log"];
  auto logged = [&](const std::string& s) {
    for (const std::string& l : log)
      if (l.find(s) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(logged("showcase: Play clicked"));
  EXPECT_TRUE(logged("showcase: Ink 0.20"));
  EXPECT_TRUE(logged("showcase: Address 'typed'"));
  // Stays false if the path is missing from the dump, so an absent button fails the test just as
  // one without a width does.
  bool sawRect = false;
  for (const auto& o : dump["objects"])
    if (o["path"] == "Canvas/Controls/Play")
      sawRect = o.contains("screenRect") && o["screenRect"]["w"] > 0;
  EXPECT_TRUE(sawRect);

  // A path to nothing stops the run with the line named.
  {
    std::ofstream script(dir / "bad.txt");
    script << "click Canvas/Nowhere\n";
  }
  // The same scene and data folder are used again, so the bad path is the one thing that turns the
  // result from 0 into 2.
  EXPECT_EQ(app::Run({"--headless", "--scene", std::to_string(kShowcaseIndex), "--data-dir",
                      (dir / "data").string(), "--script", (dir / "bad.txt").string()}),
            2);
  fs::remove_all(dir);
}

}  // namespace
