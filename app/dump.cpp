/*
 * Gathers the state of a run into one JSON document and writes it to a file. BuildDump reads the
 * engine, clock, sounds, stored preferences, data folder, clipboard and log through their current
 * instances and changes none of them itself. It works without an engine or an open store too: the
 * keys stay, with empty lists or objects, so a reader can rely on them.
 */
#include "dump.h"

#include <cmath>
#include <variant>

#include "platform/audio/audio_system.h"
#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/player_prefs.h"
#include "platform/storage/whole_file.h"
#include "platform/time/time.h"
#include "quote.h"

namespace app {
namespace {

using nlohmann::json;
using platform::GameObject;

// Six decimals: enough to see any movement, and the dump stays readable.
double Tidy(float v) {
  // Widened to double before rounding, so that 0.1f is written as 0.1 and not as 0.10000000149.
  return std::round(static_cast<double>(v) * 1e6) / 1e6;
}

json Vec(const platform::Vector3& v) {
  return json::array({Tidy(v.x), Tidy(v.y), Tidy(v.z)});
}

json DumpObject(const GameObject& go, bool persistent) {
  json o;
  o["path"] = go.path();
  o["name"] = go.name;
  o["tag"] = go.tag;
  o["layer"] = go.layer;
  o["active"] = go.activeSelf();
  o["activeInHierarchy"] = go.activeInHierarchy();
  if (persistent) o["persistent"] = true;
  const platform::Transform* t = go.transform();
  o["position"] = Vec(t->position());
  float z = t->eulerAngles().z;
  // Turns the upper half of the circle negative, so a slight clockwise tilt reads as -10 and not
  // as 350.
  if (z > 180.0f) z -= 360.0f;
  o["rotation"] = Tidy(z);
  o["scale"] = Vec(t->lossyScale());
  json names = json::array();
  for (const auto& c : go.components()) {
    names.push_back(c->TypeName());
    // Components write straight into the object's own JSON, so their keys stand beside path and
    // name. The list of type names is stored after the loop and replaces anything a component put
    // under "components".
    c->DumpFields(o);
  }
  o["components"] = std::move(names);
  return o;
}

}  // namespace

json BuildDump() {
  json d;
  platform::Engine* engine = platform::Engine::Current();
  // -1 stands for no engine.
  d["scene"] = engine ? engine->activeScene().buildIndex() : -1;
  d["frame"] = platform::Time::frameCount();
  d["time"] = platform::Time::timeAsDouble();
  d["realtime"] = platform::Time::realtimeAsDouble();
  d["timeScale"] = platform::Time::timeScale();
  json objects = json::array();
  if (engine) {
    for (const auto& go : engine->activeScene().objects())
      objects.push_back(DumpObject(*go, false));
    for (const auto& go : engine->persistentScene().objects())
      objects.push_back(DumpObject(*go, true));
  }
  d["objects"] = std::move(objects);
  // Every clip started so far, in order, with the frame it began on.
  json sounds = json::array();
  // Without an engine or an audio system the list stays empty.
  if (engine)
    if (const auto* audio = engine->GetSystem<platform::AudioSystem>())
      for (const platform::AudioPlayRecord& r : audio->played())
        sounds.push_back({{"clip", r.clip},
                          {"source", r.source},
                          {"frame", r.frame},
                          {"volume", r.volume},
                          {"paused", r.paused}});
  d["sounds"] = std::move(sounds);

  // Starts as an object so that a missing store is written as {} and not as null. Each value keeps
  // its stored type, since visit assigns whichever alternative the entry holds.
  json store = json::object();
  if (platform::KeyValueStore* kv = platform::PlayerPrefs::Current()) {
    for (const auto& e : kv->Entries()) {
      std::visit([&](const auto& v) { store[e.key] = v; }, e.value);
    }
  }
  d["store"] = std::move(store);
  d["files"] = platform::DataFolder::List();
  d["clipboard"] = platform::Input::clipboard();
  json log = json::array();
  for (const std::string& line : platform::Debug::Lines()) log.push_back(line);
  d["log"] = std::move(log);
  return d;
}

bool WriteDump(const std::string& path, std::string& error) {
  // Log lines may hold bytes that are not UTF-8 (odd names): replace them.
  const std::string text =
      BuildDump().dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  std::string why;
  if (platform::WriteWholeFile(path, text, why)) return true;
  error = "cannot write " + Quote(path) + ": " + why;
  return false;
}

}  // namespace app
