#pragma once
// The download and the test a custom background goes through. The picture
// has to tile without a seam: square, and not the 8 x 8 that an undecodable
// reply (a web page, a cut-off file, a picture too large to decode) turns
// into.
#include <memory>
#include <string_view>

#include "platform/net/web_request.h"
#include "platform/render/texture2d.h"

namespace game {

// Starts asking the probe address, the look at whether the player is
// online. None when the setting is no address.
std::shared_ptr<platform::WebRequest> RequestProbe();

// Starts downloading `address`. An address no request can be made from is
// replaced by the probe address, whose reply is a web page and so fails the
// picture test as the bad address should. None only when the probe address
// is no address either.
std::shared_ptr<platform::WebRequest> RequestBackground(std::string_view address);

// The reply decoded; an 8 x 8 placeholder for a failed download or bytes
// that are no picture. `decoded` says which.
std::shared_ptr<platform::Texture2D> DecodeBackground(const platform::WebRequest* request,
                                                      bool& decoded);

// The picture can be a background: square and not 8 pixels wide.
bool IsSeamless(const platform::Texture2D& picture);

}  // namespace game
