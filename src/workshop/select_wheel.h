#pragma once
// A press on a strip entry brings that entry to the centre at once.
#include "platform/core/behaviour.h"
#include "platform/ui/i_pointer_down_handler.h"

namespace game {

class selectWheel : public platform::Behaviour, public platform::IPointerDownHandler {
 public:
  void OnPointerDown(platform::PointerEventData& eventData) override;
  std::string TypeName() const override { return "selectWheel"; }
};

}  // namespace game
