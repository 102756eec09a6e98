/*
 * Builds and dismantles the surroundings of one test: a folder on disk, the store inside it, the
 * shared state and an engine. The helpers then load a scene into that engine and look up its
 * objects by path.
 */
#include "common/world.h"

#include <unistd.h>

#include <atomic>

#include "platform/core/debug.h"
#include "platform/core/shared_state.h"
#include "platform/input/scripted_input.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/player_prefs.h"
#include "platform/ui/text.h"

namespace testing_support {

void World::SetUp() {
  // The process id separates test programs running side by side, and the counter separates tests
  // within one.
  static std::atomic<int> counter{0};
  dataDir = std::filesystem::temp_directory_path() /
            ("kraylo-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(dataDir);
  std::filesystem::create_directories(dataDir);
  platform::SharedState::ProgramStart();
  platform::Debug::SetQuiet(true);
  platform::Debug::Clear();
  platform::DataFolder::SetRoot(dataDir);
  platform::PlayerPrefs::Open(dataDir / platform::DataFolder::kPrefsFileName);
  engine = std::make_unique<platform::Engine>();
}

void World::TearDown() {
  // The engine goes first, while the store is still open and its folder still exists.
  engine.reset();
  platform::PlayerPrefs::Close();
  platform::ScriptedInput::Clear();
  std::error_code ec;
  // With an error code passed, a failed removal does not throw out of the teardown.
  std::filesystem::remove_all(dataDir, ec);
}

void World::LoadScene(std::function<void()> build, int index) {
  // Pads the list so the scene sits at its own index: index 5 makes six entries, the first five
  // left empty.
  std::vector<platform::SceneDefinition> list(static_cast<std::size_t>(index) + 1);
  list[static_cast<std::size_t>(index)] = {"Test", std::move(build)};
  engine->SetSceneList(std::move(list));
  engine->LoadSceneNow(index);
}

bool World::IsShown(const std::string& path) {
  platform::GameObject* go = platform::GameObject::Find(path);
  return go && go->activeInHierarchy();
}

std::string World::TextAt(const std::string& path) {
  platform::GameObject* go = platform::GameObject::Find(path);
  auto* text = go ? go->GetComponent<platform::Text>() : nullptr;
  return text ? text->text : "<no text at " + path + ">";
}

bool LogContains(const std::string& text) {
  for (const std::string& line : platform::Debug::Lines())
    if (line.find(text) != std::string::npos) return true;
  return false;
}

}  // namespace testing_support
