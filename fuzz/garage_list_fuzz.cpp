// The garage list, "savedCars", as the workshop shows it: every entry of a
// damaged list becomes an entry or is passed over, and the scene runs on.
// The data folder holds the files of one car, "1_truck".
#include "base/stored_preferences.h"
#include "fuzz_support.h"
#include "garage/save.h"
#include "platform/core/game_object.h"
#include "platform/ui/input_field.h"

namespace {

game::Save* TheSave() {
  static fuzzing::ProgramRun run;
  static game::Save* save = [] {
    platform::GameObject* manager = platform::GameObject::Find("Save_manager");
    game::Save* found = manager ? manager->GetComponent<game::Save>() : nullptr;
    KRAYLO_FUZZ_CHECK(found && found->content && found->carName, "the workshop has no garage");
    // One car kept with its files, so that entries naming it show its picture.
    found->TakeImage();
    found->carName->SetText("truck");
    found->SaveAllCar();
    return found;
  }();
  return save;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  game::Save* save = TheSave();
  game::StoredPreferences::SetString(game::StoredPreferences::kSavedCars,
                                     fuzzing::Text(data, size));
  save->LoadAllCars();
  platform::Engine::Current()->Step(1.0 / 60.0);
  return 0;
}
