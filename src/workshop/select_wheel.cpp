/*
 * Turns a press on a strip entry into an immediate shift of the whole row, taking the entry's id
 * as its place.
 */
#include "workshop/select_wheel.h"

#include "workshop/drag_handeler.h"
#include "workshop/snap_scrolling.h"

namespace game {

namespace {
// One entry and its gap, in strip units.
constexpr float kEntrySpan = -140.0f;
}  // namespace

void selectWheel::OnPointerDown(platform::PointerEventData& /*eventData*/) {
  auto* drag = gameObject()->GetComponent<DragHandeler>();
  SnapScrolling* strip = SnapScrolling::instance.get();
  if (!drag || !strip) return;
  const int i = drag->id;
  strip->selectedPanID = i;
  platform::Transform* content = strip->transform();
  const platform::Vector3 at = content->localPosition();
  // Assumes evenly spaced entries: id 2 puts the row at 2 × -140 = -280.
  content->SetLocalPosition({static_cast<float>(i) * kEntrySpan, at.y, 0.0f});
}

}  // namespace game
