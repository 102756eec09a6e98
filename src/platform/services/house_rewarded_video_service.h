#pragma once
// Our own rewarded videos for a desktop without an advertising network: a
// "house" video that loads after a short delay and plays as a full-screen
// panel with a countdown and a close button. The reward is earned when the
// countdown runs out; closing before that earns nothing. A press anywhere
// on the panel but the close button counts as a click on the video.
//
// Every delay and the countdown run in real time, because the game stops
// its own time (a scale of 0 or 0.0001) while a video is on screen. The
// panel is an interface window on the topmost canvas, so it takes every
// press while it is up and the world's pens never see one.
//
// The settings are also the test knobs: whether loads fill, never answer or
// fail, whether shows fail, and how long everything takes.
#include <map>
#include <optional>
#include <string>

#include "platform/core/ref.h"
#include "platform/services/rewarded_video_service.h"

namespace platform {

class GameObject;
class Image;
class Text;

struct HouseVideoSettings {
  enum class Fill {
    kAlways,  // every load fills after loadDelay
    kNever,   // a load is never answered (and may be asked again)
    kFail,    // every load fails after loadDelay
  };
  Fill fill = Fill::kAlways;
  bool showsFail = false;  // every show fails, and uses up the video
  // Seconds of real time.
  double initialiseDelay = 0.5;
  double loadDelay = 1.0;
  double videoLength = 15.0;
  // What the reward event reports (the game pays its own reward).
  RewardedVideoReward reward{"coins", 100};
};

class HouseRewardedVideoService : public RewardedVideoService {
 public:
  explicit HouseRewardedVideoService(HouseVideoSettings settings = {});
  ~HouseRewardedVideoService() override;

  // May be changed at any time; a change applies to the next request.
  HouseVideoSettings settings;

  // The panel's canvas is a root object with this name while a video shows.
  static constexpr const char* kPanelName = "RewardedVideo";

  void Initialise(std::string_view sdkKey) override;
  bool isInitialised() const override { return init_ == Init::kDone; }
  void Load(std::string_view adUnitId) override;
  bool IsReady(std::string_view adUnitId) const override;
  void Show(std::string_view adUnitId) override;
  bool isShowing() const override { return showing_.has_value(); }

  // What the player can do on the panel, for code that presses it.
  void PressVideo();
  void PressClose();
  // Whole seconds left on the countdown (0 once the reward is earned), or
  // -1 when no video shows.
  int secondsLeft() const;

 protected:
  void Advance(double now) override;

 private:
  enum class Init { kNotAsked, kPending, kDone, kRefused };
  enum class UnitState { kEmpty, kLoading, kReady };
  struct Unit {
    UnitState state = UnitState::kEmpty;
    double due = 0.0;
    HouseVideoSettings::Fill fill = HouseVideoSettings::Fill::kAlways;
  };
  struct Showing {
    std::string adUnitId;
    double start = 0.0;
    double length = 0.0;
    bool rewarded = false;
    Ref<GameObject> panel;
    Ref<Text> countdown;
    Ref<Image> progress;
    Ref<Image> stripe;
  };

  void BuildPanel(Showing& s);
  void UpdatePanel(Showing& s, double now);
  void ClosePanel();
  void FailShow(const std::string& adUnitId, RewardedVideoError::Code code,
                const std::string& message);

  Init init_ = Init::kNotAsked;
  double initDue_ = 0.0;
  std::map<std::string, Unit, std::less<>> units_;
  std::optional<Showing> showing_;
};

}  // namespace platform
