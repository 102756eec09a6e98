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
  float lineWidth = 0.12f;
  float carStartSpeed = 100.0f;
  float carStartTorque = 1300.0f;
  static platform::Ref<Level_manager> instance;
  platform::Color lineColor;
  std::shared_ptr<platform::Material> lineMaterial;
  platform::Ref<platform::Button> garageButton;
  platform::Ref<Save> saver;
  platform::Ref<platform::GameObject> finishPanel;
  std::array<platform::Ref<platform::GameObject>, 3> uiFinishStars;
  std::array<platform::Ref<platform::GameObject>, 3> uiFinishCoinText;
  platform::Ref<platform::GameObject> reloadTrigger;
  platform::Ref<platform::Image> fillLine;
  // Level n (1 the first) at index n - 1; a level whose file did not load
  // is a template that builds nothing, and play passes it over.
  std::vector<platform::Template> levels;
  std::vector<platform::Template> hintLevels;
  platform::Ref<platform::Text> levelNumber;
  platform::Ref<platform::Button> startButton;
  platform::Ref<platform::GameObject> startButtonIcon;
  platform::Ref<platform::GameObject> noActiveStartButtonIcon;
  platform::Ref<platform::Button> skipButton;
  platform::Ref<platform::Button> hintButton;
  platform::Ref<platform::Button> getThreeStars;
  platform::Ref<platform::GameObject> skipButtonIcon;
  int curentLevel = 0;
  platform::Ref<platform::GameObject> curlevel;
  std::vector<int> levelLineLengths;
  bool loadFromSaved = false;
  platform::Ref<platform::AudioSource> carSound;
  platform::Ref<platform::GameObject> theEnd;
  bool finish = false;
  int starsCount = 0;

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
