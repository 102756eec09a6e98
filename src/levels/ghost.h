#pragma once
// The ghost of a designed level: the best finish of the level (most stars,
// then fewest physics steps) recorded as the poses of the car's root and
// wheels at every step, with the car's design, and on later attempts a
// translucent copy of that car that drives the recorded run beside the
// player's. It is drawn, never simulated: nothing touches it and it touches
// nothing.
//
// A recording is one file of the data folder per level, replaced whole. A
// file that is damaged or cut short is moved aside with a log line and the
// level plays on without a ghost.
#include <cstddef>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "garage/car_builder.h"
#include "garage/car_design.h"
#include "garage/save.h"
#include "levels/level_manager.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "workshop/massive.h"

namespace game {

// Where a body stood at one step: its place and its turn about the depth
// axis, as the rotation's two parts (kept as they were, so a replay puts
// back the very same rotation).
struct GhostPose {
  /// The place, world units.
  float x = 0.0f;
  float y = 0.0f;
  /// The rotation's z and w parts (sin and cos of half the turn).
  float qz = 0.0f;
  float qw = 1.0f;
  bool operator==(const GhostPose&) const = default;
};

struct GhostRun {
  /// Two minutes of physics steps, at 50 a second: a longer run is not kept.
  static constexpr int kMaxSteps = 6000;
  /// The most a recording's file may hold.
  static constexpr std::size_t kMaxBytes = 16u << 20;

  /// The level's index, 0 the first.
  int level = 0;
  /// The stars the finish earned, 0 to 3.
  int stars = 0;
  /// The car as it was launched.
  CarDesign design;
  /// Step by step: the root's pose, then each wheel's in the design's order.
  std::vector<GhostPose> poses;

  int Bodies() const { return 1 + static_cast<int>(design.wheels.size()); }
  int Steps() const { return static_cast<int>(poses.size()) / Bodies(); }
  // The pose of `body` (0 the root, then the wheels) at `step`.
  const GhostPose& At(int step, int body) const;

  // More stars, or as many in fewer steps.
  static bool Better(const GhostRun& run, const GhostRun& than);

  std::string Bytes() const;
  // Nothing for bytes that are not a whole recording; `why` says what is wrong.
  // A wheel naming a design outside 1 .. designs is damage.
  static std::optional<GhostRun> Parse(std::string_view bytes, int designs, std::string& why);

  // "ghost7.txt" for the level at index 6.
  static std::string FileName(int level);
  // The level's recording; none when there is none, or (logged, and the
  // file moved aside) when it is damaged.
  static std::optional<GhostRun> Load(int level, int designs);
  // Writes the run as its level's recording, whole or not at all.
  static bool Write(const GhostRun& run);
};

class Ghost : public platform::Behaviour {
 public:
  /// The level's rules: which level, when an attempt begins again, the finish and its stars;
  /// set by the scene.
  platform::Ref<Level_manager> manager;
  /// The workshop whose car is recorded and whose launch begins an attempt; set by the scene.
  platform::Ref<Massive> mas;
  /// The player's car keeper, whose wheel pictures and stroke material the ghost wears; set by
  /// the scene.
  platform::Ref<Save> save;
  /// How much of the ghost shows through, 0..1.
  float alpha = 0.4f;
  /// Told whenever the ghost is shown or hidden, and once the stored choice is read, so that
  /// its button can show which; set by the scene.
  std::function<void()> onShown;

  void Start() override;
  void FixedUpdate() override;
  void OnDestroy() override;
  std::string TypeName() const override { return "Ghost"; }
  // The step the ghost shows ("ghostStep"), the poses its root and wheels
  // stand at ("ghostPoses") and how many steps the best run has ("ghostSteps").
  void DumpFields(nlohmann::json& out) const override;

  // Shows or hides the ghost, kept in the store for the next runs.
  void SetShown(bool shown);
  bool Shown() const { return shown_; }
  void Toggle() { SetShown(!shown_); }

  // The level's best run as it is now, if there is one.
  const std::optional<GhostRun>& Best() const { return best_; }
  // The ghost car's root, while one drives.
  platform::GameObject* Root() const { return root_.get(); }
  // The step of the best run the ghost shows, none while no ghost drives.
  std::optional<int> ShownStep() const;

 private:
  void Begin(int attempt);
  void End();
  void Record();
  void Keep();
  void Build();
  void Replay();
  void Remove();
  void ShowGhost();

  bool shown_ = true;
  bool running_ = false;
  bool kept_ = false;
  int attempt_ = -1;
  int level_ = -1;
  int step_ = 0;
  int shownStep_ = 0;
  std::optional<GhostRun> best_;
  // The attempt being recorded, and the player's wheels in its order.
  GhostRun recording_;
  bool recordingOn_ = false;
  std::vector<platform::Ref<platform::GameObject>> wheels_;
  std::vector<GhostPose> lastWheels_;
  platform::Ref<platform::Transform> car_;
  // The ghost car.
  platform::Ref<platform::GameObject> root_;
  std::vector<platform::Ref<platform::GameObject>> ghostWheels_;
};

}  // namespace game
