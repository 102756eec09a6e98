/*
 * Creates the level's `Ghost`, wires it to the manager and the play scene's parts, then adds an
 * icon button whose press toggles it and whose opacity follows `Shown()`.
 */
#include "scenes/ghost_controls.h"

#include "platform/core/game_object.h"
#include "platform/core/scene_check.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"
#include "scenes/controls.h"
#include "scenes/placements.h"

namespace game {

using namespace platform;

namespace {

// Left of the sound button, along the same row.
constexpr int kGhostSlot = Placements::kSoundSlot + 1;
const Color kOn(1.0f, 1.0f, 1.0f, 1.0f);
const Color kOff(1.0f, 1.0f, 1.0f, 0.35f);

}  // namespace

Ghost* GhostControls(const PlayScene& play, Level_manager& manager) {
  auto* ghost = GameObject::Create("Ghost_driver")->AddComponent<Ghost>();
  ghost->manager = &manager;
  ghost->mas = play.mas;
  ghost->save = play.save;
  KRAYLO_EXPECT(play.canvas, "designed levels: no interface for the ghost's button");
  // With no canvas the ghost still comes back wired, only without a button or an `onShown`
  // callback.
  if (!play.canvas) return ghost;
  GameObject* button =
      Icon("Ghost", play.canvas, Placements::CornerButton(kGhostSlot), "icon_ghost");
  Image* face = button->GetComponent<Image>();
  // Both callbacks run after this function has returned, so they hold Refs and test them before
  // each use.
  Ref<Image> faceRef(face);
  Ref<Ghost> ghostRef(ghost);
  // The button shows faint while the ghost is hidden.
  const auto paint = [faceRef, ghostRef] {
    if (faceRef && ghostRef) faceRef->color = ghostRef->Shown() ? kOn : kOff;
  };
  OnClick(button, [ghostRef] {
    if (ghostRef) ghostRef->Toggle();
  });
  // The click handler only toggles; repainting is left to this callback.
  ghost->onShown = paint;
  return ghost;
}

}  // namespace game
