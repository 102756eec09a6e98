// Scene labels take their words from the text catalogue: every text type's
// words, world texts that keep their own for the mission and garage words,
// words written once only, and the credits built from the settings.
#include "base/localization.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "base/apply_localization.h"
#include "base/settings.h"
#include "platform/core/shared_state.h"
#include "platform/ui/text.h"
#include "platform/ui/text_mesh.h"
#include "platform/ui/ui_world.h"

namespace {

using namespace platform;
using game::applyLocalization;
using TextType = applyLocalization::TextType;

// Stands for whatever words the scene had. No catalogue entry equals it, so a label that still
// shows it was not written to.
constexpr const char* kSceneWords = "scene words";

// Builds labels of both kinds, interface texts and world texts, from bare numbers, so that a test
// can also use numbers that name no text. The tests call these helpers inside the LoadScene
// callback and read the words once the scene is loaded.
class LocalizationTest : public testing_support::UiWorld {
 protected:
  // A label with the scene's own words and an applyLocalization naming value.
  static Text* Label(Transform* parent, int value, bool active = true) {
    Text* text = UiFactory::CreateText("Label " + std::to_string(value), parent,
                                       At({0, 0}, {1600, 400}), kSceneWords);
    // The type is set after the component is added, so the words must not be chosen while
    // AddComponent runs. The cast lets numbers outside the table through on purpose.
    text->gameObject()->AddComponent<applyLocalization>()->textType = static_cast<TextType>(value);
    // Hiding comes last, still within the scene's building, so a label made inactive keeps the
    // scene's words until it is shown.
    text->gameObject()->SetActive(active);
    return text;
  }
  // World texts need no canvas and no parent, unlike the interface labels.
  static TextMesh* WorldLabel(int value) {
    GameObject* go = GameObject::Create("World label " + std::to_string(value));
    auto* mesh = go->AddComponent<TextMesh>();
    mesh->text = kSceneWords;
    go->AddComponent<applyLocalization>()->textType = static_cast<TextType>(value);
    return mesh;
  }
};

// One row of the expected catalogue: the number of a text type and the words it must give.
struct Entry {
  int value;
  const char* text;
};

// The credits line below is for the settings this test sets.
constexpr std::array<Entry, 72> kCatalogue{{
    {0, "KRAYLO"},
    {1, "PLAY"},
    {2, "CREATORS"},
    {3, "EXIT"},
    {4, "KRAYLO"},
    {5, "Developer: Ada Lovelace \nEmail: ada@kraylo.example"},
    {6, "SELECT   MODE"},
    {7, "LEVELS"},
    {8, "ENDLESS"},
    {9, "Lv."},
    {10, "DEFAULT"},
    {11, "This is the point that leads to the finish!"},
    {12, "FINISH"},
    {13, "GAME OVER"},
    {14, "Score:"},
    {15, "Coins:"},
    {16, "MENU"},
    {17, "You don't draw car!"},
    {18, "Please, rate the game"},
    {19, "Thank you!"},
    {20, "LOADING..."},
    {21, "buy"},
    {22, "Background"},
    {23, "Custom"},
    {24, "Background Color"},
    {25, "Default Color"},
    {26, "Enter image url..."},
    {27, "submit"},
    {28, "Explanation"},
    {29,
     "For the background to be displayed correctly, the image should be of the format jpg, png. "
     "And it must be seamless (the width is equal to the height, for example 512x512, "
     "256x256.).\nIn order to apply the background, you need to find a picture on the "
     "Internet, copy and paste the link into the text field and click the submit."},
    {30, "OK"},
    {31, "Error"},
    {32,
     "Url is not correct or the image is not seamless.\nThe image should be the same width and "
     "height, for example 512x512, 256x256."},
    {33, "You do not have an Internet connection."},
    {34, "RESUME"},
    {35, "RESTART"},
    {36, "EXIT"},
    {37, "GAS"},
    {38, "DRAG"},
    {39, "Change line color"},
    {40, "Change line width"},
    {41, "Change the wheels of the car"},
    {42, "Change Background Color"},
    {43, "Clear canvas"},
    {44, "You need to draw a road to the finish ->"},
    {45, "<- Zoom the map"},
    {46, "Draw the road to avoid obstacles"},
    {47, "background"},
    {48, "colors"},
    {49, "line width"},
    {50, "wheels"},
    {51, "clear all"},
    {52, "erase"},
    {53, "cancel"},
    {54, "garage"},
    {55, "save"},
    {56, "rewards"},
    {57, "missions"},
    {58, "Mission passed"},
    {59, "passed"},
    {60, "FREE COINS"},
    {61, "watch ad"},
    {62, "Close"},
    {63, "MISSIONS"},
    {64, "Enter name.."},
    {65, "Name:"},
    {66, "empty"},
    {67, "touch save to add car"},
    {68, "Claim"},
    {69, "DAILY REWARD"},
    {70, "Reward"},
    {71, "Error"},
}};

// Every value on an interface label and on a world text, as a scene builds them.
TEST_F(LocalizationTest, EveryTextTypeGivesItsCatalogueWords) {
  // Set before the scene loads, because the words of type 5 are put together from these two
  // settings and a label gets its words only once.
  game::Settings::current().developerName = "Ada Lovelace";
  game::Settings::current().contactEmail = "ada@kraylo.example";
  // Both lists are filled in the order of the table, so index i stands for the same text type in
  // all three.
  std::vector<Text*> labels;
  std::vector<TextMesh*> worldLabels;
  LoadScene([&] {
    MakeCanvas();
    for (const Entry& e : kCatalogue) {
      labels.push_back(Label(root(), e.value));
      worldLabels.push_back(WorldLabel(e.value));
    }
  });
  for (std::size_t i = 0; i < kCatalogue.size(); ++i) {
    const Entry& e = kCatalogue[i];
    // Ties the row number to the value: row 57 must hold type 57. A row left out or added in the
    // middle stops the test here, before it can confuse the later comparisons.
    ASSERT_EQ(e.value, static_cast<int>(i)) << "the table above is out of order";
    // Names the text type in the output of any check that fails in this round of the loop.
    SCOPED_TRACE("text type " + std::to_string(e.value));
    // Asks the catalogue directly, apart from any label, so a failure here points to the words and
    // one below to how they reach the label.
    EXPECT_EQ(applyLocalization::TextOf(static_cast<TextType>(e.value)), e.text);
    EXPECT_EQ(labels[i]->text, e.text);
    // World texts show the words up to 57; from 58 on they keep the scene's own.
    EXPECT_EQ(worldLabels[i]->text, e.value <= 57 ? e.text : kSceneWords);
  }
  // Four bytes hold any int the tests cast. In a single byte 1000 would become 232, and other
  // large numbers could turn into valid types.
  EXPECT_EQ(sizeof(TextType), 4u);
}

// A number that names no text leaves the label as the scene made it, with a log line.
TEST_F(LocalizationTest, NumbersOutsideTheTableSetNothing) {
  std::vector<Text*> labels;
  std::vector<TextMesh*> worldLabels;
  LoadScene([&] {
    MakeCanvas();
    // One below the first type, the first number past the last type (71), and one far beyond.
    for (int value : {-1, 72, 1000}) {
      labels.push_back(Label(root(), value));
      worldLabels.push_back(WorldLabel(value));
    }
  });
  for (Text* t : labels) EXPECT_EQ(t->text, kSceneWords);
  for (TextMesh* m : worldLabels) EXPECT_EQ(m->text, kSceneWords);
  // The result converts to false when the number names no text, so callers can tell that from a
  // text.
  EXPECT_FALSE(applyLocalization::TextOf(static_cast<TextType>(72)));
  EXPECT_TRUE(testing_support::LogContains("text type 72 names no text"));
  EXPECT_TRUE(testing_support::LogContains("text type -1 names no text"));
}

TEST_F(LocalizationTest, AnObjectWithoutTextIsLoggedAndLeftAlone) {
  LoadScene([&] {
    // The object has neither an interface text nor a world text, so there is nothing to write the
    // words to.
    GameObject::Create("Bare")->AddComponent<applyLocalization>()->textType = TextType::Menu_play;
  });
  EXPECT_TRUE(testing_support::LogContains("'Bare': the object has no text"));
  // The component may log its complaint but must not take the object away.
  EXPECT_NE(GameObject::Find("Bare"), nullptr);
}

// The words arrive when the label first exists, never again: a hidden label
// gets them when first shown, and what code writes afterwards stays.
TEST_F(LocalizationTest, WordsAreWrittenOnceWhenTheLabelFirstExists) {
  Text *shown = nullptr, *hidden = nullptr;
  LoadScene([&] {
    MakeCanvas();
    shown = Label(root(), static_cast<int>(TextType::Game_score));
    // Built hidden: its component is there with its type set, but the label has not been active
    // yet.
    hidden = Label(root(), static_cast<int>(TextType::Game_levelCounter), false);
  });
  EXPECT_EQ(shown->text, "Score:");
  EXPECT_EQ(hidden->text, kSceneWords) << "not yet shown";

  // No frame is run between showing the label and the next check, so the words have to be written
  // during the SetActive call itself.
  hidden->gameObject()->SetActive(true);
  EXPECT_EQ(hidden->text, "Lv.");

  // Stands for game code that adds a number to the label's words. Had the words been written again
  // on each showing, "Score: 12" would fall back to "Score:".
  shown->text = "Score: 12";
  hidden->text = "Lv.7";
  hidden->gameObject()->SetActive(false);
  hidden->gameObject()->SetActive(true);
  shown->gameObject()->SetActive(false);
  shown->gameObject()->SetActive(true);
  // Runs a few frames, so that words written late, in an update after the label is shown, would be
  // caught as well.
  Steps(3);
  EXPECT_EQ(shown->text, "Score: 12");
  EXPECT_EQ(hidden->text, "Lv.7");
}

// The help text lays out as its two paragraphs, the second starting after the break.
TEST_F(LocalizationTest, HelpTextShowsTwoParagraphs) {
  Text* help = nullptr;
  LoadScene([&] {
    MakeCanvas();
    help = Label(root(), static_cast<int>(TextType::BackgroundChange_help));
    help->horizontalOverflow = Text::HorizontalWrap::Overflow;  // one line per paragraph
  });
  const Text::Layout layout = help->ComputeLayout();
  ASSERT_EQ(layout.lines.size(), 2u);
  const std::string& s = help->text;
  // begin and end are offsets into the text, with end one past the last character. The expected
  // string stops at the full stop, so the line break belongs to neither paragraph.
  EXPECT_EQ(s.substr(layout.lines[0].begin, layout.lines[0].end - layout.lines[0].begin),
            "For the background to be displayed correctly, the image should be of the format "
            "jpg, png. And it must be seamless (the width is equal to the height, for example "
            "512x512, 256x256.).");
  EXPECT_EQ(s.substr(layout.lines[1].begin, layout.lines[1].end - layout.lines[1].begin)
                .rfind("In order to apply the background", 0),
            0u);
  // Heights grow upwards in the layout, so the lower paragraph has the smaller top.
  EXPECT_LT(layout.lines[1].top, layout.lines[0].top);
}

TEST_F(LocalizationTest, CreditsAndStorePageFollowTheSettings) {
  using game::Localization;
  // A reference, so the changes below reach the settings that the text functions read. It is used
  // again after the reset, which therefore has to restore the same object in place.
  game::Settings& s = game::Settings::current();
  // Copies, because the fields are overwritten next. They have to be the default values at this
  // point, as the last checks expect the reset to bring them back.
  const std::string defaultName = s.developerName, defaultUrl = s.storePageUrl;
  EXPECT_FALSE(defaultName.empty());
  EXPECT_FALSE(defaultUrl.empty());

  s.developerName = "Test Team";
  s.contactEmail = "mail@kraylo.example";
  s.storePageUrl = "https://kraylo.example/elsewhere";
  // No scene is loaded: the functions read the settings at each call, so a change shows in the
  // next result.
  EXPECT_EQ(Localization::Creators::description(),
            "Developer: Test Team \nEmail: mail@kraylo.example");
  EXPECT_EQ(Localization::Rate::url(), "https://kraylo.example/elsewhere");

  // Puts shared state back to how it is when the program starts, the settings among it; the name
  // and the address set above must be gone.
  SharedState::ProgramStart();
  EXPECT_EQ(Localization::Creators::description(),
            "Developer: " + defaultName + " \nEmail: " + s.contactEmail);
  EXPECT_EQ(Localization::Rate::url(), defaultUrl);
}

}  // namespace
