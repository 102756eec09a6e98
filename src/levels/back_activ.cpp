/*
 * Takes a picture address from the player, downloads it once as a test, and passes the address,
 * not the picture, to the main camera's ChangeBackground. Submit stores the address and starts
 * LoadBackground, which waits for the request; refused input ends in ShowError. Apart from that,
 * Start launches a connection probe that gives up early outside the endless run.
 */
#include "levels/back_activ.h"

#include "base/names.h"
#include "base/stored_preferences.h"
#include "driving/smooth_camera.h"
#include "platform/core/debug.h"
#include "platform/core/scene_check.h"
#include "platform/net/web_request.h"
#include "platform/render/camera.h"
#include "platform/ui/animation.h"
#include "shell/background_picture.h"
#include "shell/change_background.h"
#include "workshop/massive.h"

namespace game {
namespace {

constexpr char kNotSeamless[] = "Url is not correct or the image is not seamless";

void Show(const platform::Ref<platform::GameObject>& go, bool shown) {
  if (go) go->SetActive(shown);
}

}  // namespace

void backActiv::Start() {
  StartRoutine(CheckConnection());
}

// Only the endless run offers the address again and looks for a connection.
platform::Routine backActiv::CheckConnection() {
  platform::Camera* cam = platform::Camera::main();
  Massive* workshop = cam ? cam->gameObject()->GetComponent<Massive>() : nullptr;
  // A main camera that is missing or carries no Massive counts as not endless.
  if (!workshop || !workshop->endless) co_return;
  if (url) url->SetText(StoredPreferences::GetString(StoredPreferences::kUrl));
  const std::shared_ptr<platform::WebRequest> probe = RequestProbe();
  co_await platform::WaitForRequest(probe);
  // A probe that could not be made counts as no connection.
  if (!probe || !probe->succeeded()) Show(errorConnection, true);
}

void backActiv::Activate() {
  for (platform::GameObject* go : platform::GameObject::FindGameObjectsWithTag(Tags::kDelete))
    platform::Destroy(go);
  Show(swipe, false);
  KRAYLO_REQUIRE(backgroundChangeMenu, "backActiv: no background-change window");
  backgroundChangeMenu->SetActive(true);
  if (auto* anim = backgroundChangeMenu->GetComponent<platform::Animation>()) anim->Play("backg");
}

void backActiv::DeActive() {
  if (!SmoothCamera::target) Show(swipe, true);
}

void backActiv::Submit() {
  KRAYLO_REQUIRE(url, "backActiv: no address field");
  const std::string typed = url->text();
  // Stored before the test, so even an address that fails is offered again by CheckConnection, and
  // an empty one replaces the old.
  StoredPreferences::SetString(StoredPreferences::kUrl, typed);
  if (!typed.empty()) {
    StartRoutine(LoadBackground(typed));
    return;
  }
  ShowError();
}

// The address is taken by value: the routine outlives Submit's local string, and a reference would
// dangle after the wait.
platform::Routine backActiv::LoadBackground(std::string address) {
  Show(loading, true);
  const std::shared_ptr<platform::WebRequest> request = RequestBackground(address);
  co_await platform::WaitForRequest(request);
  bool decoded = false;
  const std::shared_ptr<platform::Texture2D> picture = DecodeBackground(request.get(), decoded);
  if (!request || !request->succeeded() || !IsSeamless(*picture)) {
    ShowError();
    co_return;
  }
  platform::Camera* cam = platform::Camera::main();
  ChangeBackground* changer = cam ? cam->gameObject()->GetComponent<ChangeBackground>() : nullptr;
  if (!changer) {
    platform::SceneCheck::Broken("backActiv: no ChangeBackground on the main camera", __FILE__,
                                 __LINE__);
    // A missing changer is the scene's fault, not the address's, so the error window stays closed.
    Show(loading, false);
    co_return;
  }
  changer->SetBackground(address);
}

// An empty address arrives here without the loading window ever having been shown; hiding it
// anyway lets all refusals share one path.
void backActiv::ShowError() {
  Show(loading, false);
  Show(error, true);
  platform::Debug::LogError(kNotSeamless);
}

}  // namespace game
