#include "levels/level_manager.h"

#include <algorithm>

#include "base/coin_purse.h"
#include "base/game_clock.h"
#include "base/localization.h"
#include "base/names.h"
#include "base/shared_values.h"
#include "base/stored_preferences.h"
#include "economy/coin_manager.h"
#include "garage/save.h"
#include "levels/ui_manager.h"
#include "platform/core/debug.h"
#include "platform/core/scene_check.h"
#include "platform/core/shared_state.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/physics/wheel_joint2d.h"
#include "platform/render/camera.h"
#include "platform/storage/store_batch.h"
#include "platform/time/time.h"
#include "shell/background_color_picker.h"
#include "stroke/length_of_line.h"

namespace game {

using platform::GameObject;

platform::Ref<Level_manager> Level_manager::instance;

namespace {

const bool kRegistered =
    platform::SharedState::Register("Level_manager", [] { Level_manager::instance = nullptr; });

void Show(const platform::Ref<GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

void Clickable(const platform::Ref<platform::Button>& button, bool on) {
  if (button) button->interactable = on;
}

}  // namespace

// No ad service counts as no video, so callers need no check of their own.
bool Level_manager::VideoReady() {
  const RewardedVideo* ads = RewardedVideo::instance();
  return ads && ads->CheckRewardedReady();
}

// The limits are inclusive: a fill of exactly 0.5 gives two stars, 0.49 gives one.
int Level_manager::StarsFor(float fill) {
  if (fill >= 0.75f) return 3;
  if (fill >= 0.5f) return 2;
  if (fill >= 0.25f) return 1;
  return 0;
}

// Takes the number of stars gained, not the total: one pays 15, three pay 45, and anything outside
// 1 to 3 pays 0.
int Level_manager::CoinsForNewStars(int k) {
  return k >= 1 && k <= 3 ? 15 * k : 0;
}

void Level_manager::Awake() {
  instance = this;
  if (lineMaterial) lineMaterial->color = lineColor;
  // A level begins unpaused: nothing of the last scene holds it.
  GameClock::SceneBegins();
  platform::Physics2D::SetAutoSimulation(true);
  if (loadFromSaved) curentLevel = StoredPreferences::GetInt(StoredPreferences::kLevelN);
  // The level the missions read, as the label would have it when the scene begins.
  LevelNumShared::level = StoredPreferences::GetInt(StoredPreferences::kLevelN) + 1;
  if (platform::Camera* cam = platform::Camera::main()) BackgroundColorPicker::ApplyStored(*cam);
}

void Level_manager::Start() {
  StoredPreferences::SetString(StoredPreferences::kTutorial, StoredPreferences::kFlagTrue);
  StoredPreferences::SetString(StoredPreferences::kLevelTutorial, StoredPreferences::kFlagTrue);
  finish = false;
  TrailTileShared::width = lineWidth;

  KRAYLO_REQUIRE(!levels.empty(), "Level_manager: no level templates");
  curentLevel = StartingLevel(curentLevel);
  LoadLevel(curentLevel);
  KRAYLO_EXPECT(saver, "Level_manager: no Save to load the car with");
  if (saver) saver->LoadCar();
  ToStartPos();
  KRAYLO_EXPECT(UIManager::instance, "Level_manager: no UIManager for the ink gauge");
  if (UIManager::instance && HasEntry(levelLineLengths.size(), curentLevel, "ink budget"))
    UIManager::instance->defaultLength = levelLineLengths[static_cast<std::size_t>(curentLevel)];
  StartRoutine(CheckRewardedAdReady());
}

void Level_manager::OnDestroy() {
  // The ad service outlives the scene: a request this scene made must not
  // be granted to the next one.
  for (auto& id : pending_) {
    if (id)
      if (RewardedVideo* ads = RewardedVideo::instance()) ads->RemoveRewardListener(*id);
    id.reset();
  }
}

int Level_manager::StartingLevel(int stored) const {
  if (levels.empty()) return stored;
  // A stored level the game no longer has (a damaged store, or fewer levels
  // than when it was written) starts the nearest one that exists.
  const int last = static_cast<int>(levels.size()) - 1;
  const int kept = std::clamp(stored, 0, last);
  if (kept != stored)
    platform::Debug::LogWarning("Level_manager: there is no level " + std::to_string(stored) +
                                "; level " + std::to_string(kept) + " instead");
  // One whose file did not load is passed over like a level played: the
  // next that can be played, or past the last of them, the last.
  if (const int next = PlayableFrom(kept); next >= 0) return next;
  for (int back = kept - 1; back >= 0; --back)
    if (Playable(back)) return back;
  return kept;
}

bool Level_manager::Playable(int level) const {
  return level >= 0 && static_cast<std::size_t>(level) < levels.size() &&
         levels[static_cast<std::size_t>(level)].build;
}

int Level_manager::PlayableFrom(int level) const {
  for (int i = std::max(level, 0); i < static_cast<int>(levels.size()); ++i) {
    if (Playable(i)) return i;
    platform::Debug::LogWarning("Level_manager: level " + std::to_string(i) + " (Lv. " +
                                std::to_string(i + 1) +
                                ") did not load from its file; it is skipped");
  }
  return -1;
}

// To be called before indexing a list by level, since the ink and hint lists are separate from
// `levels` and can be shorter. A miss is logged, and the caller goes on without the entry.
bool Level_manager::HasEntry(std::size_t count, int level, const char* what) {
  if (level >= 0 && static_cast<std::size_t>(level) < count) return true;
  platform::Debug::LogWarning("Level_manager: level " + std::to_string(level) + " has no " + what);
  return false;
}

void Level_manager::LoadLevel(int level) {
  if (!Playable(level)) {
    platform::Debug::LogWarning("Level_manager: level " + std::to_string(level) +
                                " has no template");
    return;
  }
  if (levelNumber)
    levelNumber->text =
        std::string(Localization::Game::levelCounter) + " " + std::to_string(level + 1);
  DeleteCurrentLevel();
  curlevel = platform::Instantiate(levels[static_cast<std::size_t>(level)]);
  curentLevel = level;
  StoredPreferences::SetInt(StoredPreferences::kLevelN, level);
  LevelNumShared::level = level + 1;
  platform::Debug::Log("Load level: " + std::to_string(level));
}

// Needs a car in the scene. A level without a start point, or no level at all, puts the car at the
// origin.
void Level_manager::ToStartPos() {
  GameObject* car = GameObject::FindWithTag(Tags::kCar);
  KRAYLO_REQUIRE(car, "Level_manager: no car to put on the start");
  if (auto* body = car->GetComponent<platform::Rigidbody2D>()) {
    // Moving the transform does not stop the body, so without this the car would leave the start
    // with its old speed and spin.
    body->SetVelocity({0.0f, 0.0f});
    body->SetAngularVelocity(0.0f);
  }
  car->transform()->SetRotation(platform::Quaternion::identity());
  platform::Vector3 start{0.0f, 0.0f, 0.0f};
  if (curlevel) {
    if (platform::Transform* s = curlevel->transform()->Find(Names::kStartPositon))
      start = s->position();
    else
      platform::Debug::LogWarning("Level_manager: the level has no StartPositon");
  }
  car->transform()->SetPosition(start);
}

void Level_manager::StartCar() {
  // Reload makes the garage button clickable again.
  Clickable(garageButton, false);
  GameObject* car = GameObject::FindWithTag(Tags::kCar);
  if (!car) return;
  // The wheels are joined to the car's body; a wheel joint may also sit on
  // the car itself or its children.
  const platform::Rigidbody2D* body = car->GetComponent<platform::Rigidbody2D>();
  std::vector<platform::WheelJoint2D*> joints =
      car->GetComponentsInChildren<platform::WheelJoint2D>();
  // Wheels that are not children of the car are missed by the search above, so the whole scene's
  // joints are matched by the body they connect to. The find keeps a joint met both ways from
  // being listed twice.
  for (platform::WheelJoint2D* j : platform::FindObjectsOfType<platform::WheelJoint2D>())
    if (body && j->connectedBody() == body &&
        std::find(joints.begin(), joints.end(), j) == joints.end())
      joints.push_back(j);
  platform::JointMotor2D motor;
  motor.motorSpeed = carStartSpeed;
  motor.maxMotorTorque = carStartTorque;
  for (platform::WheelJoint2D* j : joints) j->SetMotor(motor);
}

void Level_manager::Finish() {
  if (finish) return;
  finish = true;
  Show(finishPanel, true);
  Show(reloadTrigger, false);
  const bool ready = VideoReady();
  Clickable(skipButton, ready);
  Clickable(hintButton, ready);
  if (carSound) carSound->SetMute(true);
  if (finishPanel)
    if (auto* sound = finishPanel->GetComponent<platform::AudioSource>()) sound->Play();

  KRAYLO_EXPECT(fillLine, "Level_manager: no ink gauge to score the finish by");
  const float f = fillLine ? fillLine->fillAmount() : 0.0f;
  platform::Debug::Log(std::to_string(f));

  RemoveHint();
  starsCount = StarsFor(f);
  if (getThreeStars) getThreeStars->gameObject()->SetActive(starsCount < 3);
  paid_ = {};
  // Always the latest result, also when it is lower than the one before.
  StoreStars(starsCount);
  ShowFinishStars(starsCount);
}

void Level_manager::StoreStars(int stars) {
  // The stars and the coins they pay are kept together: a replay of the
  // level finds them paid, never the coins without the stars.
  platform::StoreBatch result("Level: the stars of level " + std::to_string(curentLevel + 1));
  PayNewStars(stars);
  StoredPreferences::SetInt(StoredPreferences::LevelStarsKey(curentLevel), stars);
}

void Level_manager::PayNewStars(int stars) {
  const std::string key = StoredPreferences::LevelStarsKey(curentLevel);
  const int before = StoredPreferences::HasKey(key) ? StoredPreferences::GetInt(key) : 0;
  if (stars <= before) return;
  const int pay = CoinsForNewStars(stars - before);
  if (pay == 0) return;
  for (int i = std::max(before, 0); i < std::min(stars, 3); ++i)
    paid_[static_cast<std::size_t>(i)] = true;
  CoinPurse::Pay(pay);
}

void Level_manager::ShowFinishStars(int shown) {
  for (int i = 0; i < 3; ++i) {
    const auto k = static_cast<std::size_t>(i);
    Show(uiFinishStars[k], i < shown);
    // A star earned before paid nothing now: no coins under it.
    Show(uiFinishCoinText[k], i < shown && paid_[k]);
  }
}

void Level_manager::RemoveHint() {
  if (hint_) platform::Destroy(hint_.get());
  hint_ = nullptr;
}

void Level_manager::Reload() {
  const bool r = VideoReady();
  ++attempts;
  finish = false;
  ToStartPos();
  Clickable(garageButton, true);
  if (carSound) carSound->SetMute(false);
  Show(finishPanel, false);
  Show(theEnd, false);
  paid_ = {};
  Show(reloadTrigger, true);
  Clickable(startButton, true);
  Clickable(hintButton, r);
  Clickable(skipButton, r);
  Show(skipButtonIcon, true);
  Show(startButtonIcon, true);
  Show(noActiveStartButtonIcon, false);

  // The finish panel waits hidden; its show animations grow the stars and
  // the three-stars button back from nothing.
  const platform::Vector3 none{0.0f, 0.0f, 0.0f};
  if (getThreeStars) {
    getThreeStars->transform()->SetLocalScale(none);
    getThreeStars->gameObject()->SetActive(false);
  }
  for (const auto& star : uiFinishStars) {
    if (!star) continue;
    star->transform()->SetLocalScale(none);
    star->SetActive(false);
  }
  for (const auto& label : uiFinishCoinText) {
    if (!label) continue;
    label->SetActive(false);
    if (auto* text = label->GetComponentInChildren<platform::Text>(true))
      text->color = platform::Color(0.0f, 0.0f, 0.0f, 0.0f);
  }

  KRAYLO_EXPECT(UIManager::instance, "Level_manager: no UIManager for the ink gauge");
  if (UIManager::instance) UIManager::instance->ResetStars();
  DestroyAllLines();
  RemoveHint();

  KRAYLO_REQUIRE(saver, "Level_manager: no Save to load the car with");
  const std::string name = StoredPreferences::GetString(StoredPreferences::kCarName);
  if (!name.empty()) {
    platform::Debug::Log("car name:" + name);
    saver->Load(true, name);
  } else {
    saver->Load(false, "");
  }
  // The load builds the car at the build position: back onto the start
  // point with it, or a restart zone would leave the car where the load put it.
  ToStartPos();
}

// Roads are found by their LengthOfLine component and other things by the delete tag, so an object
// that must go on a reload needs one of the two.
void Level_manager::DestroyAllLines() {
  for (LengthOfLine* road : platform::FindObjectsOfType<LengthOfLine>())
    platform::Destroy(road->gameObject());
  for (GameObject* go : GameObject::FindGameObjectsWithTag(Tags::kDelete)) platform::Destroy(go);
}

// Goes by tag and not by `curlevel`, so a level object that LoadLevel did not make is removed too.
void Level_manager::DeleteCurrentLevel() {
  for (GameObject* go : GameObject::FindGameObjectsWithTag(Tags::kLevel)) platform::Destroy(go);
}

void Level_manager::NextLevel() {
  const int next = PlayableFrom(curentLevel + 1);
  if (next < 0) {
    platform::Debug::Log(std::to_string(levels.size()) + " " + std::to_string(curentLevel + 1));
    // Only a finish passes the last level; a skip of it has not.
    Show(theEnd, finish);
    platform::Debug::Log("End of the levels");
    return;
  }
  DeleteCurrentLevel();
  if (UIManager::instance && HasEntry(levelLineLengths.size(), next, "ink budget"))
    UIManager::instance->defaultLength = levelLineLengths[static_cast<std::size_t>(next)];
  LoadLevel(next);
  Reload();
  // Last, so that the car ends on the new level's start.
  ToStartPos();
}

void Level_manager::SkipLevel() {
  RequestVideo(kSkip, &Level_manager::OnRewardedVideoShown);
}

void Level_manager::Hint() {
  RequestVideo(kHint, &Level_manager::OnRewardedVideoShownHint);
}

void Level_manager::GetThreeStars() {
  RequestVideo(kStars, &Level_manager::OnRewardedVideoShownStars);
}

// Shows a video and keeps one listener for each kind of request. The handler gives the reward when
// the service reports one, which may be long after the button was pressed. Without a service
// nothing happens.
void Level_manager::RequestVideo(Request request, Handler handler) {
  RewardedVideo* ads = RewardedVideo::instance();
  if (!ads) return;
  ads->ShowReward();
  // A request already waiting for a video is granted once, however often
  // its button was pressed while no video was ready.
  auto& id = pending_[static_cast<std::size_t>(request)];
  // An id counts only while the service still knows it; a stale one is replaced by a new listener
  // below.
  if (id && ads->HasRewardListener(*id)) return;
  // The callback holds a Ref and not a bare `this`, so a reward reported after this object is gone
  // finds null and does nothing.
  platform::Ref<Level_manager> self(this);
  id = ads->AddRewardListener(
      [self, handler](const std::string& adUnitId, const RewardedVideo::Reward& reward) {
        if (Level_manager* m = self.get()) (m->*handler)(adUnitId, reward);
      });
}

// Each handler calls this first, so that the next video does not grant the same request again.
void Level_manager::Done(Request request) {
  auto& id = pending_[static_cast<std::size_t>(request)];
  if (!id) return;
  if (RewardedVideo* ads = RewardedVideo::instance()) ads->RemoveRewardListener(*id);
  id.reset();
}

void Level_manager::TakeBackVideoCoins() {
  // One video paid its coins once: when it grants several waiting requests,
  // only the first takes them back.
  const RewardedVideo* ads = RewardedVideo::instance();
  if (ads) {
    if (ads->rewardsEarned() == takenBackFor_) return;
    takenBackFor_ = ads->rewardsEarned();
  }
  CoinPurse::Pay(-RewardedVideo::kDefaultReward);
}

void Level_manager::OnRewardedVideoShown(const std::string&, const RewardedVideo::Reward&) {
  Done(kSkip);
  NextLevel();
  TakeBackVideoCoins();
}

void Level_manager::OnRewardedVideoShownHint(const std::string&, const RewardedVideo::Reward&) {
  Done(kHint);
  if (HasEntry(hintLevels.size(), curentLevel, "hint") &&
      hintLevels[static_cast<std::size_t>(curentLevel)].build) {
    RemoveHint();
    hint_ = platform::Instantiate(hintLevels[static_cast<std::size_t>(curentLevel)]);
    // The launch clears what is tagged to go at a launch; this hint is
    // wanted most while the car drives and the roads are drawn.
    hint_->tag = Tags::kUntagged;
  }
  TakeBackVideoCoins();
}

void Level_manager::OnRewardedVideoShownStars(const std::string&, const RewardedVideo::Reward&) {
  Done(kStars);
  if (getThreeStars) getThreeStars->gameObject()->SetActive(false);
  starsCount = 3;
  StoreStars(3);
  ShowFinishStars(3);
  TakeBackVideoCoins();
}

void Level_manager::SetVideoButtons(bool ready) {
  Clickable(skipButton, ready);
  Clickable(hintButton, ready);
  Clickable(getThreeStars, ready);
}

platform::Routine Level_manager::CheckRewardedAdReady() {
  for (;;) {
    // Real time, so the buttons follow the service while the game is stopped.
    co_await platform::WaitRealtime(0.5f);
    // Without an ad service the buttons keep their state. This loop is also what makes
    // `getThreeStars` clickable or not; Finish and Reload only show or hide it.
    if (RewardedVideo::instance()) SetVideoButtons(VideoReady());
  }
}

}  // namespace game
