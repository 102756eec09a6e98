#include "shell/change_background.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/debug.h"
#include "platform/core/quote.h"
#include "platform/core/scene_check.h"
#include "platform/core/shared_state.h"
#include "platform/net/web_request.h"
#include "platform/render/renderer.h"
#include "platform/services/application.h"
#include "shell/background_picture.h"

namespace game {
namespace {

const bool kRegistered =
    platform::SharedState::Register("ChangeBackground", &ChangeBackground::ResetShared);

// A screen this much wider than high repeats the picture more across.
constexpr float kWideScreen = 1.59f;
constexpr float kPlaneScale = 1.8f;

}  // namespace

bool ChangeBackground::backgroundChanged = false;

void ChangeBackground::ResetShared() {
  backgroundChanged = false;
}

float ChangeBackground::PlaneUnits(float orthographicSize) {
  // In floats, as the sizes are kept: 45 x 2.3 is 103.5 there and goes to 104.
  const float scaled = orthographicSize * 2.3f;
  return std::nearbyint(scaled);
}

platform::Vector2 ChangeBackground::Tiling(int screenWidth, int screenHeight) {
  const float ratio = static_cast<float>(screenWidth) / static_cast<float>(screenHeight);
  return ratio >= kWideScreen ? platform::Vector2(2.3f, 1.3f) : platform::Vector2(2.0f, 1.5f);
}

void ChangeBackground::Awake() {
  cam = gameObject()->GetComponent<platform::Camera>();
  KRAYLO_REQUIRE(cam, "ChangeBackground: not on a camera");
  KRAYLO_REQUIRE(background, "ChangeBackground: no background plane");
  KRAYLO_REQUIRE(material, "ChangeBackground: no background material");
  const float a = PlaneUnits(cam->orthographicSize);
  const int w = platform::Screen::width(), h = platform::Screen::height();
  background->transform()->SetLocalScale(
      {a * static_cast<float>(w) / static_cast<float>(h) * kPlaneScale, a * kPlaneScale, 0.0f});
  material->mainTextureScale = Tiling(w, h);
  if (backgroundChanged) background->SetActive(true);
}

void ChangeBackground::Update() {
  if (!cam || !material || del == 0) return;
  // The velocity as it is, not times the frame's time: the picture drifts
  // by a hundredth of the camera's speed each frame.
  const platform::Vector3 v = cam->velocity();
  xPos += v.x;
  yPos += v.y;
  material->mainTextureOffset = {xPos / static_cast<float>(del), yPos / static_cast<float>(del)};
}

// What a script can check: whether a custom picture is on, and which picture
// the player sees.
void ChangeBackground::DumpFields(nlohmann::json& out) const {
  nlohmann::json picture = nullptr;
  if (material && material->mainTexture)
    picture = {{"name", material->mainTexture->name},
               {"width", material->mainTexture->width()},
               {"height", material->mainTexture->height()}};
  out["background"] = {{"changed", backgroundChanged}, {"picture", picture}};
}

void ChangeBackground::SetDefault() {
  KRAYLO_REQUIRE(material, "ChangeBackground: no background material");
  material->mainTexture = text;
}

void ChangeBackground::SetBackground(const std::string& address) {
  StartRoutine(LoadBackground(address));
}

platform::Routine ChangeBackground::LoadBackground(std::string address) {
  if (!background || !material) {
    platform::SceneCheck::Broken("ChangeBackground: no background plane or material", __FILE__,
                                 __LINE__);
    co_return;
  }
  const bool wasShown = background->activeSelf();
  background->SetActive(true);
  const std::shared_ptr<platform::WebRequest> request = RequestBackground(address);
  co_await platform::WaitForRequest(request);
  bool decoded = false;
  std::shared_ptr<platform::Texture2D> picture = DecodeBackground(request.get(), decoded);
  if (loading) loading->SetActive(false);
  // The picture passed its test a moment ago; should this second download
  // fail all the same, the background the player had stays, never the
  // placeholder.
  if (!decoded) {
    platform::Debug::LogError("ChangeBackground: " + platform::Quote(address) +
                              " did not come again, the background stays as it was");
    if (background) background->SetActive(wasShown);
    co_return;
  }
  tex = std::move(picture);
  material->mainTexture = tex;
  if (background)
    if (auto* renderer = background->GetComponent<platform::Renderer>())
      renderer->SetSharedMaterial(material);
  if (backWindow) backWindow->SetActive(false);
  backgroundChanged = true;
  if (swipe) swipe->SetActive(true);
}

}  // namespace game
