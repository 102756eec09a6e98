#pragma once
// The game as a headless run sets it up, for the benches that time a scene:
// the shared state started, a data folder of its own that goes with it, the
// input system, and a scene list holding the one scene asked for, loaded.
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/shared_state.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input.h"
#include "platform/services/application.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/player_prefs.h"

namespace bench_support {

struct HeadlessProgram {
  std::unique_ptr<platform::Engine> engine;
  std::filesystem::path dir;

  // `name` tells the data folders of two benches apart.
  HeadlessProgram(const std::string& name, int index, const std::string& sceneName,
                  void (*build)()) {
    platform::SharedState::ProgramStart();
    platform::Debug::SetQuiet(true);
    dir = std::filesystem::temp_directory_path() /
          ("kraylo-" + name + "-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    platform::DataFolder::SetRoot(dir);
    platform::PlayerPrefs::Open(dir / platform::DataFolder::kPrefsFileName);
    engine = std::make_unique<platform::Engine>();
    platform::Screen::SetSize(1280, 720);
    engine->AddSystem(std::make_unique<platform::InputSystem>());
    std::vector<platform::SceneDefinition> list(6);
    list[static_cast<std::size_t>(index)] = {sceneName, build};
    engine->SetSceneList(std::move(list));
    engine->LoadSceneNow(index);
  }
  ~HeadlessProgram() {
    engine.reset();
    platform::PlayerPrefs::Close();
    platform::ScriptedInput::Clear();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  HeadlessProgram(const HeadlessProgram&) = delete;
  HeadlessProgram& operator=(const HeadlessProgram&) = delete;
};

}  // namespace bench_support
