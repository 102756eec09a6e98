/*
 * Fills a label with its catalogue words when it wakes. Awake looks for an interface text first
 * and a world text second, and hands the one it finds to the matching SetLocal. That asks Words,
 * which asks TextOf, which builds the credits text or looks the value up in Fixed. An empty result
 * travels back along the same path and leaves the label's own words in place. Nothing is cached or
 * shared, so a later change of textType shows only after another SetLocal call.
 */
#include "base/apply_localization.h"

#include "base/localization.h"
#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "platform/ui/text.h"
#include "platform/ui/text_mesh.h"

namespace game {
namespace {

using TextType = applyLocalization::TextType;
using L = Localization;

// Maps a value to its string literal, which lives as long as the program, so the pointer may be
// kept. Null means either a number outside the enum or Creators_description, and a caller has to
// tell the two apart itself. The switch has no default, so a compiler that checks enum switches
// can point out a new value without a case.
const char* Fixed(TextType type) {
  switch (type) {
    case TextType::Menu_title:
      return L::Menu::title;
    case TextType::Menu_play:
      return L::Menu::play;
    case TextType::Menu_creators:
      return L::Menu::creators;
    case TextType::Menu_exit:
      return L::Menu::exit;
    case TextType::Creators_title:
      return L::Creators::title;
    case TextType::Creators_description:
      return nullptr;  // built from the settings
    case TextType::SelectMode_title:
      return L::SelectMode::title;
    case TextType::SelectMode_levelsMode:
      return L::SelectMode::levelsMode;
    case TextType::SelectMode_endlessMode:
      return L::SelectMode::endlessMode;
    case TextType::Game_levelCounter:
      return L::Game::levelCounter;
    case TextType::Game_shopDefault:
      return L::Game::shopDefault;
    case TextType::Game_tutorialHint:
      return L::Game::tutorialHint;
    case TextType::Game_finish:
      return L::Game::finish;
    case TextType::Game_over:
      return L::Game::gameOver;
    case TextType::Game_score:
      return L::Game::score;
    case TextType::Game_coins:
      return L::Game::coins;
    case TextType::Game_menu:
      return L::Game::menu;
    case TextType::Game_Error:
      return L::Game::error;
    case TextType::RateGame:
      return L::Game::ratePlease;
    case TextType::ThankYou:
      return L::Game::thank;
    case TextType::Loading:
      return L::Game::loading;
    case TextType::BackgroundChange_buyButton:
      return L::BackgroundChange::buyButton;
    case TextType::BackgroundChange_background:
      return L::BackgroundChange::background;
    case TextType::BackgroundChange_backgroundCustom:
      return L::BackgroundChange::backgroundCustom;
    case TextType::BackgroundChange_backgroundColor:
      return L::BackgroundChange::backgroundColor;
    case TextType::BackgroundChange_defaultColor:
      return L::BackgroundChange::defaultColor;
    case TextType::BackgroundChange_placeHolder:
      return L::BackgroundChange::placeHolder;
    case TextType::BackgroundChange_submitButton:
      return L::BackgroundChange::submitButton;
    case TextType::BackgroundChange_explanation:
      return L::BackgroundChange::explanation;
    case TextType::BackgroundChange_help:
      return L::BackgroundChange::help;
    case TextType::BackgroundChange_ok:
      return L::BackgroundChange::ok;
    case TextType::BackgroundChange_error:
      return L::BackgroundChange::error;
    case TextType::BackgroundChange_errorText:
      return L::BackgroundChange::errorText;
    case TextType::BackgroundChange_errorText2:
      return L::BackgroundChange::errorText2;
    case TextType::Pause_resume:
      return L::Pause::resume;
    case TextType::Pause_restart:
      return L::Pause::restart;
    case TextType::Pause_exit:
      return L::Pause::exit;
    case TextType::Gas:
      return L::Game::gas;
    case TextType::Drag:
      return L::Game::drag;
    case TextType::Tutorial_changeColor:
      return L::Tutorial::changeColor;
    case TextType::Tutorial_changeWidth:
      return L::Tutorial::changeWidth;
    case TextType::Tutorial_changeWheels:
      return L::Tutorial::changeWheels;
    case TextType::Tutorial_changeBackgroundColor:
      return L::Tutorial::changeBackgroundColor;
    case TextType::Tutorial_clearCanvas:
      return L::Tutorial::clearCanvas;
    // The enum and catalogue names differ here and in several other cases, so follow the mapping
    // and not the name: Tutorial_finish gives drawToFinish, while Game_finish gives the separate
    // word "FINISH".
    case TextType::Tutorial_finish:
      return L::Tutorial::drawToFinish;
    case TextType::Tutorial_zoom:
      return L::Tutorial::zoom;
    case TextType::Tutorial_obstacles:
      return L::Tutorial::drawToObstacles;
    case TextType::Menu_background:
      return L::Menu::background;
    case TextType::Menu_colors:
      return L::Menu::colors;
    case TextType::Menu_linewidth:
      return L::Menu::line_width;
    case TextType::Menu_wheels:
      return L::Menu::wheels;
    case TextType::Menu_clearall:
      return L::Menu::clear_all;
    case TextType::Menu_erase:
      return L::Menu::erase;
    case TextType::Menu_cancel:
      return L::Menu::cancel;
    case TextType::Menu_garage:
      return L::Menu::garage;
    case TextType::Menu_save:
      return L::Menu::save;
    case TextType::Menu_reward:
      return L::Menu::rewards;
    case TextType::Menu_missions:
      return L::Menu::missions;
    case TextType::Notification_missionpassed:
      return L::Notification::mission_passed;
    case TextType::MissionListItem_missionpassed:
      return L::Missions::passed;
    case TextType::Free_coins:
      return L::Missions::free_coins;
    case TextType::Watch_ad:
      return L::Missions::watch_ad;
    // The words sit in the Menu group, but the value comes after kLastWorldText in the enum, so
    // only an interface text can take them.
    case TextType::Close:
      return L::Menu::close;
    case TextType::Missions_header:
      return L::Missions::missions;
    case TextType::Save_placeholder:
      return L::Save::placeHolder;
    case TextType::Save_Name:
      return L::Save::Name;
    case TextType::Garage_empty:
      return L::Save::garageTutorialempty;
    case TextType::Garage_tutorial:
      return L::Save::garageTutorialdesc;
    case TextType::Reward_claim:
      return L::Reward::claim;
    // Two headers are easy to mix up: this one reads "DAILY REWARD", while Reward_Got_header takes
    // the member called reward_header and reads "Reward".
    case TextType::Reward_header:
      return L::Reward::daily_reward;
    case TextType::Reward_Got_header:
      return L::Reward::reward_header;
    case TextType::Error_header:
      return L::Game::errorHeader;
  }
  // Reached when textType holds a number with no enumerator, which an enum with a fixed underlying
  // type may legally do.
  return nullptr;
}

// Names the component and its object's path for the log lines, so the label can be found in the
// scene. It needs a live game object, since the path is read without a null test.
std::string Describe(const applyLocalization& self) {
  return "applyLocalization on '" + self.gameObject()->path() + "'";
}

}  // namespace

std::optional<std::string> applyLocalization::TextOf(TextType type) {
  // This must come before the Fixed lookup: Fixed gives null for the credits, and without this
  // line they would be reported as a value that names no text.
  if (type == TextType::Creators_description) return Localization::Creators::description();
  // Only null counts as missing, so an empty catalogue string would still be returned and would
  // blank the label.
  if (const char* text = Fixed(type)) return std::string(text);
  return std::nullopt;
}

// Picks one label kind per object. If the object carries both, the interface text is filled and
// the world text is left alone.
void applyLocalization::Awake() {
  if (auto* text = gameObject()->GetComponent<platform::Text>()) {
    SetLocal(text);
  } else if (auto* mesh = gameObject()->GetComponent<platform::TextMesh>()) {
    SetLocal(mesh);
  } else {
    // A missing label is logged and nothing more, so the rest of the scene carries on.
    platform::Debug::LogWarning(Describe(*this) +
                                ": the object has no text to fill in; nothing is set");
  }
}

// Both SetLocal overloads get their words here, so the log line for an unknown number is written
// in one place. The number is logged because such a value has no name to print.
std::optional<std::string> applyLocalization::Words() const {
  std::optional<std::string> words = TextOf(textType);
  if (!words)
    platform::Debug::LogWarning(Describe(*this) + ": text type " +
                                std::to_string(static_cast<std::int32_t>(textType)) +
                                " names no text; the label keeps its own");
  return words;
}

void applyLocalization::SetLocal(platform::Text* text) {
  if (!text) return;
  // The assignment happens only when there are words, so an unknown number never blanks the label.
  // The words are a local copy and can be moved out.
  if (std::optional<std::string> words = Words()) text->text = std::move(*words);
}

void applyLocalization::SetLocal(platform::TextMesh* mesh) {
  if (!mesh) return;
  // Compares positions in the enum, so the order of the enumerators matters: Menu_missions is 57
  // and passes, Notification_missionpassed is 58 and returns. The test runs before Words, so a
  // number such as 99 leaves a world text without a log line, while -1 passes and is logged.
  if (static_cast<std::int32_t>(textType) > static_cast<std::int32_t>(kLastWorldText)) return;
  if (std::optional<std::string> words = Words()) mesh->text = std::move(*words);
}

}  // namespace game
