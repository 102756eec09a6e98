/*
 * Starts the web requests for a background and turns a finished one into a texture.
 * DecodeBackground reads the reply at once, so the request must have been waited for.
 */
#include "shell/background_picture.h"

#include "base/settings.h"

namespace game {
namespace {

platform::WebRequestLimits Limits() {
  platform::WebRequestLimits limits;
  limits.timeoutSeconds = Settings::current().downloadSeconds;
  return limits;
}

}  // namespace

std::shared_ptr<platform::WebRequest> RequestProbe() {
  return platform::WebRequest::Get(Settings::current().probeUrl, Limits());
}

std::shared_ptr<platform::WebRequest> RequestBackground(std::string_view address) {
  if (auto request = platform::WebRequest::Get(address, Limits())) return request;
  return RequestProbe();
}

std::shared_ptr<platform::Texture2D> DecodeBackground(const platform::WebRequest* request,
                                                      bool& decoded) {
  auto picture = platform::Texture2D::Create(8, 8);
  picture->name = "custom background";
  const bool downloaded = request && request->succeeded();
  // A null or failed request goes in as no bytes, so the caller still gets a texture, with
  // `decoded` telling the outcome.
  decoded = picture->LoadImage(downloaded ? request->data() : std::vector<std::uint8_t>{});
  return picture;
}

bool IsSeamless(const platform::Texture2D& picture) {
  // 512 x 512 passes and 512 x 256 fails; a genuine 8 x 8 picture is refused too, as size alone
  // cannot tell it from the placeholder.
  return picture.width() == picture.height() && picture.width() != 8;
}

}  // namespace game
