/*
 * Records the player's car one physics step at a time, stores a level's best finish as a text file
 * and replays it as a second car built from the recorded design. Begin loads the best run and
 * builds the ghost; FixedUpdate then records, replays and counts each step, and Keep writes the
 * attempt if it beats the best once the finish is reached. One step counter serves the whole
 * attempt, so a replayed step lines up with the step being recorded. Poses lie in one flat list
 * that Bodies() cuts into steps, so the poses added per step must match the design's wheel count.
 */
#include "levels/ghost.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "base/bounds.h"
#include "base/names.h"
#include "base/shared_values.h"
#include "base/stored_preferences.h"
#include "garage/car_capture.h"
#include "garage/car_records.h"
#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_check.h"
#include "platform/math/quaternion.h"
#include "platform/physics/collider2d.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/storage/data_folder.h"

namespace game {

using platform::DataFolder;
using platform::Debug;
using platform::GameObject;
using platform::Transform;

namespace {

constexpr std::string_view kHeader = "kraylo ghost 1";
constexpr std::string_view kEnd = "end";
// The ghost stands a little behind the player's car, which it crosses.
constexpr float kGhostDepth = 0.5f;

// The lines of a recording, one by one; the last must end with a line break.
class Lines {
 public:
  explicit Lines(std::string_view bytes) : rest_(bytes) {}
  bool Next(std::string_view& line) {
    const std::size_t end = rest_.find('\n');
    if (end == std::string_view::npos) return false;
    line = rest_.substr(0, end);
    rest_.remove_prefix(end + 1);
    ++number_;
    return true;
  }
  int number() const { return number_; }
  bool AtEnd() const { return rest_.empty(); }

 private:
  std::string_view rest_;
  int number_ = 0;
};

// Without a precision, to_chars writes the shortest text that from_chars reads back as the same
// float, whatever the locale, so a pose survives the file bit for bit. On an error nothing is
// appended.
void AppendNumber(std::string& out, float v) {
  char buffer[32];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
  out.append(buffer, ec == std::errc() ? end : buffer);
}

// "name N" with N in low..high.
std::optional<int> Field(std::string_view line, std::string_view name, int low, int high) {
  // At least one character must follow the space: for the name "level", both "level" and "level "
  // are refused here, before substr is taken.
  if (!line.starts_with(name) || line.size() <= name.size() + 1 || line[name.size()] != ' ')
    return std::nullopt;
  const std::string_view digits = line.substr(name.size() + 1);
  int n = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  // The number must fill the rest of the line. "level 6x" stops before the x and is refused, as is
  // a value too large for an int.
  if (ec != std::errc() || end != digits.data() + digits.size() || n < low || n > high)
    return std::nullopt;
  return n;
}

// One step's poses: exactly `bodies` of them, four numbers each.
bool ReadStep(std::string_view line, int bodies, std::vector<GhostPose>& out) {
  const char* at = line.data();
  const char* end = line.data() + line.size();
  for (int b = 0; b < bodies; ++b) {
    float v[4];
    for (float& n : v) {
      // Each number but the line's first must follow exactly one space; from_chars skips no
      // blanks, so a second space fails the line.
      if (at != line.data()) {
        if (at == end || *at != ' ') return false;
        ++at;
      }
      const auto [next, ec] = std::from_chars(at, end, n);
      // from_chars accepts "inf" and "nan" as floats. A NaN would also slip through the range
      // checks below, since each comparison with it is false.
      if (ec != std::errc() || !std::isfinite(n)) return false;
      at = next;
    }
    // A place in the world, a rotation's parts within one.
    if (std::abs(v[0]) > kMaxWorldCoordinate || std::abs(v[1]) > kMaxWorldCoordinate ||
        std::abs(v[2]) > 1.0f || std::abs(v[3]) > 1.0f)
      return false;
    out.push_back({v[0], v[1], v[2], v[3]});
  }
  // Leftover text fails the line too, so a car with two wheels needs exactly 12 numbers: three
  // bodies of four. A failure may leave some poses in `out`; Parse drops the whole run then.
  return at == end;
}

GhostPose PoseOf(const Transform& t) {
  const platform::Vector3 p = t.position();
  const platform::Quaternion q = t.rotation();
  return {p.x, p.y, q.z, q.w};
}

// Only the turn about the depth axis is recorded, so the other two rotation parts go back as zero
// and the depth is the ghost's own, not the player's.
void Put(Transform& t, const GhostPose& pose) {
  t.SetPosition({pose.x, pose.y, kGhostDepth});
  t.SetRotation(platform::Quaternion(0.0f, 0.0f, pose.qz, pose.qw));
}

// A ghost's wheel is only its picture: no body, no joint, no collider.
platform::Template PictureWheel() {
  return {"GhostWheel", [](GameObject& go) { go.AddComponent<platform::SpriteRenderer>(); }};
}

}  // namespace

// The index is step * Bodies() + body: with two wheels, step 4 of the second wheel is 4 * 3 + 2 =
// 14. Nothing is range checked, so the caller must keep step below Steps() and body below
// Bodies().
const GhostPose& GhostRun::At(int step, int body) const {
  return poses[static_cast<std::size_t>(step) * static_cast<std::size_t>(Bodies()) +
               static_cast<std::size_t>(body)];
}

// An exact tie is not better, so Keep leaves the earlier recording in place.
bool GhostRun::Better(const GhostRun& run, const GhostRun& than) {
  if (run.stars != than.stars) return run.stars > than.stars;
  return run.Steps() < than.Steps();
}

// Each block starts with its line count, which Parse needs to know where the block ends. The order
// of the parts here and in Parse must stay the same.
std::string GhostRun::Bytes() const {
  std::string out(kHeader);
  out += "\nlevel " + std::to_string(level) + "\nstars " + std::to_string(stars) + "\n";
  const std::vector<std::string> strokes = design.StrokeLines();
  const std::vector<std::string> wheels = design.WheelLines();
  out += "strokes " + std::to_string(strokes.size()) + "\n" + CarDesign::Bytes(strokes);
  out += "wheels " + std::to_string(wheels.size()) + "\n" + CarDesign::Bytes(wheels);
  const int bodies = Bodies();
  out += "steps " + std::to_string(Steps()) + "\n";
  for (std::size_t i = 0; i < poses.size(); ++i) {
    const GhostPose& p = poses[i];
    for (const float v : {p.x, p.y, p.qz, p.qw}) {
      AppendNumber(out, v);
      out += ' ';
    }
    // Each step on a line of its own.
    out.back() = (i + 1) % static_cast<std::size_t>(bodies) == 0 ? '\n' : ' ';
  }
  out += kEnd;
  out += '\n';
  return out;
}

// `why` is written only on failure. The line it names is the last one read whole, so for a missing
// line it is the one before the gap.
std::optional<GhostRun> GhostRun::Parse(std::string_view bytes, int designs, std::string& why) {
  Lines lines(bytes);
  std::string_view line;
  const auto fail = [&](const std::string& what) {
    why = "line " + std::to_string(lines.number()) + ": " + what;
    return std::nullopt;
  };
  GhostRun run;
  if (!lines.Next(line) || line != kHeader) return fail("not a ghost recording");
  std::optional<int> n;
  if (!lines.Next(line) || !(n = Field(line, "level", 0, 998))) return fail("no level");
  run.level = *n;
  if (!lines.Next(line) || !(n = Field(line, "stars", 0, 3))) return fail("no stars");
  run.stars = *n;

  // The car: its stroke lines, then its wheel lines, each block read by
  // the car's own reader.
  const auto block = [&](std::string_view name, int most, std::string& out) {
    std::optional<int> count;
    if (!lines.Next(line) || !(count = Field(line, name, 0, most))) return false;
    for (int i = 0; i < *count; ++i) {
      if (!lines.Next(line)) return false;
      out.append(line);
      out += '\n';
    }
    return true;
  };
  std::string strokes, wheels;
  if (!block("strokes", kMaxCarStrokes, strokes)) return fail("the car's strokes are cut short");
  if (run.design.ReadStrokeFile(strokes, "the ghost's car") != CarDesign::Read::Whole)
    return fail("a stroke of the car is damaged");
  if (!block("wheels", kMaxCarWheels, wheels)) return fail("the car's wheels are cut short");
  // The wheel count decides how many numbers each step line holds, so every wheel line must have
  // become a wheel; otherwise the steps would be cut in the wrong places.
  if (run.design.ReadWheelFile(wheels, "the ghost's car", designs) != CarDesign::Read::Whole ||
      static_cast<std::size_t>(std::count(wheels.begin(), wheels.end(), '\n')) !=
          run.design.wheels.size())
    return fail("a wheel of the car is damaged");

  if (!lines.Next(line) || !(n = Field(line, "steps", 1, kMaxSteps))) return fail("no steps");
  const int steps = *n;
  // Bodies() is right only now that the wheels are read. The step count was limited to kMaxSteps
  // above, which also bounds this reservation.
  const int bodies = run.Bodies();
  run.poses.reserve(static_cast<std::size_t>(steps) * static_cast<std::size_t>(bodies));
  for (int s = 0; s < steps; ++s) {
    if (!lines.Next(line)) return fail("cut short after step " + std::to_string(s));
    if (!ReadStep(line, bodies, run.poses))
      return fail("step " + std::to_string(s) + " is damaged");
  }
  // Text after the end line is refused as well, so a recording with something appended does not
  // pass.
  if (!lines.Next(line) || line != kEnd || !lines.AtEnd()) return fail("no end after the steps");
  return run;
}

std::string GhostRun::FileName(int level) {
  return "ghost" + std::to_string(level + 1) + ".txt";
}

std::optional<GhostRun> GhostRun::Load(int level, int designs) {
  const std::string name = FileName(level);
  if (!DataFolder::Exists(name)) return std::nullopt;
  const std::optional<std::string> bytes = DataFolder::ReadFile(name, kMaxBytes);
  // This text stands when ReadFile gives nothing; Parse replaces it when the content is at fault.
  std::string why = "it could not be read";
  std::optional<GhostRun> run;
  if (bytes) run = Parse(*bytes, designs, why);
  // The level inside the file must match the name it was found under, so a recording renamed to
  // another level's file is not replayed there.
  if (run && run->level != level) {
    why = "it is the recording of level " + std::to_string(run->level + 1);
    run.reset();
  }
  if (run) return run;
  // Once the file is moved, a later Load finds none and returns quietly, and the next kept run
  // does not overwrite the damaged one.
  const std::optional<std::string> aside = DataFolder::MoveAside(name);
  Debug::LogWarning("Ghost: " + name + " is ignored (" + why + ")" +
                    (aside ? "; kept as " + *aside : std::string()));
  return std::nullopt;
}

bool GhostRun::Write(const GhostRun& run) {
  const std::string bytes = run.Bytes();
  if (bytes.size() > kMaxBytes) {
    Debug::LogWarning("Ghost: the run of level " + std::to_string(run.level + 1) +
                      " is too large to keep");
    return false;
  }
  return DataFolder::WriteFile(FileName(run.level), bytes);
}

void Ghost::Start() {
  // The store holds the opposite of shown_: 0 means shown, 1 hidden. SetShown writes it the same
  // way round.
  shown_ = StoredPreferences::GetInt(StoredPreferences::kGhostHidden) == 0;
  if (onShown) onShown();
  KRAYLO_EXPECT(manager, "Ghost: no level manager; no run is recorded");
  KRAYLO_EXPECT(mas, "Ghost: no workshop; no run is recorded");
}

void Ghost::OnDestroy() {
  Remove();
}

void Ghost::SetShown(bool shown) {
  shown_ = shown;
  StoredPreferences::SetInt(StoredPreferences::kGhostHidden, shown ? 0 : 1);
  // Hiding only switches the objects off. Replay goes on moving them, so a ghost shown again in
  // mid-run stands at the current step.
  ShowGhost();
  if (onShown) onShown();
}

void Ghost::ShowGhost() {
  if (root_) root_->SetActive(shown_);
  for (const auto& w : ghostWheels_)
    if (w) w->SetActive(shown_);
}

void Ghost::FixedUpdate() {
  // The look over the level holds the world still (and counts as playing):
  // the run and its ghost wait for it.
  if (!manager || !mas || mas->isLook) return;
  const bool playing = MassiveShared::play;
  // A launch begins an attempt; so does a restart while the car runs.
  if (playing && (!running_ || manager->attempts != attempt_)) {
    Begin(manager->attempts);
  } else if (!playing && running_) {
    End();
  }
  // Play that stops before the finish has gone through End by now, so an abandoned attempt is
  // never kept.
  if (!running_) return;
  if (!manager->finish) {
    Record();
  } else if (!kept_) {
    // The finish flag can stay set for many steps; kept_ lets Keep run once per attempt. From here
    // on nothing more is recorded.
    kept_ = true;
    Keep();
  }
  Replay();
  // Counted last, so the step in which Begin ran is recorded and replayed as step 0.
  ++step_;
}

void Ghost::Begin(int attempt) {
  // A restart arrives here with the old attempt still running, so its ghost and wheel handles are
  // dropped first.
  End();
  running_ = true;
  attempt_ = attempt;
  kept_ = false;
  step_ = 0;
  const int designs = save ? static_cast<int>(save->sprites.size()) : 0;
  // The file is read only when the level changes; level_ starts at -1, so the first attempt loads.
  // Between attempts best_ stays in memory and Keep updates it.
  if (manager->curentLevel != level_) {
    level_ = manager->curentLevel;
    best_ = GhostRun::Load(level_, designs);
  }
  car_ = mas->Car;
  recording_ = GhostRun{};
  recording_.level = level_;
  recordingOn_ = static_cast<bool>(car_);
  wheels_.clear();
  lastWheels_.clear();
  if (car_) {
    recording_.design = CarCapture::Of(*car_);
    // wheels_ and lastWheels_ share their indexes. Seeding the last poses here gives a wheel lost
    // before the first Record a place to stay.
    for (GameObject* w : CarCapture::JoinedWheels(*car_)) {
      wheels_.emplace_back(w);
      lastWheels_.push_back(PoseOf(*w->transform()));
    }
  }
  Build();
}

void Ghost::End() {
  running_ = false;
  recordingOn_ = false;
  wheels_.clear();
  Remove();
}

void Ghost::Record() {
  if (!recordingOn_) return;
  // With 6000 steps stored, the next call gives up; clearing recordingOn_ also makes Keep return
  // at once, so no shortened run is stored.
  if (!car_ || recording_.Steps() >= GhostRun::kMaxSteps) {
    // Too long to keep, or the car is gone: this attempt leaves no ghost.
    recordingOn_ = false;
    return;
  }
  // Each call adds the root's pose and one for each wheel, lost ones included. Leaving one out
  // would shift every later pose in the flat list.
  recording_.poses.push_back(PoseOf(*car_));
  // A wheel blown away stays where it was last seen.
  for (std::size_t i = 0; i < wheels_.size(); ++i) {
    if (wheels_[i]) lastWheels_[i] = PoseOf(*wheels_[i]->transform());
    recording_.poses.push_back(lastWheels_[i]);
  }
}

void Ghost::Keep() {
  if (!recordingOn_ || recording_.poses.empty()) return;
  recordingOn_ = false;
  recording_.stars = manager->starsCount;
  if (best_ && !GhostRun::Better(recording_, *best_)) return;
  // best_ changes only after the file is written, so a failed write leaves the old best in memory
  // as well.
  if (!GhostRun::Write(recording_)) return;
  Debug::Log("Ghost: level " + std::to_string(level_ + 1) + " keeps a run of " +
             std::to_string(recording_.stars) + " stars in " + std::to_string(recording_.Steps()) +
             " steps");
  // The ghost on screen is not rebuilt here: it keeps the old car until the next Begin, while
  // Replay already reads the new run.
  best_ = std::move(recording_);
  recording_ = GhostRun{};
}

void Ghost::Build() {
  Remove();
  if (!best_ || !save) return;
  GameObject* root = GameObject::Create("Ghost");
  CarLook look{.material = save->material, .wheel = PictureWheel(), .sprites = save->sprites};
  const CarParts parts = CarBuilder::Build(best_->design, *root->transform(), look);
  for (const auto& stroke : parts.strokes) {
    if (!stroke) continue;
    stroke->tag = Tags::kUntagged;
    // Off at once, gone at the end of the frame: nothing ever meets it.
    if (auto* collider = stroke->GetComponent<platform::Collider2D>()) {
      collider->SetEnabled(false);
      platform::Destroy(collider);
    }
    if (auto* renderer = stroke->GetComponent<platform::MeshRenderer>();
        renderer && renderer->sharedMaterial())
      renderer->sharedMaterial()->color.a *= alpha;
  }
  for (const auto& wheel : parts.wheels) {
    if (!wheel) continue;
    // Each wheel is put where it was, not where the root carries it.
    wheel->transform()->SetParent(nullptr, true);
    if (auto* picture = wheel->GetComponent<platform::SpriteRenderer>()) picture->color.a *= alpha;
    ghostWheels_.emplace_back(wheel.get());
  }
  // ShowGhost and Replay both test root_, so it is set before them. Replay puts the ghost on its
  // first pose at once, as Begin has reset step_ to 0.
  root_ = root;
  ShowGhost();
  Replay();
}

std::optional<int> Ghost::ShownStep() const {
  if (!root_ || !best_) return std::nullopt;
  return shownStep_;
}

void Ghost::DumpFields(nlohmann::json& out) const {
  // The length is reported even while no ghost drives; the step and the poses need one.
  if (best_) out["ghostSteps"] = best_->Steps();
  const std::optional<int> step = ShownStep();
  if (!step) return;
  out["ghostStep"] = *step;
  // What the ghost's root and wheels stand at, every bit of it.
  nlohmann::json poses = nlohmann::json::array();
  const auto add = [&poses](const Transform& t) {
    const GhostPose p = PoseOf(t);
    poses.push_back({p.x, p.y, p.qz, p.qw});
  };
  add(*root_->transform());
  for (const auto& w : ghostWheels_)
    if (w) add(*w->transform());
  out["ghostPoses"] = std::move(poses);
}

void Ghost::Replay() {
  if (!root_ || !best_) return;
  // Once the best run is over, its last pose stays.
  const int step = std::min(step_, best_->Steps() - 1);
  // With a best run of 300 steps, step_ 450 shows step 299. Steps() is at least 1, as Parse
  // demands a step and Keep refuses an empty recording.
  shownStep_ = step;
  Put(*root_->transform(), best_->At(step, 0));
  // The two counts can differ after Keep has swapped in a run whose car has other wheels than the
  // ghost built; the smaller one keeps both lists in range.
  const int wheels = std::min(static_cast<int>(ghostWheels_.size()), best_->Bodies() - 1);
  for (int i = 0; i < wheels; ++i)
    if (const auto& w = ghostWheels_[static_cast<std::size_t>(i)])
      Put(*w->transform(), best_->At(step, i + 1));
}

// The wheels were taken off the root in Build, so they are destroyed one by one. Calling this
// again with no ghost does nothing, which End, Build and OnDestroy rely on.
void Ghost::Remove() {
  if (root_) platform::Destroy(root_.get());
  for (const auto& w : ghostWheels_)
    if (w) platform::Destroy(w.get());
  root_ = nullptr;
  ghostWheels_.clear();
}

}  // namespace game
