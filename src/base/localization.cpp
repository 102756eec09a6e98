/*
 * Reads the current settings on each call, so a changed setting shows in the next text built, not
 * in one already copied.
 */
#include "base/localization.h"

#include "base/settings.h"

namespace game {

std::string Localization::Creators::description() {
  const Settings& s = Settings::current();
  return "Developer: " + s.developerName + " " + "\n" + "Email: " + s.contactEmail;
}

std::string Localization::Rate::url() {
  return Settings::current().storePageUrl;
}

}  // namespace game
