#pragma once
// Rewarded videos: the player watches a short video and earns a reward. The
// game initialises the service once with its SDK key, keeps a video loaded
// for its ad unit, asks whether one is ready and shows it. Everything the
// service has to say arrives as an event, and every event is delivered on
// the main loop at the start of a frame (the Poll moment), after whatever
// call caused it has returned, in the order the things happened:
//
//   initialised
//   loaded | loadFailed                      (after a Load)
//   displayed | failedToDisplay              (after a Show)
//   clicked ...                              (presses on the video)
//   rewardReceived                           (the video ran to its end)
//   hidden                                   (the video was closed)
//
// A video that is shown is spent: ready is false from the Show on until the
// next load fills. The first use brings our own stand-in into the engine;
// tests install one with their own settings, or the do-nothing version.
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/engine_system.h"
#include "platform/services/service_event.h"

namespace platform {

class Engine;

struct RewardedVideoError {
  enum class Code {
    kNotInitialised = 1,  // asked before initialisation had completed
    kBadAdUnit = 2,       // the ad unit id is not 16 lowercase hex digits
    kNoFill = 3,          // the network had no video to give
    kNotReady = 4,        // shown with no loaded video for the unit
    kAlreadyShowing = 5,  // shown while another video is on screen
    kShowFailed = 6,      // the video could not be played
  };
  Code code = Code::kNoFill;
  std::string message;
};

// What the viewer earned, as the network reports it.
struct RewardedVideoReward {
  std::string label;
  int amount = 0;
};

struct RewardedVideoEvents {
  ServiceEvent<> initialised;
  ServiceEvent<const std::string&> loaded;
  ServiceEvent<const std::string&, const RewardedVideoError&> loadFailed;
  ServiceEvent<const std::string&> displayed;
  ServiceEvent<const std::string&, const RewardedVideoError&> failedToDisplay;
  ServiceEvent<const std::string&> clicked;
  ServiceEvent<const std::string&> hidden;
  ServiceEvent<const std::string&, const RewardedVideoReward&> rewardReceived;
};

class RewardedVideoService : public EngineSystem {
 public:
  // The running engine's service; the first use adds the house stand-in
  // with its usual settings. Never fails: without an engine, a do-nothing one.
  static RewardedVideoService& Current();
  // Puts service into the engine in place of the one there (whose pending
  // events and video on screen go with it). Not from inside a frame hook.
  static RewardedVideoService& Install(Engine& engine,
                                       std::unique_ptr<RewardedVideoService> service);

  // An SDK key is 86 letters, digits, '-' and '_'; an ad unit id is 16
  // lowercase hexadecimal digits.
  static bool IsValidSdkKey(std::string_view key);
  static bool IsValidAdUnitId(std::string_view adUnitId);

  RewardedVideoEvents events;

  // Once, at start-up; "initialised" follows when the service is ready.
  virtual void Initialise(std::string_view sdkKey) = 0;
  virtual bool isInitialised() const = 0;
  // Asks for a video for the unit; "loaded" or "loadFailed" follows.
  virtual void Load(std::string_view adUnitId) = 0;
  virtual bool IsReady(std::string_view adUnitId) const = 0;
  // Shows the unit's loaded video over everything; "displayed" or
  // "failedToDisplay" follows. Does not wait for the video.
  virtual void Show(std::string_view adUnitId) = 0;
  virtual bool isShowing() const = 0;

  // After input, so listeners see this frame's pointer.
  int order() const override { return 60; }
  void Poll() final;

 protected:
  // Moves the service on to the real time now (seconds since start-up),
  // posting what became due; called at the start of every Poll.
  virtual void Advance(double /*now*/) {}
  // Queues one delivery for the next Poll.
  void Post(std::function<void()> deliver);

 private:
  std::vector<std::function<void()>> queue_;
};

// A run without videos: nothing initialises, loads or shows, no event comes.
class NullRewardedVideoService : public RewardedVideoService {
 public:
  void Initialise(std::string_view) override {}
  bool isInitialised() const override { return false; }
  void Load(std::string_view) override {}
  bool IsReady(std::string_view) const override { return false; }
  void Show(std::string_view) override {}
  bool isShowing() const override { return false; }
};

}  // namespace platform
