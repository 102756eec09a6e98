#pragma once
// The menus a player meets before play: the title with the intro video
// ("Play", "Creators", "Exit"), the credits with the link to the game's
// page ("Back"), and the mode selection ("Levels", "Generated", "Endless",
// "Back"). Each has the sound controls and the fader; every scene change
// goes through the fade.
namespace game {

void BuildTitleScene();
void BuildCreatorsScene();
void BuildModeSelectScene();

}  // namespace game
