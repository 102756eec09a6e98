/*
 * Turns a press on a star button into a filled row of stars, then a thank-you, then the window's
 * removal. Rate starts the chain and each step books the next with Invoke, so Redirect and Destr
 * follow in that order. The name of the button's object carries the rating: Rate reads it as a
 * number, Redirect compares it as text.
 */
#include "shell/rating.h"

#include <charconv>
#include <string>

#include "base/localization.h"
#include "platform/core/debug.h"
#include "platform/core/scene_check.h"
#include "platform/services/application.h"
#include "platform/time/time.h"

namespace game {

namespace {
// Game time that lasts `seconds` of real time at the scale of the moment.
float Scaled(float seconds) {
  return platform::Time::timeScale() * seconds;
}
}  // namespace

int Rating::StarsGiven() const {
  const std::string& name = gameObject()->name;
  int n = 0;
  const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), n);
  // from_chars stops at the first non-digit, so the end check refuses a name such as "5a"; with
  // five stars "6" is refused too.
  if (ec != std::errc() || end != name.data() + name.size() || n < 1 ||
      n > static_cast<int>(stars.size()))
    return 0;
  return n;
}

void Rating::Rate() {
  const int n = StarsGiven();
  KRAYLO_REQUIRE(n > 0, "Rating: a star button named '" + gameObject()->name +
                            "' is not a star from 1 to " + std::to_string(stars.size()));
  // With n at 3, indexes 0 to 2 go on and the others off, so a lower second press also clears
  // stars.
  for (std::size_t s = 0; s < stars.size(); ++s)
    if (stars[s]) stars[s]->SetActive(static_cast<int>(s) < n);
  Invoke(
      "Redirect", [this] { Redirect(); }, Scaled(kThanksAfter));
}

void Rating::Redirect() {
  const std::string& name = gameObject()->name;
  platform::Debug::Log(name);
  if (content) content->SetActive(false);
  if (content_1) content_1->SetActive(true);
  if (name == "5" || name == "4") platform::Application::OpenURL(Localization::Rate::url());
  Invoke(
      "Destr", [this] { Destr(); }, Scaled(kGoneAfter));
}

void Rating::Destr() {
  KRAYLO_EXPECT(destroyable, "Rating: no window to take away");
  if (destroyable) platform::Destroy(destroyable.get());
}

}  // namespace game
