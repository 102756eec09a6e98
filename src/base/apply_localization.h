#pragma once
// Gives a scene label its words from the text catalogue. The label names its
// text by textType; the words are written once, when the label comes into
// existence (for a label that starts hidden, when it is first shown). Code
// that later writes its own text into the label (a counter, a score) keeps it.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/behaviour.h"

namespace platform {
class Text;
class TextMesh;
}  // namespace platform

namespace game {

class applyLocalization : public platform::Behaviour {
 public:
  enum class TextType : std::int32_t {
    Menu_title,
    Menu_play,
    Menu_creators,
    Menu_exit,
    Creators_title,
    Creators_description,
    SelectMode_title,
    SelectMode_levelsMode,
    SelectMode_endlessMode,
    Game_levelCounter,
    Game_shopDefault,
    Game_tutorialHint,
    Game_finish,
    Game_over,
    Game_score,
    Game_coins,
    Game_menu,
    Game_Error,
    RateGame,
    ThankYou,
    Loading,
    BackgroundChange_buyButton,
    BackgroundChange_background,
    BackgroundChange_backgroundCustom,
    BackgroundChange_backgroundColor,
    BackgroundChange_defaultColor,
    BackgroundChange_placeHolder,
    BackgroundChange_submitButton,
    BackgroundChange_explanation,
    BackgroundChange_help,
    BackgroundChange_ok,
    BackgroundChange_error,
    BackgroundChange_errorText,
    BackgroundChange_errorText2,
    Pause_resume,
    Pause_restart,
    Pause_exit,
    Gas,
    Drag,
    Tutorial_changeColor,
    Tutorial_changeWidth,
    Tutorial_changeWheels,
    Tutorial_changeBackgroundColor,
    Tutorial_clearCanvas,
    Tutorial_finish,
    Tutorial_zoom,
    Tutorial_obstacles,
    Menu_background,
    Menu_colors,
    Menu_linewidth,
    Menu_wheels,
    Menu_clearall,
    Menu_erase,
    Menu_cancel,
    Menu_garage,
    Menu_save,
    Menu_reward,
    Menu_missions,
    Notification_missionpassed,
    MissionListItem_missionpassed,
    Free_coins,
    Watch_ad,
    Close,
    Missions_header,
    Save_placeholder,
    Save_Name,
    Garage_empty,
    Garage_tutorial,
    Reward_claim,
    Reward_header,
    Reward_Got_header,
    Error_header,
  };
  // A text in the world takes the words of values up to this one; the later
  // ones (missions, garage, rewards) belong to interface labels and leave a
  // world text as the scene made it.
  static constexpr TextType kLastWorldText = TextType::Menu_missions;

  /// Which catalogue text the label gets; set by the scene.
  TextType textType = TextType::Menu_title;

  // Writes the text of textType into the interface text (every value) or the
  // world text (up to kLastWorldText; later values leave it as it is).
  void SetLocal(platform::Text* text);
  void SetLocal(platform::TextMesh* mesh);

  // The catalogue text of a value, or none for a number that names no text.
  static std::optional<std::string> TextOf(TextType type);

  void Awake() override;

 private:
  // The words of textType; none, with a log line, for a number that names no text.
  std::optional<std::string> Words() const;
};

}  // namespace game
