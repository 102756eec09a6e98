/*
 * Opens the address that the url field holds at the call.
 */
#include "shell/url.h"

#include "platform/services/application.h"

namespace game {

void Url::OpenUrl() {
  platform::Application::OpenURL(url);
}

}  // namespace game
