#pragma once
// Every fixed English text of the game, one group per screen. Scene labels
// reach these through applyLocalization; code that builds a text at run time
// (error windows, the level counter, the best score, mission names) takes its
// words from here too. The credits text and the store page come from the
// settings, so they are built when asked for.
#include <string>

namespace game {

struct Localization {
  struct Menu {
    // The credits screen has its own copy of this title in Creators::title, so a new name has to
    // be written in both.
    static constexpr const char* title = "KRAYLO";
    static constexpr const char* play = "PLAY";
    static constexpr const char* creators = "CREATORS";
    static constexpr const char* exit = "EXIT";
    static constexpr const char* background = "background";
    static constexpr const char* colors = "colors";
    static constexpr const char* line_width = "line width";
    static constexpr const char* wheels = "wheels";
    static constexpr const char* clear_all = "clear all";
    static constexpr const char* erase = "erase";
    static constexpr const char* cancel = "cancel";
    static constexpr const char* garage = "garage";
    static constexpr const char* save = "save";
    static constexpr const char* rewards = "rewards";
    static constexpr const char* missions = "missions";
    // Has its own TextType, Close, placed well after the other menu values in the enum.
    static constexpr const char* close = "Close";
  };

  struct Creators {
    static constexpr const char* title = "KRAYLO";
    // "Developer: <name> ", a line break, then "Email: <address>".
    static std::string description();
  };

  struct SelectMode {
    static constexpr const char* title = "SELECT   MODE";
    static constexpr const char* levelsMode = "LEVELS";
    static constexpr const char* endlessMode = "ENDLESS";
    /// The generated maps' button.
    static constexpr const char* generatedMode = "MAPS";
  };

  struct Game {
    // Ends without a space, as do the score and coins words, so code that appends a number
    // directly gets "Lv.7"; a gap has to be added by that code.
    static constexpr const char* levelCounter = "Lv.";
    static constexpr const char* shopDefault = "DEFAULT";
    static constexpr const char* tutorialHint = "This is the point that leads to the finish!";
    static constexpr const char* finish = "FINISH";
    static constexpr const char* gameOver = "GAME OVER";
    static constexpr const char* score = "Score:";
    // No TextType value leads here, so a scene label cannot ask for it; code must read it by name.
    // The same holds for errorWithoutWheel.
    static constexpr const char* bestScore = "Best:";
    static constexpr const char* coins = "Coins:";
    static constexpr const char* menu = "MENU";
    static constexpr const char* error = "You don't draw car!";
    static constexpr const char* errorWithoutWheel = "Use at least one wheel!";
    // The same word as BackgroundChange::error, but reached through Error_header instead of
    // BackgroundChange_error.
    static constexpr const char* errorHeader = "Error";
    static constexpr const char* ratePlease = "Please, rate the game";
    static constexpr const char* thank = "Thank you!";
    static constexpr const char* loading = "LOADING...";
    static constexpr const char* gas = "GAS";
    static constexpr const char* drag = "DRAG";
  };

  struct BackgroundChange {
    static constexpr const char* buyButton = "buy";
    static constexpr const char* background = "Background";
    static constexpr const char* backgroundCustom = "Custom";
    static constexpr const char* backgroundColor = "Background Color";
    static constexpr const char* defaultColor = "Default Color";
    static constexpr const char* placeHolder = "Enter image url...";
    static constexpr const char* submitButton = "submit";
    static constexpr const char* explanation = "Explanation";
    // The pieces are adjacent literals that join into one string with nothing between them, so the
    // space at the end of a piece is needed: without it "jpg, " and "png." would run together. The
    // only line break is the \n.
    static constexpr const char* help =
        "For the background to be displayed correctly, the image should be of the format jpg, "
        "png. And it must be seamless (the width is equal to the height, for example 512x512, "
        "256x256.).\nIn order to apply the background, you need to find a picture on the "
        "Internet, copy and paste the link into the text field and click the submit.";
    static constexpr const char* ok = "OK";
    static constexpr const char* error = "Error";
    // Joined in the same way; the space after "width" keeps it apart from "and" in the next piece.
    static constexpr const char* errorText =
        "Url is not correct or the image is not seamless.\nThe image should be the same width "
        "and height, for example 512x512, 256x256.";
    static constexpr const char* errorText2 = "You do not have an Internet connection.";
  };

  struct Pause {
    static constexpr const char* resume = "RESUME";
    static constexpr const char* restart = "RESTART";
    static constexpr const char* exit = "EXIT";
  };

  struct Tutorial {
    static constexpr const char* changeColor = "Change line color";
    static constexpr const char* changeWidth = "Change line width";
    static constexpr const char* changeWheels = "Change the wheels of the car";
    static constexpr const char* changeBackgroundColor = "Change Background Color";
    static constexpr const char* clearCanvas = "Clear canvas";
    // The arrow is plain characters in the text, so it keeps pointing right wherever the label is
    // placed; the one in zoom points left.
    static constexpr const char* drawToFinish = "You need to draw a road to the finish ->";
    static constexpr const char* zoom = "<- Zoom the map";
    static constexpr const char* drawToObstacles = "Draw the road to avoid obstacles";
  };

  struct Notification {
    // The notification's full phrase; an item in the mission list uses the shorter
    // Missions::passed.
    static constexpr const char* mission_passed = "Mission passed";
  };

  struct Missions {
    // The header in capitals, for Missions_header; the menu's lower-case word is Menu::missions.
    static constexpr const char* missions = "MISSIONS";
    static constexpr const char* passed = "passed";
    static constexpr const char* free_coins = "FREE COINS";
    static constexpr const char* watch_ad = "watch ad";
    // The names of missions 0 to 9.
    static constexpr const char* one = "DRAW A FIRST CAR";
    // Member names count from one and mission numbers from zero, so this is mission 1 and ten is
    // mission 9.
    static constexpr const char* two = "FIRST WHEELS";
    // The 3 is only wording, as are the numbers in the names below: nothing here ties them to the
    // count that passes a mission, so the two have to be kept in step by hand.
    static constexpr const char* thee = "PASS 3 LEVELS";
    static constexpr const char* four = "PLAY 10 TIMES";
    static constexpr const char* five = "PASS 10 LEVELS";
    static constexpr const char* six = "GET 10 WHEELS";
    static constexpr const char* seven = "PLAY 25 TIMES";
    static constexpr const char* eight = "PASS 30 LEVELS";
    static constexpr const char* nine = "PASS 50 LEVELS";
    static constexpr const char* ten = "PASS 100 LEVELS";
  };

  struct Save {
    static constexpr const char* placeHolder = "Enter name..";
    static constexpr const char* Name = "Name:";
    // Despite sharing a prefix, this and the next text have separate values, Garage_empty and
    // Garage_tutorial.
    static constexpr const char* garageTutorialempty = "empty";
    static constexpr const char* garageTutorialdesc = "touch save to add car";
  };

  // A car shared as a code, and one pasted from it.
  struct CarCode {
    static constexpr const char* share = "Share";
    static constexpr const char* paste = "Paste";
    static constexpr const char* copied = "Code copied!";
    static constexpr const char* added = "Car added!";
    static constexpr const char* notACode = "Not a car code";
    static constexpr const char* cannotShare = "This car cannot be shared";
    static constexpr const char* notAdded = "The car could not be added";
  };

  struct Reward {
    static constexpr const char* claim = "Claim";
    static constexpr const char* daily_reward = "DAILY REWARD";
    static constexpr const char* reward_header = "Reward";
    // What a claimed day gave: {0} the amount and {1} the unit, or {0} the
    // unit alone for a reward without an amount.
    static constexpr const char* got = "You got {0} {1}!";
    // {0} changes meaning between the two templates. With 100 and "coins", got reads "You got 100
    // coins!"; here {0} is the unit, so passing the amount first would show the number and lose
    // the unit.
    static constexpr const char* gotUnit = "You got {0}!";
  };

  struct Rate {
    // The game's page in the application store, opened after a good rating.
    static std::string url();
  };

  // Our own labels, which the screens above do not name.
  struct Workshop {
    static constexpr const char* applyColour = "Apply";
    static constexpr const char* saveWindow = "Save car";
    static constexpr const char* garageWindow = "Garage";
    static constexpr const char* widthThin = "Thin";
    static constexpr const char* widthMedium = "Medium";
    static constexpr const char* widthThick = "Thick";
    static constexpr const char* closeMark = "X";
    static constexpr const char* hint = "Hint";
    static constexpr const char* allLevelsDone = "You have passed every level!";
    // The first hint, in the order a car is built.
    static constexpr const char* drawBodyFirst = "1. Draw the car's body here";
    static constexpr const char* dragWheelOn = "2. DRAG a wheel onto it";
    static constexpr const char* endlessRoads = "Draw the road ahead while the car runs!";
    // The keyboard, listed once on the first run.
    static constexpr const char* keysTitle = "Keys";
    static constexpr const char* keysList =
        "Right or D: gas\nLeft or A: brake\nSpace: launch\nZ: undo\nR: restart\n"
        "P: pause\nEsc: back\nF11: fullscreen";
  };
};

}  // namespace game
