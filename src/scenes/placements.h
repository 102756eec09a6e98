#pragma once
// Where the play scenes' controls stand, for the canvas laid out at
// 1920 x 1080. A place several controls or scenes share is named here once,
// so moving the tool bar, the corner buttons or a window's cross moves every
// control that stands there.
#include "platform/math/vector.h"
#include "platform/ui/ui_factory.h"

namespace game::Placements {

// Filling its parent whole: the shade behind a window, a list's content.
constexpr platform::UiPlace kStretch{.anchor = {0, 0}, .size = {0, 0}, .anchorMax = {1, 1}};

// The tool bar runs along the top left: the undo first, then the tools,
// 100 square and 110 apart.
constexpr float kToolSize = 100.0f;
constexpr float kToolPitch = 110.0f;
constexpr float kFirstToolX = 60.0f;

constexpr platform::UiPlace ToolSlot(int slot) {
  return {.anchor = {0, 0.5f},
          .position = {kFirstToolX + kToolPitch * static_cast<float>(slot), 0},
          .size = {kToolSize, kToolSize}};
}
// The bar is as wide as its slots, with half a pitch after the last.
constexpr float ToolBarWidth(int slots) {
  return kFirstToolX + kToolPitch * (static_cast<float>(slots) - 0.5f);
}
// The bar itself, in the top left corner.
constexpr platform::UiPlace kToolBar{
    .anchor = {0, 1}, .position = {40, -40}, .size = {560, 120}, .pivot = {0, 1}};

// The round buttons along the top right, right to left from beside the
// zoom: restart, pause, the look while the car runs, and the sound on or off
// (building and driving alike, clear of the tool bar and the score).
constexpr float kCornerSize = 120.0f;
constexpr float kCornerY = -100.0f;
constexpr platform::UiPlace CornerButton(int slot) {
  return {.anchor = {1, 1},
          .position = {-260.0f - 140.0f * static_cast<float>(slot), kCornerY},
          .size = {kCornerSize, kCornerSize}};
}
// The house (home) stands where the look stands while the car runs: the one
// shows while building, the other while driving.
enum CornerSlot {
  kRestartSlot = 0,
  kPauseSlot = 1,
  kDrivingLookSlot = 2,
  kHomeSlot = 2,
  kSoundSlot = 3
};
// The back arrow while the car runs, where the tool bar was.
constexpr platform::UiPlace kBackCorner{
    .anchor = {0, 1}, .position = {100, kCornerY}, .size = {kCornerSize, kCornerSize}};

// The bottom corners: the launch and the shop while building, gas and brake
// while the car runs.
constexpr platform::UiPlace kLaunch{.anchor = {1, 0}, .position = {-140, 140}, .size = {200, 200}};
constexpr platform::UiPlace kShop{.anchor = {0, 0}, .position = {110, 110}, .size = {140, 140}};
constexpr platform::UiPlace Pedal(bool right) {
  return {.anchor = {right ? 1.0f : 0.0f, 0},
          .position = {right ? -160.0f : 160.0f, 160},
          .size = {220, 220}};
}

// The panning pad, in the bottom left corner over the shop and the brake,
// under the window buttons, and left of where a car is drawn. It is laid
// out from its bottom left corner, which the pad counts its directions from.
constexpr platform::UiPlace kJoystick{
    .anchor = {0, 0}, .position = {30, 255}, .size = {180, 180}, .pivot = {0, 0}};

// The picture buttons of the building interface: the windows' buttons in a
// column under the tool bar, the video buttons in a row left of the launch.
constexpr float kPictureButtonSize = 100.0f;
constexpr platform::UiPlace WindowButton(int slot) {
  return {.anchor = {0, 1},
          .position = {100, -250.0f - 150.0f * static_cast<float>(slot)},
          .size = {kPictureButtonSize, kPictureButtonSize}};
}
constexpr platform::UiPlace VideoButton(int slot) {
  return {.anchor = {1, 0},
          .position = {-330.0f - 140.0f * static_cast<float>(slot), 110},
          .size = {kPictureButtonSize, kPictureButtonSize}};
}

// The level row at the top middle, under the tool bar: the level label
// ends left of the gauge; the arrow to the finish stands on the row where
// there is no gauge, under it where there is.
constexpr float kLevelRowY = -185.0f;
constexpr platform::UiPlace kLevelLabel{
    .anchor = {0.5f, 1}, .position = {-290, kLevelRowY}, .size = {200, 60}, .pivot = {1, 0.5f}};
constexpr platform::UiPlace kGauge{
    .anchor = {0.5f, 1}, .position = {0, kLevelRowY}, .size = {520, 36}};
constexpr platform::UiPlace kArrowOnRow{
    .anchor = {0.5f, 1}, .position = {0, kLevelRowY}, .size = {90, 90}};
constexpr platform::UiPlace kArrowUnderGauge{
    .anchor = {0.5f, 1}, .position = {0, kLevelRowY - 150.0f}, .size = {90, 90}};

// A window's panel sits in the middle of the screen; its title runs along
// its top and its cross stands in its top right corner.
constexpr platform::Vector2 WindowTitle(platform::Vector2 panel) {
  return {0, panel.y * 0.5f - 60};
}
constexpr platform::UiPlace WindowClose(platform::Vector2 panel, float inset = 70.0f,
                                        float size = 100.0f) {
  return {.position = {panel.x * 0.5f - inset, panel.y * 0.5f - inset}, .size = {size, size}};
}

// The finish panel of the designed levels: its title (and the end notice
// over it), the stars in a row, and retry and next in its bottom corners.
constexpr platform::Vector2 kFinishTitle{0, 210};
constexpr float kFinishStarPitch = 220.0f;
constexpr platform::UiPlace FinishCorner(bool right) {
  return {.position = {right ? 240.0f : -240.0f, -190}, .size = {130, 130}};
}

// The popups share one place at the top, under the level's gauge: a passed
// mission's, and the wider reminder's, whose texts are longer.
constexpr platform::Vector2 kPopupAt{0, -330};
constexpr platform::UiPlace kPopup{.anchor = {0.5f, 1}, .position = kPopupAt, .size = {760, 200}};
constexpr platform::UiPlace kReminderPopup{
    .anchor = {0.5f, 1}, .position = kPopupAt, .size = {1040, 200}};
// The menus: the title along the top, the buttons in a column under it
// (beside the intro video on the title screen), 170 apart.
constexpr platform::UiPlace kMenuTitle{.position = {0, 330}, .size = {1500, 230}};
constexpr platform::Vector2 kMenuButtonSize{560, 140};
constexpr platform::UiPlace MenuButton(int row, float x = 0.0f) {
  return {.position = {x, 110.0f - 170.0f * static_cast<float>(row)}, .size = kMenuButtonSize};
}
// The menus' sound buttons, in the top right corner, clear of the title.
constexpr platform::UiPlace kMenuSound{
    .anchor = {1, 1}, .position = {-100, kCornerY}, .size = {kCornerSize, kCornerSize}};
// The title screen: its buttons left of the middle, the video right of it.
constexpr float kTitleColumnX = -420.0f;
constexpr platform::UiPlace kIntroVideo{.position = {420, -60}, .size = {720, 405}};
// The mode selection keeps the square right of "LEVELS" for the button that
// picks the level.
constexpr platform::UiPlace kLevelPicker{.position = {kMenuButtonSize.x * 0.5f + 100, 110},
                                         .size = {140, 140}};
// The credits: the text in the middle, the link under it.
constexpr platform::UiPlace kCredits{.position = {0, 60}, .size = {1500, 260}};
constexpr platform::UiPlace kCreditsLink{.position = {0, -200}, .size = {900, 120}};

}  // namespace game::Placements
