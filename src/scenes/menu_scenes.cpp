#include "scenes/menu_scenes.h"

#include <string>

#include "base/apply_localization.h"
#include "base/localization.h"
#include "base/names.h"
#include "base/shared_values.h"
#include "content/background_material.h"
#include "levels/daily_map.h"
#include "levels/load_l.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/outline.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"
#include "scenes/controls.h"
#include "scenes/intro_video.h"
#include "scenes/level_picker.h"
#include "scenes/placements.h"
#include "scenes/play_scene.h"
#include "scenes/scene_buttons.h"
#include "scenes/sound_controls.h"
#include "shell/back_key.h"
#include "shell/background_color_picker.h"
#include "shell/screen_fader.h"
#include "shell/url.h"

namespace game {

using namespace platform;
using TextType = applyLocalization::TextType;

namespace {

// What every menu stands on: the camera over the game's background, the
// interface root laid out for 1920 x 1080, the sound controls and the fader,
// which starts covered and clears as the menu comes in.
Transform& MenuScene() {
  GameObject* camera = GameObject::Create("Main Camera");
  camera->tag = Tags::kMainCamera;
  camera->transform()->SetPosition({0.0f, 0.0f, -10.0f});
  auto* cam = camera->AddComponent<Camera>();
  cam->orthographicSize = 5.0f;
  cam->backgroundColor = BackgroundColorPicker::kDefault;
  Quad("Background", {0.0f, 0.0f, 50.0f}, {40.0f, 20.0f}, BackgroundMaterial::Shared());

  Canvas* canvas = UiFactory::CreateCanvas(Names::kCanvas);
  // Any other screen shape only adds room at the sides or above and below.
  canvas->screenMatchMode = Canvas::ScreenMatchMode::Expand;
  Transform& root = *canvas->transform();
  // No workshop here holds the game still, whatever the last play scene left
  // in its flag: the sound controls set the clock from it, and a stopped
  // clock would keep the fade from ever showing.
  MassiveShared::time = true;
  BuildSoundControls(root, Placements::kMenuSound);
  GameObject::Create("Fader")->AddComponent<ScreenFader>()->fadeState = ScreenFader::FadeState::Out;
  return root;
}

// The menus' words stand dark on the light background; a title is the
// buttons' warm colour with a dark edge.
const Color kInk(0.12f, 0.14f, 0.22f, 1.0f);
const Color kTitleColor(0.96f, 0.55f, 0.12f, 1.0f);

Text* MenuText(const std::string& name, Transform& root, const UiPlace& place, TextType type,
               int fontSize, Color color) {
  Text* text = UiFactory::CreateText(name, &root, place, "", fontSize, color);
  text->alignment = TextAnchor::MiddleCenter;
  return Localize(text, type);
}

void Title(Transform& root, TextType type, int fontSize) {
  Text* title = MenuText("Title", root, Placements::kMenuTitle, type, fontSize, kTitleColor);
  auto* edge = title->gameObject()->AddComponent<Outline>();
  edge->effectColor = kInk;
  edge->effectDistance = {4.0f, -4.0f};
}

// The way back to `scene`, in the top left corner; the back key takes it too.
void Back(Transform& root, int scene) {
  GameObject* back = LoadIcon("Back", root, Placements::kBackCorner, "icon_undo", scene);
  platform::Ref<Load_l> load(back->GetComponent<Load_l>());
  GameObject::Create("BackKey")->AddComponent<BackKey>()->back = [load] {
    if (load) load->Load();
  };
}

}  // namespace

void BuildTitleScene() {
  Transform& root = MenuScene();
  Title(root, TextType::Menu_title, 200);
  const float x = Placements::kTitleColumnX;
  LoadButton("Play", root, Placements::MenuButton(0, x), TextType::Menu_play,
             SceneIndex::kModeSelect);
  LoadButton("Creators", root, Placements::MenuButton(1, x), TextType::Menu_creators,
             SceneIndex::kCreators);
  const auto [exit, exitLabel] = MenuButton("Exit", root, Placements::MenuButton(2, x));
  Localize(exitLabel, TextType::Menu_exit);
  Bind(exit->gameObject(), *exit->gameObject()->AddComponent<Load_l>(), &Load_l::Exit);
  IntroVideo(root, Placements::kIntroVideo);
  // On the title the back key leaves the game.
  GameObject::Create("BackKey")->AddComponent<BackKey>();
}

void BuildCreatorsScene() {
  Transform& root = MenuScene();
  Title(root, TextType::Creators_title, 160);
  MenuText("Description", root, Placements::kCredits, TextType::Creators_description, 60, kInk);
  // The game's page; its address is its label.
  const auto [link, linkLabel] = MenuButton("Link", root, Placements::kCreditsLink);
  auto* url = link->gameObject()->AddComponent<Url>();
  linkLabel->text = url->url;
  linkLabel->fontSize = 44;
  Bind(link->gameObject(), *url, &Url::OpenUrl);
  Back(root, SceneIndex::kTitle);
}

void BuildModeSelectScene() {
  Transform& root = MenuScene();
  Title(root, TextType::SelectMode_title, 140);
  // The designed levels go on from the stored level.
  LoadButton("Levels", root, Placements::MenuButton(0), TextType::SelectMode_levelsMode,
             SceneIndex::kDesignedLevels);
  // Beside it, the grid that picks any level opened so far.
  LevelPickerButton(root, Placements::kLevelPicker);
  // The maps' scene builds the next map, or the day's map when "DAILY" chose it.
  DailyMap::chosen = false;
  OnClick(LoadButton("Generated", root, Placements::MenuButton(1),
                     Localization::SelectMode::generatedMode, SceneIndex::kGeneratedLevels)
              ->gameObject(),
          [] { DailyMap::chosen = false; });
  LoadButton("Endless", root, Placements::MenuButton(2), TextType::SelectMode_endlessMode,
             SceneIndex::kEndless);
  OnClick(
      LoadButton("Daily", root, Placements::MenuButton(3), "DAILY", SceneIndex::kGeneratedLevels)
          ->gameObject(),
      [] { DailyMap::chosen = true; });
  Back(root, SceneIndex::kTitle);
}

}  // namespace game
