#pragma once
// The designed levels: a fixed sequence of hand-made level templates. Each
// level is won when the car reaches its finish zone, and scored with one to
// three stars by the ink left on the gauge; stars earned for the first time
// pay coins. The player may retry, go on to the next level, or, by watching
// a rewarded video, skip the level, see a hint, or raise the result to three
// stars. The finish and restart zones reach it through `instance`.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/rewarded_video.h"
#include "platform/audio/audio_source.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/scene.h"
#include "platform/math/color.h"
#include "platform/render/material.h"
#include "platform/time/routine.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace game {

class Save;

class Level_manager : public platform::Behaviour {
 public:
  /// Width of the roads drawn in a level, world units, given to the road pen at start.
  float lineWidth = 0.12f;
  /// Motor speed StartCar gives every wheel, degrees per second; no scene changes it.
  float carStartSpeed = 100.0f;
  /// Motor torque StartCar gives every wheel, physics units; no scene changes it.
  float carStartTorque = 1300.0f;
  /// The live manager, set when it is created; none without one.
  static platform::Ref<Level_manager> instance;
  /// The roads' colour, put on lineMaterial when it is created; set by the scene.
  platform::Color lineColor;
  /// The roads' material; set by the scene.
  std::shared_ptr<platform::Material> lineMaterial;
  /// The garage button, turned off by StartCar and on again at Reload; set by the scene.
  platform::Ref<platform::Button> garageButton;
  /// Loads the car again at start and at each Reload; set by the scene.
  platform::Ref<Save> saver;
  /// The panel shown at the finish, with its sound; set by the scene.
  platform::Ref<platform::GameObject> finishPanel;
  /// The finish panel's three stars, the first k shown for k stars; set by the scene.
  std::array<platform::Ref<platform::GameObject>, 3> uiFinishStars;
  /// Under each star, the coins it paid, shown only where it paid now; set by the scene.
  std::array<platform::Ref<platform::GameObject>, 3> uiFinishCoinText;
  /// Holds the restart zones, hidden at the finish and shown at Reload; set by the scene.
  platform::Ref<platform::GameObject> reloadTrigger;
  /// The ink gauge, whose fill at the finish gives the stars; set by the scene.
  platform::Ref<platform::Image> fillLine;
  /// Level n (1 the first) at index n - 1, set by the scene; a level whose file did not
  /// load is a template that builds nothing, and play passes it over.
  std::vector<platform::Template> levels;
  /// The hint road of each level, by the same index as levels; set by the scene.
  std::vector<platform::Template> hintLevels;
  /// The level counter text, "Lv." and the level's number; set by the scene.
  platform::Ref<platform::Text> levelNumber;
  /// The launch button, made usable again at Reload; set by the scene.
  platform::Ref<platform::Button> startButton;
  /// Shown at Reload; scene data, none in the game's scenes.
  platform::Ref<platform::GameObject> startButtonIcon;
  /// Hidden at Reload; scene data, none in the game's scenes.
  platform::Ref<platform::GameObject> noActiveStartButtonIcon;
  /// The skip-level button, usable while a video is ready; set by the scene.
  platform::Ref<platform::Button> skipButton;
  /// The hint button, usable while a video is ready; set by the scene.
  platform::Ref<platform::Button> hintButton;
  /// The three-stars button, shown at a finish of fewer than 3 stars; set by the scene.
  platform::Ref<platform::Button> getThreeStars;
  /// Shown at Reload; scene data, none in the game's scenes.
  platform::Ref<platform::GameObject> skipButtonIcon;
  /// Index of the level played, 0 the first (stored as "level_n"); curlevel is its object.
  int curentLevel = 0;
  /// The object built from the level's template; curentLevel is its index.
  platform::Ref<platform::GameObject> curlevel;
  /// Each level's ink budget, world units of road, by level index; set by the scene.
  std::vector<int> levelLineLengths;
  /// Begin on the stored "level_n" rather than curentLevel; set by the scene.
  bool loadFromSaved = false;
  /// Muted at the finish and heard again at Reload; scene data, none in the game's scenes.
  platform::Ref<platform::AudioSource> carSound;
  /// Shown when the last level is finished; set by the scene.
  platform::Ref<platform::GameObject> theEnd;
  /// This attempt has reached the finish; set by Finish, cleared at start and Reload.
  bool finish = false;
  /// Stars of the last finish, 0 to 3, from the gauge's fill or a three-stars video.
  int starsCount = 0;
  /// How many times an attempt was reset (Reload), so that what follows a run can tell a new
  /// attempt from the old one.
  int attempts = 0;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  std::string TypeName() const override { return "Level_manager"; }

  void LoadLevel(int level);
  void ToStartPos();
  void StartCar();
  void Finish();
  void Reload();
  void DestroyAllLines();
  void DeleteCurrentLevel();
  void NextLevel();

  // The video requests and what each grants once a video has been watched.
  void SkipLevel();
  void Hint();
  void GetThreeStars();
  void OnRewardedVideoShown(const std::string& adUnitId, const RewardedVideo::Reward& reward);
  void OnRewardedVideoShownHint(const std::string& adUnitId, const RewardedVideo::Reward& reward);
  void OnRewardedVideoShownStars(const std::string& adUnitId, const RewardedVideo::Reward& reward);

  platform::Routine CheckRewardedAdReady();

  // Stars for the gauge's fill, and the coins for k stars earned anew.
  static int StarsFor(float fill);
  static int CoinsForNewStars(int k);
  // A video is ready to be shown.
  static bool VideoReady();

 private:
  using Handler = void (Level_manager::*)(const std::string&, const RewardedVideo::Reward&);
  enum Request { kSkip, kHint, kStars, kRequests };

  void RequestVideo(Request request, Handler handler);
  // The listener of a request removes itself.
  void Done(Request request);
  // Takes back the service's own coins for the video just watched, once
  // whatever number of level rewards that video grants.
  void TakeBackVideoCoins();
  // Pays the stars earned anew and stores `stars` as the level's result.
  void StoreStars(int stars);
  void PayNewStars(int stars);
  // Shows the first `shown` stars, and under each star that paid on this
  // panel what it paid.
  void ShowFinishStars(int shown);
  // A bought hint is traced while the car drives: it stays until the
  // attempt ends, and is this manager's to take away then.
  void RemoveHint();
  void SetVideoButtons(bool ready);
  // The level to begin on for the stored `stored`: the nearest that exists,
  // and of those the first from it on that can be played.
  int StartingLevel(int stored) const;
  // Whether `level` has a template that builds it.
  bool Playable(int level) const;
  // The first level from `level` on that can be played, each one passed
  // over logged; -1 when there is none.
  int PlayableFrom(int level) const;
  // Whether a list of `count` entries has one for `level` (logged if not).
  static bool HasEntry(std::size_t count, int level, const char* what);

  std::array<std::optional<RewardedVideo::ListenerId>, kRequests> pending_;
  // Which stars paid since the finish panel last came up.
  std::array<bool, 3> paid_{};
  platform::Ref<platform::GameObject> hint_;
  int takenBackFor_ = -1;
};

}  // namespace game
