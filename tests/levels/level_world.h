#pragma once
// A World with what a designed level scene hands the level manager: the car
// root, the car keeper, the ink gauge with its UIManager, the finish panel
// with its stars and coin labels, the video buttons, and three level
// templates, each with its start point.
#include <gtest/gtest.h>

#include "base/stored_preferences.h"
#include "common/world.h"
#include "economy/coin_manager.h"
#include "garage/save.h"
#include "levels/level_manager.h"
#include "levels/ui_manager.h"
#include "platform/core/game_object.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"
#include "stroke/length_of_line.h"

namespace testing_support {

class LevelWorld : public World {
 protected:
  static constexpr int kLevels = 3;

  // Builds the scene; `before` sees the manager before it is created.
  void MakeLevelScene(std::function<void(game::Level_manager&)> before = nullptr) {
    car = platform::GameObject::Create("Car");
    car->tag = "Car";
    car->AddComponent<platform::Rigidbody2D>();
    auto* saver = platform::GameObject::Create("Save_manager")->AddComponent<game::Save>();
    saver->loadAll = false;

    platform::Canvas* canvas = platform::UiFactory::CreateCanvas("Canvas");
    platform::Transform* ui = canvas->transform();
    gauge = platform::UiFactory::CreateImage("Gauge", ui, {});
    gauge->type = platform::Image::Type::Filled;
    uiManager = gauge->gameObject()->AddComponent<game::UIManager>();
    uiManager->starsController = gauge;

    platform::GameObject* host = platform::GameObject::Create("Level_manager");
    host->SetActive(false);
    lm = host->AddComponent<game::Level_manager>();
    lm->saver = saver;
    lm->fillLine = gauge;
    lm->levelNumber = platform::UiFactory::CreateText("LevelNumber", ui, {}, "");
    lm->finishPanel = platform::UiFactory::CreateObject("FinishPanel", ui, {});
    lm->finishPanel->SetActive(false);
    for (std::size_t i = 0; i < 3; ++i) {
      lm->uiFinishStars[i] = platform::UiFactory::CreateImage("Star", ui, {})->gameObject();
      lm->uiFinishCoinText[i] =
          platform::UiFactory::CreateText("Coins", ui, {}, "+15")->gameObject();
    }
    lm->getThreeStars = platform::UiFactory::CreateButton("ThreeStars", ui, {}, "");
    lm->skipButton = platform::UiFactory::CreateButton("Skip", ui, {}, "");
    lm->hintButton = platform::UiFactory::CreateButton("Hint", ui, {}, "");
    lm->garageButton = platform::UiFactory::CreateButton("Garage", ui, {}, "");
    lm->startButton = platform::UiFactory::CreateButton("Start", ui, {}, "");
    lm->theEnd = platform::UiFactory::CreateObject("TheEnd", ui, {});
    lm->theEnd->SetActive(false);
    lm->reloadTrigger = platform::GameObject::Create("Restart zones");
    for (int n = 0; n < kLevels; ++n) {
      lm->levels.push_back(Level(n));
      lm->hintLevels.push_back(Hint(n));
    }
    lm->levelLineLengths = {1000, 800, 600};
    if (before) before(*lm);
    host->SetActive(true);
    Step();
  }

  // Level n: its root tagged "level", its start point at (10 n, 2).
  static platform::Template Level(int n) {
    return {"Level" + std::to_string(n), [n](platform::GameObject& go) {
              go.tag = "level";
              platform::GameObject* start =
                  platform::GameObject::Create("StartPositon", go.transform());
              start->transform()->SetLocalPosition({10.0f * static_cast<float>(n), 2.0f, 0.0f});
            }};
  }
  static platform::Template Hint(int n) {
    return {"Hint" + std::to_string(n), [](platform::GameObject& go) { go.tag = "level"; }};
  }

  // Ink used on the gauge, seen by it in the next frame.
  void UseInk(float used) {
    game::LengthOfLine::length = used;
    Step();
  }
  // A finish with that much ink used, and the coins it paid.
  int FinishUsing(float used) {
    UseInk(used);
    const int before = game::Coin_manager::coins;
    lm->Finish();
    return game::Coin_manager::coins - before;
  }
  int StarsShown() const {
    int n = 0;
    for (const auto& s : lm->uiFinishStars) n += s->activeSelf() ? 1 : 0;
    return n;
  }
  static int Stored(int level) {
    return game::StoredPreferences::GetInt(game::StoredPreferences::LevelStarsKey(level));
  }

  platform::GameObject* car = nullptr;
  platform::Image* gauge = nullptr;
  game::UIManager* uiManager = nullptr;
  game::Level_manager* lm = nullptr;
};

}  // namespace testing_support
