// The ink gauge with its three stars, and the two level labels with the
// rating prompt they raise once.
#include <gtest/gtest.h>

#include "base/stored_preferences.h"
#include "common/world.h"
#include "levels/level_for_old.h"
#include "levels/level_num.h"
#include "levels/tutor.h"
#include "levels/ui_manager.h"
#include "platform/ui/animation.h"
#include "platform/ui/animation_clip.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"
#include "stroke/length_of_line.h"

namespace {

using game::StoredPreferences;
using game::UIManager;
using platform::GameObject;

class GaugeTest : public testing_support::World {
 protected:
  void SetUp() override {
    World::SetUp();
    platform::Transform* ui = platform::UiFactory::CreateCanvas("Canvas")->transform();
    gauge = platform::UiFactory::CreateImage("Gauge", ui, {});
    ui_ = gauge->gameObject()->AddComponent<UIManager>();
    // The manager sits on the gauge's own object and drives that same image, so the tests read the
    // result from gauge.
    ui_->starsController = gauge;
    ui_->starAnimationName = "lose";
    platform::AnimationClip lose("lose");
    // The star shrinks to nothing in x and y within 0.3 seconds, while z keeps its scale of 1.
    lose.Scale("", {{0.0f, {1.0f, 1.0f, 1.0f}}, {0.3f, {0.0f, 0.0f, 1.0f}}});
    for (auto& star : ui_->stars) {
      star = platform::UiFactory::CreateImage("Star", ui, {})->gameObject();
      star->AddComponent<platform::Animation>()->AddClip(lose);
    }
  }
  // Tells whether the losing clip is running, not whether the star has vanished, so it is asked
  // directly after the Step that should start the clip.
  bool Lost(std::size_t star) const {
    return ui_->stars[star]->GetComponent<platform::Animation>()->IsPlaying("lose");
  }

  platform::Image* gauge = nullptr;
  UIManager* ui_ = nullptr;
};

// With the default budget of 1000 the fill is 1 - used / 1000. The last star goes below 0.75, the
// middle one below 0.5 and the first below 0.25: 600 used leaves 0.4, which costs the last two.
TEST_F(GaugeTest, TheStarsDropFromTheLastAsTheInkLeftFallsBelowEachQuarter) {
  struct Row {
    float used;
    float fill;
    bool lost[3];
  };
  const Row rows[] = {
      {250.0f, 0.75f, {false, false, false}},  // "below" three quarters, not at
      {600.0f, 0.4f, {false, true, true}},
      {1500.0f, 0.0f, {true, true, true}},  // overdrawn: an empty gauge
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.used);
    // Has to come before the length is set, because ResetStars puts the length back to zero. It
    // also clears the played marks, so a star lost in one row can drop again in the next.
    ui_->ResetStars();
    game::LengthOfLine::length = r.used;
    Step();
    EXPECT_FLOAT_EQ(gauge->fillAmount(), r.fill);
    for (std::size_t s = 0; s < 3; ++s) EXPECT_EQ(Lost(s), r.lost[s]) << "star " << s;
  }
  ui_->ResetStars();
  EXPECT_FLOAT_EQ(game::LengthOfLine::length, 0.0f);
  EXPECT_FLOAT_EQ(gauge->fillAmount(), 1.0f);
  EXPECT_EQ(ui_->animationPlayed, (std::array<bool, 3>{false, false, false}));
  // The first star's clip had started in the last row, so the reset must restore the scale as well
  // as the marks.
  EXPECT_EQ(ui_->stars[0]->transform()->localScale(), platform::Vector3(1.0f, 1.0f, 1.0f));
}

// Nothing used of a budget of zero would be 0 / 0, which is not a number. The gauge has to show 0
// in that case.
TEST_F(GaugeTest, ALevelWithoutABudgetShowsAnEmptyGauge) {
  ui_->defaultLength = 0;
  game::LengthOfLine::length = 0.0f;
  Step();
  EXPECT_FLOAT_EQ(gauge->fillAmount(), 0.0f);
}

class LabelTest : public testing_support::World {
 protected:
  // A label as a scene makes it: created, then its first frame.
  template <class T>
  T* Label(GameObject*& rating) {
    // Each call builds a canvas, a prompt and a label of its own, so a test can call it twice to
    // act out a second scene over the same storage.
    platform::Transform* ui = platform::UiFactory::CreateCanvas("Canvas")->transform();
    rating = platform::UiFactory::CreateObject("Rate", ui, {});
    rating->SetActive(false);
    platform::Text* text = platform::UiFactory::CreateText("Level", ui, {}, "");
    // The label's object stays inactive until rating is set, so the component has its prompt by
    // the time it wakes. The prompt starts hidden, so finding it active proves that the label
    // raised it.
    text->gameObject()->SetActive(false);
    T* label = text->gameObject()->template AddComponent<T>();
    label->rating = rating;
    text->gameObject()->SetActive(true);
    Step();
    return label;
  }
  template <class T>
  static std::string Words(T* label) {
    // The word template is required here: the type of label depends on T, and without it the
    // compiler would read the angle bracket as a comparison.
    return label->gameObject()->template GetComponent<platform::Text>()->text;
  }
};

TEST_F(LabelTest, TheTenthDesignedLevelRaisesTheRatingPromptOnce) {
  // The stored level counts from zero, so 9 is shown as level 10.
  StoredPreferences::SetInt(StoredPreferences::kLevelN, 9);
  GameObject* rating = nullptr;
  auto* label = Label<game::Level_num>(rating);
  EXPECT_EQ(Words(label), "Lv.10");
  EXPECT_EQ(game::Level_num::level, 10);
  EXPECT_TRUE(rating->activeSelf());
  EXPECT_EQ(StoredPreferences::GetInt(StoredPreferences::kRate), 1);

  GameObject* again = nullptr;
  // The stored level is still 9, so the condition on the level holds again and only the stored
  // kRate mark keeps the prompt down.
  Label<game::Level_num>(again);
  EXPECT_FALSE(again->activeSelf()) << "once per installation";
  EXPECT_EQ(StoredPreferences::GetInt(StoredPreferences::kRate), 1);
  EXPECT_EQ(StoredPreferences::GetInt(StoredPreferences::kRat), 0) << "the other label's own";
}

// Zero is the nearest value outside the range and -3 lies well below it; both must be raised to 1
// and not merely shifted.
TEST_F(LabelTest, AGeneratedMapNumberBelowOneShowsAsOne) {
  for (int stored : {0, -3}) {
    StoredPreferences::SetInt(StoredPreferences::kLevOld, stored);
    GameObject* rating = nullptr;
    auto* label = Label<game::LevelForOld>(rating);
    EXPECT_EQ(Words(label), "Lv.1") << stored;
    EXPECT_FALSE(rating->activeSelf());
  }
}

TEST(TutorClip, TheWheelHintFitsTheScreenShape) {
  struct Row {
    float ratio;
    const char* clip;
  };
  // The frameless clip serves on both sides of the full HD shape, at 1.7 as well as at 1.99, so
  // the choice is not a simple climb through thresholds.
  const Row rows[] = {{1.6f, "tutorial_wide"},
                      {1.7f, "tutorial_frameless"},
                      {1.8f, "tutorial_fullhd"},
                      {1.99f, "tutorial_frameless"},
                      {2.2f, "tutorial_frameless"}};
  // Compares the text of the names; comparing the pointers would depend on where the literals are
  // stored.
  for (const Row& r : rows) EXPECT_STREQ(game::Tutor::ClipFor(r.ratio), r.clip) << r.ratio;
}

}  // namespace
