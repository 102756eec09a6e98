/*
 * Moves cars between the garage and the clipboard. Share loads both record files of an entry into
 * one design, encodes it and sets the clipboard. Paste runs the other way: it decodes the
 * clipboard text, draws a picture of the design and hands both to the save. Each outcome is told
 * through Say, which starts a countdown that Update runs down and OnDisable cuts short. That
 * countdown is the only state kept here between calls.
 */
#include "garage/car_codes.h"

#include <cmath>

#include "base/localization.h"
#include "content/background_material.h"
#include "driving/smooth_camera.h"
#include "garage/car_code.h"
#include "garage/car_picture.h"
#include "garage/car_store.h"
#include "garage/save.h"
#include "garage/saved_car.h"
#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_check.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/services/application.h"
#include "platform/storage/data_folder.h"
#include "platform/time/time.h"
#include "platform/ui/text.h"

namespace game {

using platform::Debug;

void CarCodes::Update() {
  // Zero or less means no message is being timed, so the line is hidden once, on the frame that
  // takes the count past zero.
  if (shownFor_ <= 0.0f) return;
  // Unscaled time lets the message run out even while the game's time scale is zero.
  shownFor_ -= platform::Time::unscaledDeltaTime();
  if (shownFor_ <= 0.0f && message) message->gameObject()->SetActive(false);
}

void CarCodes::OnDisable() {
  // A message belongs to the visit of the garage it was said in.
  shownFor_ = 0.0f;
  if (message) message->gameObject()->SetActive(false);
}

void CarCodes::Say(const std::string& text) {
  KRAYLO_EXPECT(message, "CarCodes: no message line handed over; the player is not told");
  if (!message) return;
  message->text = text;
  message->gameObject()->SetActive(true);
  // A new message replaces the text of one still showing and gets the full time again.
  shownFor_ = messageSeconds;
}

void CarCodes::Share(const std::string& E) {
  KRAYLO_REQUIRE(save, "CarCodes: no garage to share a car from");
  // SplitEntryName yields the id along with the name, but only the name goes into the code.
  int id = 0;
  std::string name;
  CarDesign design;
  const std::string& ext = save->extension;
  // A car that does not load whole would be shared as less than it is, and
  // one whose files are gone as no car at all.
  const bool whole =
      savedCar::SplitEntryName(E, id, name) && platform::DataFolder::Exists(E + "_car" + ext) &&
      platform::DataFolder::Exists(E + "_wheels" + ext) &&
      CarStore::ReadStrokeFile(E + "_car" + ext, design) == CarDesign::Read::Whole &&
      CarStore::ReadWheelFile(E + "_wheels" + ext, static_cast<int>(save->sprites.size()),
                              design) == CarDesign::Read::Whole;
  if (!whole) {
    Debug::LogWarning("Car code: " + E + " does not load whole; it is not shared");
    Say(Localization::CarCode::cannotShare);
    return;
  }
  const std::string code = CarCode::Write(design, name);
  platform::Input::SetClipboard(code);
  Debug::Log("Car code: " + E + " shared in " + std::to_string(code.size()) + " characters");
  Say(Localization::CarCode::copied);
}

void CarCodes::Paste() {
  KRAYLO_REQUIRE(save, "CarCodes: no garage to paste a car into");
  std::string why;
  // The sprite count is the highest wheel design allowed: with 8 sprites, a code with a wheel of
  // design 9 is refused whole.
  const std::optional<CarCode::Shared> car =
      CarCode::Read(platform::Input::clipboard(), static_cast<int>(save->sprites.size()), &why);
  if (!car) {
    Debug::LogWarning("Car code: the clipboard is refused: " + why);
    Say(Localization::CarCode::notACode);
    return;
  }
  // The picture a save would have taken of it in this workshop.
  const int W = platform::Screen::width(), H = platform::Screen::height();
  const Save::Area area = Save::CaptureArea(SmoothCamera::ratio, W, H);
  platform::Camera* cam = platform::Camera::main();
  // The orthographic size is half the view's height in world units: a screen 1080 pixels high at
  // size 5 gives 1080 / 10 = 108 pixels per unit. The test also keeps a zero size out of the
  // division.
  const float pixelsPerUnit = cam && cam->orthographicSize > 0.0f
                                  ? static_cast<float>(H) / (2.0f * cam->orthographicSize)
                                  : 100.0f;
  // Behind the car, the scene's background picture as it covers the screen.
  const std::shared_ptr<platform::Material> backdrop = BackgroundMaterial::Shared();
  const platform::Color plain = cam ? cam->backgroundColor : platform::Color::white();
  auto behind = [&](int x, int y) {
    if (!backdrop || !backdrop->mainTexture) return backdrop ? backdrop->color : plain;
    const platform::Texture2D& t = *backdrop->mainTexture;
    // From picture pixel to screen pixel to a fraction of the screen: with area.x 200, x 120 and W
    // 1280, the fraction is 320 / 1280 = 0.25, which at scale 1 and offset 0 is column 128 of a
    // texture 512 wide.
    const float u =
        static_cast<float>(area.x + x) / static_cast<float>(W) * backdrop->mainTextureScale.x +
        backdrop->mainTextureOffset.x;
    const float v =
        static_cast<float>(area.y + y) / static_cast<float>(H) * backdrop->mainTextureScale.y +
        backdrop->mainTextureOffset.y;
    // Floor rather than a bare cast, which would round -0.3 up to 0 and so take column 0 twice
    // when an offset makes the coordinate negative.
    return t.GetPixel(static_cast<int>(std::floor(u * static_cast<float>(t.width()))),
                      static_cast<int>(std::floor(v * static_cast<float>(t.height())))) *
           backdrop->color;
  };
  const auto picture =
      CarPicture::Draw(car->design, save->Look(), area.width, area.height, pixelsPerUnit, behind);
  if (!save->KeepInGarage(car->name, car->design, picture.get())) {
    Say(Localization::CarCode::notAdded);
    return;
  }
  Debug::Log("Car code: " + car->name + " pasted into the garage");
  Say(Localization::CarCode::added);
}

}  // namespace game
