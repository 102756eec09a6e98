#pragma once
// The ten missions: each pays its coins once, when its goal has been reached
// by the time the scene begins, with a popup for each one passed; the list
// in the missions window shows what each pays or that it was passed.
//
// The goals read what the game holds in memory now: the launches counted by
// the workshop, the wheels bought in the shop and the designed levels' level.
#include <map>
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"

namespace game {

class Missions_manager : public platform::Behaviour {
 public:
  /// One row of the list, set by the scene; its MissionRow hands over the name and cost
  /// texts, the coin icon and the passed mark.
  platform::Template missionRow;
  /// Holds the rows, in mission order; set by the scene.
  platform::Ref<platform::Transform> missionsList;
  /// Mission number -> its name, filled when it starts.
  std::map<int, std::string> missions;
  /// The reward in coins of the row being built; run time.
  int cost = 100;

  enum class Goal { kPlayCount, kWheelsBought, kLevel };
  struct Mission {
    const char* text;
    Goal goal;
    int atLeast;
    int reward;
  };
  static constexpr int kMissions = 10;
  static const Mission& Of(int id);  // id 0..9

  void Start() override;
  std::string TypeName() const override { return "Missions_manager"; }

  // Fills `missions` and builds the rows.
  void Initialize();
  // Pays every mission whose goal has been reached and that was not passed
  // yet, then marks the passed ones in the list.
  void Check();
  // Only the stored pass mark counts; Check removes anything else there.
  static bool passedMission(int id);
  // Pays mission id and keeps it passed; any other id only refreshes the
  // balance.
  static void PassMission(int id);
  // One more launch, stored.
  static void AddPlayCount();

  // The value mission id's goal reads now.
  static int Progress(int id);
  // The row built for mission id, if any.
  platform::GameObject* Row(int id) const;

 private:
  std::vector<platform::Ref<platform::GameObject>> rows_;
};

}  // namespace game
