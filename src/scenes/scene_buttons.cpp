/*
 * Makes the buttons that change scenes. Each one pairs a control with a Load_l that holds the
 * target scene and, where given, a loading sign; a click calls its Load. Menu buttons and icons
 * carry the loader themselves, while the pause menu's exits put theirs on a separate keeper,
 * because their click hides the menu they stand in.
 */
#include "scenes/scene_buttons.h"

#include <utility>

#include "base/game_clock.h"
#include "base/names.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "scenes/controls.h"
#include "scenes/placements.h"

namespace game {

using namespace platform;

namespace {

constexpr int kButtonFont = 64;

// `loading` may be null, for a button that has no sign to show.
Load_l* Loader(GameObject& control, int scene, GameObject* loading) {
  auto* load = control.AddComponent<Load_l>();
  load->lev = scene;
  load->level = loading;
  return load;
}

}  // namespace

UiFactory::LabelledButton MenuButton(const std::string& name, Transform& parent,
                                     const UiPlace& place) {
  UiFactory::LabelledButton made =
      UiFactory::CreateLabelledButton(name, &parent, place, "", kMenuButtonColor);
  made.label->fontSize = kButtonFont;
  return made;
}

namespace {

// A menu button that loads `scene`, and its label.
std::pair<Load_l*, Text*> Loading(const std::string& name, Transform& parent, const UiPlace& place,
                                  int scene) {
  const auto [button, label] = MenuButton(name, parent, place);
  // The loader lives on the button itself, so the button's object has to stay while the load is
  // under way.
  Load_l* load = Loader(*button->gameObject(), scene, nullptr);
  Bind(button->gameObject(), *load, &Load_l::Load);
  return {load, label};
}

}  // namespace

Load_l* LoadButton(const std::string& name, Transform& parent, const UiPlace& place,
                   const std::string& text, int scene) {
  // The text is set as given and does not go through Localize, unlike in the overload that takes a
  // type.
  const auto [load, label] = Loading(name, parent, place, scene);
  label->text = text;
  return load;
}

Load_l* LoadButton(const std::string& name, Transform& parent, const UiPlace& place,
                   applyLocalization::TextType type, int scene) {
  const auto [load, label] = Loading(name, parent, place, scene);
  Localize(label, type);
  return load;
}

void PauseExits(Transform& menu, GameObject& keeper, GameObject& loading) {
  // Built while the scene is being made: the scene to restart is this one.
  const int here = SceneManager::GetActiveScene().buildIndex();
  // `exit` captures by reference, which is fine as it is only called inside this function. The
  // click handler it installs lives on after the return, so that one holds its own copies.
  auto exit = [&](const std::string& name, const UiPlace& place, applyLocalization::TextType text,
                  int scene) {
    const auto [button, label] =
        UiFactory::CreateLabelledButton(name, &menu, place, "", kMenuButtonColor);
    Localize(label, text);
    GameObject* control = button->gameObject();
    // Each exit adds a loader of its own to the keeper, which ends up with two: one for this
    // scene, one for the mode selection.
    Load_l* load = Loader(keeper, scene, &loading);
    // The menu and the sign are held as Refs and tested at the press, so an object that has gone
    // by then is skipped and the load still starts.
    OnClick(control, [menu = Ref<GameObject>(menu.gameObject()), sign = Ref<GameObject>(&loading),
                      load = Call(*load, &Load_l::Load)] {
      // The menu goes first so that it does not cover the sign. Whether the game is stopped is
      // asked at the press, not when the button is built.
      if (menu) menu->SetActive(false);
      // No fade shows over a stopped game: the sign says the press was heard.
      if (sign && GameClock::Stopped()) sign->SetActive(true);
      load();
    });
  };
  exit("Restart", {.position = {0, 0}, .size = {300, 100}},
       applyLocalization::TextType::Pause_restart, here);
  exit("Exit", {.position = {0, -120}, .size = {300, 100}}, applyLocalization::TextType::Pause_exit,
       SceneIndex::kModeSelect);
}

GameObject* LoadIcon(const std::string& name, Transform& parent, const UiPlace& place,
                     const std::string& icon, int scene, GameObject* loading) {
  GameObject* control = Icon(name, &parent, place, icon);
  // Here the icon is both the button and the loader's owner, and the sign is passed on to the
  // loader rather than shown by the click.
  Bind(control, *Loader(*control, scene, loading), &Load_l::Load);
  return control;
}

GameObject* HomeButton(Transform& parent, GameObject& loading) {
  return LoadIcon("Home", parent, Placements::CornerButton(Placements::kHomeSlot), "icon_home",
                  SceneIndex::kModeSelect, &loading);
}

}  // namespace game
