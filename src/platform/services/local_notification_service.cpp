/*
 * Finds the running engine's notification service, or swaps in another. Current() looks in the
 * engine first and hands a missing service to Install(), which clears out what is there before it
 * adds the new one, so later lookups find that one.
 */
#include "platform/services/local_notification_service.h"

#include "platform/core/engine.h"
#include "platform/services/application.h"
#include "platform/services/house_notification_service.h"

namespace platform {
namespace {

// A run without a desktop has nobody to show a desktop notification to.
std::unique_ptr<HouseNotificationService> UsualService() {
  HouseNotificationSettings settings;
  if (Application::isHeadless()) settings.notifierProgram.clear();
  return std::make_unique<HouseNotificationService>(nullptr, settings);
}

}  // namespace

LocalNotificationService& LocalNotificationService::Current() {
  Engine* engine = Engine::Current();
  if (!engine) {
    // One object for all callers without an engine; listeners added to it stay on it and do not
    // move to an engine's service later.
    static HouseNotificationService spare(nullptr, HouseNotificationSettings{""});
    return spare;
  }
  if (auto* s = engine->GetSystem<LocalNotificationService>()) return *s;
  return Install(*engine, UsualService());
}

LocalNotificationService& LocalNotificationService::Install(
    Engine& engine, std::unique_ptr<LocalNotificationService> service) {
  while (auto* old = engine.GetSystem<LocalNotificationService>()) engine.RemoveSystem(old);
  return static_cast<LocalNotificationService&>(engine.AddSystem(std::move(service)));
}

}  // namespace platform
