#pragma once
// The endless run's score display: the score of the run on its own object,
// and the best score so far on a sibling named "Best" if the scene has one.
// The best score is stored the moment it is beaten.
#include "base/shared_values.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/ui/text.h"

namespace game {

// `score` comes from ScoreShared, so the workshop can start it at 0.
class Score_manager : public platform::Behaviour, public ScoreShared {
 public:
  /// The score label: the object of the score manager that started last.
  static platform::Ref<platform::GameObject> s;
  /// The best-score text, its sibling "Best", found at its start; none shows no best.
  static platform::Ref<platform::Text> BestScore;
  /// The best score in points, read from "bestscore" at its start and raised by a run.
  static int bestScore;

  void Start() override;
  std::string TypeName() const override { return "Score_manager"; }

  static void ScoreUpdate();
  static void ResetShared();
};

}  // namespace game
