#include "app.h"

#include <chrono>
#include <fstream>
#include <iostream>
#include <thread>

#include "backend.h"
#include "base/stored_preferences.h"
#include "command_line.h"
#include "content/pictures.h"
#include "dump.h"
#include "garage/save.h"
#include "interface_hooks.h"
#include "levels/daily_map.h"
#include "platform/audio/audio_system.h"
#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/shared_state.h"
#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input.h"
#include "platform/math/random.h"
#include "platform/services/application.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/game_files.h"
#include "platform/storage/player_prefs.h"
#include "platform/time/time.h"
#include "quote.h"
#include "script.h"
#include "script_hooks.h"
#include "window_settings.h"

namespace app {

using platform::Engine;
using Kind = ScriptCommand::Kind;

namespace {

// Returns the exit code as well as printing, so a caller can report and leave in one statement.
int BadInput(const std::string& msg) {
  std::cerr << "kraylo: " << msg << "\n";
  return 2;
}

}  // namespace

std::string Execute(const ScriptCommand& c, Engine& engine, double dt, int& framesRun) {
  auto& hooks = ScriptHooks::Get();
  std::string err;
  auto step = [&](int n) {
    for (int i = 0; i < n && !engine.quitRequested(); ++i) {
      engine.Step(dt);
      ++framesRun;
    }
  };
  auto uiPoint = [&](platform::Vector2& out) {
    auto p = hooks.interfacePoint(c.argument, err);
    if (p) out = *p;
    return p.has_value();
  };
  switch (c.kind) {
    case Kind::Frames:
      step(c.count);
      break;
    case Kind::Press:
      platform::ScriptedInput::PointerDown({c.x, c.y});
      break;
    case Kind::Move:
      platform::ScriptedInput::PointerMove({c.x, c.y});
      break;
    case Kind::Release:
      platform::ScriptedInput::PointerUp();
      break;
    case Kind::WPress:
    case Kind::WMove: {
      auto p = hooks.worldToScreen({c.x, c.y}, err);
      if (!p) return err;
      if (c.kind == Kind::WPress) {
        platform::ScriptedInput::PointerDown(*p);
      } else {
        platform::ScriptedInput::PointerMove(*p);
      }
      break;
    }
    case Kind::Down:
    case Kind::Up:
    case Kind::Click: {
      platform::Vector2 p;
      if (!uiPoint(p)) return err;
      if (c.kind != Kind::Up) platform::ScriptedInput::PointerDown(p);
      if (c.kind == Kind::Click) step(1);
      if (c.kind != Kind::Down) platform::ScriptedInput::PointerUp();
      if (c.kind == Kind::Click) step(1);
      break;
    }
    case Kind::Key:
      platform::ScriptedInput::Key(c.argument);
      break;
    case Kind::KeyDown:
      platform::ScriptedInput::KeyDown(c.argument);
      break;
    case Kind::KeyUp:
      platform::ScriptedInput::KeyUp(c.argument);
      break;
    case Kind::Scroll:
      platform::ScriptedInput::Scroll(c.x);
      break;
    case Kind::Text:
      platform::ScriptedInput::Text(c.argument);
      break;
    case Kind::Clipboard:
      platform::Input::SetClipboard(c.argument);
      break;
    case Kind::App:
      if (c.argument.rfind("focus-", 0) == 0)
        platform::ScriptedInput::ApplicationFocus(c.argument == "focus-gained");
      else
        platform::ScriptedInput::ApplicationPause(c.argument == "pause");
      break;
    case Kind::Screenshot:
      if (!hooks.screenshot(c.argument, err)) return err;
      break;
    case Kind::Dump:
      if (!WriteDump(c.argument, err)) return err;
      break;
  }
  return "";
}

namespace {

int RunHeadless(const Options& o, Engine& engine, const Script& script) {
  int framesRun = 0;
  for (const ScriptCommand& c : script.commands) {
    if (engine.quitRequested()) break;
    const std::string err = Execute(c, engine, o.dt, framesRun);
    if (!err.empty())
      return BadInput(Quote(o.script) + ": line " + std::to_string(c.line) + ": " +
                      Quote(c.source) + ": " + err);
  }
  // --frames N: at least N frames in all; nothing at all asked: one frame.
  const int target = o.frames ? *o.frames : (o.script.empty() ? 1 : 0);
  while (framesRun < target && !engine.quitRequested()) {
    engine.Step(o.dt);
    ++framesRun;
  }
  std::string err;
  if (!o.screenshot.empty() && !ScriptHooks::Get().screenshot(o.screenshot, err))
    return BadInput("--screenshot " + Quote(o.screenshot) + ": " + err);
  if (!o.dump.empty() && !WriteDump(o.dump, err)) {
    std::cerr << "kraylo: --dump: " << err << "\n";
    return 1;
  }
  return 0;
}

int RunWindowed(Engine& engine) {
  using clock = std::chrono::steady_clock;
  while (!engine.quitRequested()) {
    const auto start = clock::now();
    engine.Frame();
    // Without vsync, keep to the target frame rate instead of spinning.
    const int fps = platform::Time::targetFrameRate() > 0 ? platform::Time::targetFrameRate() : 60;
    const auto budget = std::chrono::duration<double>(1.0 / fps);
    const auto spent = clock::now() - start;
    if (spent < budget) std::this_thread::sleep_for(budget - spent);
  }
  if (!RememberWindow())
    platform::Debug::LogWarning("the window's place is not kept for next time");
  return 0;
}

// The icon the desktop shows for the game, drawn as the game draws its pictures.
int WriteIcon(const Options& o) {
  const std::vector<std::uint8_t> png = game::Pictures::AppIcon(o.iconSize)->EncodeToPNG();
  std::ofstream out(o.writeIcon, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  out.close();
  if (png.empty() || !out) {
    std::cerr << "kraylo: --write-icon: cannot write " << Quote(o.writeIcon) << "\n";
    return 1;
  }
  return 0;
}

// A game copied without its files still starts (the other scenes need
// none), but says plainly where it looked.
void WarnWithoutLevels() {
  if (!platform::GameFiles::Root().empty()) return;
  std::string looked;
  for (const auto& folder :
       platform::GameFiles::Candidates(platform::GameFiles::ExecutableFolder()))
    looked += (looked.empty() ? "" : ", ") + (folder / "levels").string();
  std::cerr << "kraylo: no level files found (looked in " << (looked.empty() ? "nowhere" : looked)
            << "); the designed levels will be empty\n";
}

}  // namespace

int Run(const std::vector<std::string>& args) {
  const ParseResult parsed = ParseCommandLine(args);
  if (!parsed.error.empty()) return BadInput(parsed.error + "\n" + Usage());
  const Options& o = parsed.options;
  if (o.help) {
    std::cout << Usage();
    return 0;
  }
  // Every argument is checked before anything is written: a run refused
  // for one of them leaves the store and the data folder as they were.
  if (const std::string why = CheckOptions(o, SceneIndices()); !why.empty()) return BadInput(why);
  if (!o.writeIcon.empty()) return WriteIcon(o);
  WarnWithoutLevels();
  Script script;
  if (!o.script.empty()) {
    script = LoadScript(o.script);
    if (!script.error.empty()) return BadInput(Quote(o.script) + ": " + script.error);
  }

  platform::SharedState::ProgramStart();
  // A player's game draws new pieces every time; a headless run repeats
  // exactly unless it is given a seed of its own.
  if (o.seed) {
    platform::Random::InitState(*o.seed);
  } else if (!o.headless) {
    platform::Random::InitState(
        static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  }
  if (o.date) game::DailyMap::FixDate(game::DailyMap::ParseDate(*o.date));
  if (!o.log.empty() && !platform::Debug::SetLogFile(o.log))
    return BadInput("--log: cannot write " + Quote(o.log));
  if (!o.dataDir.empty()) platform::DataFolder::SetRoot(o.dataDir);
  platform::PlayerPrefs::Open(platform::DataFolder::Root() / platform::DataFolder::kPrefsFileName);
  game::Save::RecoverAtStart();
  platform::Application::SetHeadless(o.headless);

  std::unique_ptr<platform::Clock> clock;
  if (!o.headless) clock = std::make_unique<platform::RealClock>();
  Engine engine(std::move(clock));
  // Input and sound exist in every run; a headless run plays nothing but
  // still records what would have played.
  engine.AddSystem(std::make_unique<platform::InputSystem>());
  if (o.sound.empty()) {
    engine.AddSystem(std::make_unique<platform::AudioSystem>(o.headless));
  } else {
    engine.AddSystem(std::make_unique<platform::AudioSystem>(o.sound));
  }
  std::string err;
  if (!InstallBackend(o, engine, err)) {
    std::cerr << "kraylo: " << err << "\n";
    return 1;
  }
  InstallInterfaceHooks();
  // The designed levels begin on the stored current level: a developer may
  // begin on any one (to look at it) without playing those before it. Last
  // before the scene, which reads it, once nothing else can refuse the run.
  if (o.level) game::StoredPreferences::SetInt(game::StoredPreferences::kLevelN, *o.level - 1);
  if (!engine.LoadSceneNow(o.scene)) {
    std::cerr << "kraylo: scene " << o.scene << " could not be built\n";
    platform::PlayerPrefs::Close();
    return 1;
  }

  const int code = o.headless ? RunHeadless(o, engine, script) : RunWindowed(engine);
  engine.SendApplicationQuit();
  platform::PlayerPrefs::Close();
  return code;
}

}  // namespace app
