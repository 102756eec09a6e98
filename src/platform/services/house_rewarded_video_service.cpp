#include "platform/services/house_rewarded_video_service.h"

#include <cmath>
#include <functional>
#include <utility>

#include "platform/core/behaviour.h"
#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "platform/time/time.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/i_pointer_down_handler.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"

namespace platform {
namespace {

// Above every canvas the game makes.
constexpr int kPanelSortingOrder = 30000;

const Color kScreenColor{0.05f, 0.06f, 0.09f, 1.0f};
const Color kPictureColor{0.16f, 0.38f, 0.70f, 1.0f};
const Color kStripeColor{0.98f, 0.62f, 0.18f, 1.0f};
const Color kCloseColor{0.92f, 0.92f, 0.92f, 1.0f};

// BuildPanel sizes the picture and stripe from these, and UpdatePanel works out the stripe's path
// from the same widths, so both must keep using them or the stripe would jump or vanish at the
// wrong place.
constexpr float kPictureWidth = 1200.0f;
constexpr float kPictureHeight = 675.0f;
constexpr float kStripeWidth = 160.0f;
constexpr float kStripeSpeed = 420.0f;  // canvas units per second

// Anchors at opposite corners with no extra size: the element covers its whole parent, whatever
// the screen's shape.
constexpr UiPlace kStretch{.anchor = {0, 0}, .size = {0, 0}, .anchorMax = {1, 1}};

// Takes every press on the video; the close button sits beside it, not
// inside, so its presses never reach here.
class VideoPress : public Behaviour, public IPointerDownHandler {
 public:
  std::function<void()> onPress;
  void OnPointerDown(PointerEventData& /*eventData*/) override {
    if (onPress) onPress();
  }
  std::string TypeName() const override { return "RewardedVideoPanel"; }
};

// Anything below 1 reads as earned, the -1 of secondsLeft included, so showing_ has to be set
// before the text is made.
std::string Countdown(int seconds) {
  return seconds > 0 ? "Reward in " + std::to_string(seconds) : "Reward earned";
}

}  // namespace

HouseRewardedVideoService::HouseRewardedVideoService(HouseVideoSettings s)
    : settings(std::move(s)) {}

HouseRewardedVideoService::~HouseRewardedVideoService() {
  // The panel's controls call back here: they go quiet at once.
  ClosePanel();
}

void HouseRewardedVideoService::Initialise(std::string_view sdkKey) {
  // Only the first call gets past this. A refused key counts as that call too, so a second try
  // with a good key changes nothing.
  if (init_ != Init::kNotAsked) {
    Debug::LogWarning("Rewarded video: initialise asked again; the first one stands");
    return;
  }
  if (!IsValidSdkKey(sdkKey)) {
    init_ = Init::kRefused;
    Debug::LogError("Rewarded video: the SDK key is not 86 letters, digits, '-' or '_' (" +
                    std::to_string(sdkKey.size()) + " characters); videos stay off");
    return;
  }
  init_ = Init::kPending;
  // The state is kPending until an Advance at or after this moment; loads and shows asked for
  // before then fail as not initialised.
  initDue_ = Time::realtimeAsDouble() + settings.initialiseDelay;
}

void HouseRewardedVideoService::Load(std::string_view adUnitId) {
  const std::string unit(adUnitId);
  // Logs at once but posts the event, so the caller of Load has returned before its listeners hear
  // of the failure. The id is copied because the caller's text may be gone by then.
  auto fail = [this, unit](RewardedVideoError::Code code, std::string message) {
    Debug::LogWarning("Rewarded video: load of " + unit + " failed: " + message);
    Post([this, unit, e = RewardedVideoError{code, std::move(message)}] {
      events.loadFailed.Invoke(unit, e);
    });
  };
  if (!IsValidAdUnitId(unit)) {
    fail(RewardedVideoError::Code::kBadAdUnit, "the ad unit id is not 16 lowercase hex digits");
    return;
  }
  if (!isInitialised()) {
    fail(RewardedVideoError::Code::kNotInitialised, "not initialised");
    return;
  }
  // A unit seen for the first time is created here as kEmpty and so starts loading below. The
  // checks above keep malformed ids out of the map.
  Unit& u = units_[unit];
  switch (u.state) {
    case UnitState::kLoading:
      return;  // the load under way answers for both
    case UnitState::kReady:
      // Whoever asks again has lost track: tell them it is still there.
      Post([this, unit] { events.loaded.Invoke(unit); });
      return;
    case UnitState::kEmpty:
      u.state = UnitState::kLoading;
      u.due = Time::realtimeAsDouble() + settings.loadDelay;
      // The outcome is fixed when the load starts: changing settings.fill during the delay affects
      // the next load, not this one.
      u.fill = settings.fill;
      return;
  }
}

bool HouseRewardedVideoService::IsReady(std::string_view adUnitId) const {
  // Looks up without creating an entry; the map's std::less<> lets it search by string_view
  // without building a string.
  auto it = units_.find(adUnitId);
  return it != units_.end() && it->second.state == UnitState::kReady;
}

void HouseRewardedVideoService::FailShow(const std::string& unit, RewardedVideoError::Code code,
                                         const std::string& message) {
  Debug::LogWarning("Rewarded video: show of " + unit + " failed: " + message);
  Post([this, unit, e = RewardedVideoError{code, message}] {
    events.failedToDisplay.Invoke(unit, e);
  });
}

void HouseRewardedVideoService::Show(std::string_view adUnitId) {
  const std::string unit(adUnitId);
  if (!isInitialised()) {
    FailShow(unit, RewardedVideoError::Code::kNotInitialised, "not initialised");
    return;
  }
  // Tested before the unit is touched, so a show refused here leaves a loaded video ready for
  // later.
  if (showing_) {
    FailShow(unit, RewardedVideoError::Code::kAlreadyShowing, "a video is on screen already");
    return;
  }
  auto it = units_.find(unit);
  if (it == units_.end() || it->second.state != UnitState::kReady) {
    FailShow(unit, RewardedVideoError::Code::kNotReady, "no video is loaded");
    return;
  }
  // A show uses the video up, whether it plays or not.
  it->second.state = UnitState::kEmpty;
  if (settings.showsFail) {
    FailShow(unit, RewardedVideoError::Code::kShowFailed, "the video could not be played");
    return;
  }
  Showing s;
  s.adUnitId = unit;
  s.start = Time::realtimeAsDouble();
  // A negative length becomes 0, which earns the reward at the next Advance.
  s.length = std::max(0.0, settings.videoLength);
  BuildPanel(s);
  // UpdatePanel reads the countdown through secondsLeft, which looks at showing_, so the move must
  // come first; otherwise the panel would open with "Reward earned".
  showing_ = std::move(s);
  UpdatePanel(*showing_, showing_->start);
  Post([this, unit] { events.displayed.Invoke(unit); });
}

void HouseRewardedVideoService::PressVideo() {
  if (!showing_) return;
  Post([this, unit = showing_->adUnitId] { events.clicked.Invoke(unit); });
}

void HouseRewardedVideoService::PressClose() {
  if (!showing_) return;
  // Copied before ClosePanel, which destroys the Showing that holds the name.
  const std::string unit = showing_->adUnitId;
  ClosePanel();
  Post([this, unit] { events.hidden.Invoke(unit); });
}

int HouseRewardedVideoService::secondsLeft() const {
  if (!showing_) return -1;
  if (showing_->rewarded) return 0;
  const double left = showing_->length - (Time::realtimeAsDouble() - showing_->start);
  // Rounds up, and never gives 0 before Advance has marked the reward. Of 15 seconds, 0.2 gone
  // leaves ceil(14.8) = 15; 15.1 gone gives ceil(-0.1) = 0, which is raised to 1.
  return std::max(1, static_cast<int>(std::ceil(left)));
}

void HouseRewardedVideoService::Advance(double now) {
  // Moving to kDone makes this true only once, so the event is posted a single time.
  if (init_ == Init::kPending && now >= initDue_) {
    init_ = Init::kDone;
    Post([this] { events.initialised.Invoke(); });
  }
  for (auto& [unit, u] : units_) {
    if (u.state != UnitState::kLoading || now < u.due) continue;
    switch (u.fill) {
      case HouseVideoSettings::Fill::kAlways:
        u.state = UnitState::kReady;
        // The delivery gets its own copy of the name, since it runs after this loop has moved on.
        Post([this, unit = unit] { events.loaded.Invoke(unit); });
        break;
      case HouseVideoSettings::Fill::kNever:
        // No answer at all; the unit may be asked again.
        u.state = UnitState::kEmpty;
        break;
      case HouseVideoSettings::Fill::kFail:
        u.state = UnitState::kEmpty;
        Debug::LogWarning("Rewarded video: load of " + unit + " failed: no video to give");
        Post([this, unit = unit] {
          events.loadFailed.Invoke(
              unit, RewardedVideoError{RewardedVideoError::Code::kNoFill, "no video to give"});
        });
        break;
    }
  }
  if (!showing_) return;
  Showing& s = *showing_;
  // The panel is checked before the reward: if it vanished in the frame the countdown ran out,
  // only hidden is posted.
  GameObject* panel = s.panel.get();
  if (!panel || panel->destroyMarked()) {
    // Someone else took the panel away: the video counts as closed.
    Debug::LogWarning("Rewarded video: the panel went away; the video counts as closed");
    PressClose();
    // PressClose has emptied showing_, so s refers to nothing any more and must not be used past
    // this point.
    return;
  }
  // The flag keeps the reward to one per video, as the panel stays up until closed. A video
  // started at 100.0 with length 15 pays at the first Advance where now is 115.0 or more.
  if (!s.rewarded && now - s.start >= s.length) {
    s.rewarded = true;
    Post([this, unit = s.adUnitId, reward = settings.reward] {
      events.rewardReceived.Invoke(unit, reward);
    });
  }
  // Runs after the flag is set, so the countdown changes to "Reward earned" in the same pass.
  UpdatePanel(s, now);
}

void HouseRewardedVideoService::BuildPanel(Showing& s) {
  Canvas* canvas = UiFactory::CreateCanvas(kPanelName, kPanelSortingOrder);
  GameObject* root = canvas->gameObject();
  s.panel = root;

  Image* screen = UiFactory::CreateImage("Screen", root->transform(), kStretch, kScreenColor);
  screen->gameObject()->AddComponent<VideoPress>()->onPress = [this] { PressVideo(); };

  Image* picture = UiFactory::CreateImage("Picture", screen->transform(),
                                          {{0.5f, 0.5f}, {0, 30}, {kPictureWidth, kPictureHeight}},
                                          kPictureColor);
  // The stripe runs in from one edge and out at the other.
  picture->gameObject()->AddComponent<RectMask2D>();
  // Pinned to the picture's left edge and as tall as the picture; UpdatePanel changes only its x.
  s.stripe =
      UiFactory::CreateImage("Stripe", picture->transform(),
                             {{0, 0}, {0, 0}, {kStripeWidth, 0}, {0, 0.5f}, {0, 1}}, kStripeColor);
  Text* title =
      UiFactory::CreateText("Title", picture->transform(), kStretch, "KRAYLO", 140, Color::white());
  title->alignment = TextAnchor::MiddleCenter;

  s.countdown =
      UiFactory::CreateText("Countdown", screen->transform(),
                            {{0, 1}, {60, -40}, {800, 90}, {0, 1}}, "", 60, Color::white());
  s.countdown->alignment = TextAnchor::MiddleLeft;

  // A bar along the bottom edge, 18 units high, that fills from the left as the video plays.
  s.progress = UiFactory::CreateImage("Progress", screen->transform(),
                                      {{0, 0}, {0, 0}, {0, 18}, {0.5f, 0}, {1, 0}}, kStripeColor);
  s.progress->type = Image::Type::Filled;
  s.progress->fillMethod = Image::FillMethod::Horizontal;
  s.progress->fillOrigin = Image::Left;

  Button* close = UiFactory::CreateButton(
      "Close", root->transform(), {{1, 1}, {-40, -40}, {110, 110}, {1, 1}}, "X", kCloseColor);
  close->gameObject()->GetComponentInChildren<Text>()->fontSize = 60;
  close->onClick.AddListener([this] { PressClose(); });
  // A reward may load a scene while the video is up. Moved once whole: only
  // the objects in the tree at this moment go to the set that stays.
  DontDestroyOnLoad(root);
}

void HouseRewardedVideoService::UpdatePanel(Showing& s, double now) {
  const double elapsed = std::max(0.0, now - s.start);
  if (s.countdown) s.countdown->text = Countdown(secondsLeft());
  // A length of 0 shows a full bar instead of dividing by zero.
  if (s.progress)
    s.progress->SetFillAmount(s.length > 0.0 ? static_cast<float>(elapsed / s.length) : 1.0f);
  if (s.stripe) {
    const float travel = kPictureWidth + kStripeWidth;
    // The path is 1200 + 160 = 1360 units long and starts one stripe width outside the left edge.
    // At 0 s x is -160, at 3 s 1260 - 160 = 1100, and at 4 s 1680 wraps to 320, giving 160.
    const float x = std::fmod(static_cast<float>(elapsed) * kStripeSpeed, travel) - kStripeWidth;
    RectTransform::Of(s.stripe->gameObject())->SetAnchoredPosition({x, 0});
  }
}

void HouseRewardedVideoService::ClosePanel() {
  // With no video on screen there is nothing to do, so the destructor can call this whatever state
  // the service is in.
  if (!showing_) return;
  if (GameObject* panel = showing_->panel.get()) {
    // Gone from this frame's picture already, and from the scene at its end.
    panel->SetActive(false);
    Destroy(panel);
  }
  showing_.reset();
}

}  // namespace platform
