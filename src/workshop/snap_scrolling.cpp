/*
 * Lays a list of entries out in a row, then each frame finds the one nearest the middle, scales
 * them all by distance and eases the row towards it. Load sizes the per-place arrays and Spawn
 * fills them, so an index means the same entry in each array. Load does not set the loaded flag:
 * Start does when it loads the row itself, otherwise the caller must, and Update does nothing
 * until then.
 */
#include "workshop/snap_scrolling.h"

#include <cmath>
#include <limits>

#include "platform/core/shared_state.h"
#include "platform/math/mathf.h"
#include "platform/time/time.h"
#include "platform/ui/outline.h"
#include "workshop/drag_handeler.h"

namespace game {

using platform::GameObject;
using platform::Vector2;

platform::Ref<SnapScrolling> SnapScrolling::instance;
int SnapScrolling::putWheels = 0;

namespace {

// The centred entry is grown to 1.3, the others no smaller than 0.8.
constexpr float kLeast = 0.5f;
constexpr float kMost = 1.0f;
constexpr float kLift = SnapScrolling::kLargestScale - kMost;

const bool kRegistered =
    platform::SharedState::Register("SnapScrolling", &SnapScrolling::ResetShared);

float Rate(float s) {
  return platform::Mathf::Clamp(s * platform::Time::fixedDeltaTime(), 0.0f, 1.0f);
}

// Smoothstep between a and b: t = 0.1 covers 3 × 0.01 - 2 × 0.001 = 0.028 of the way, so small
// rates move much less than their own share.
float Smooth(float a, float b, float t) {
  const float u = 3.0f * t * t - 2.0f * t * t * t;
  return b * u + a * (1.0f - u);
}

}  // namespace

void SnapScrolling::ResetShared() {
  instance = nullptr;
  putWheels = 0;
}

void SnapScrolling::Awake() {
  instance = this;
}

void SnapScrolling::Start() {
  if (loadOnStart) {
    Load();
    loaded = true;
  }
}

void SnapScrolling::Load() {
  // Spawn writes at place k, so the count must restart before the entries are laid out again.
  k = 0;
  panCount = static_cast<int>(wheelsList.size());
  contentRect = gameObject()->GetComponent<platform::RectTransform>();
  instPans.assign(static_cast<std::size_t>(panCount), nullptr);
  pansPos.assign(static_cast<std::size_t>(panCount), Vector2{});
  pansScale.assign(static_cast<std::size_t>(panCount), Vector2{});
  // The entries about to be laid out stay; whatever else the row held goes.
  for (platform::Transform* child : transform()->children()) {
    bool listed = false;
    for (const auto& e : wheelsList) listed = listed || e.get() == child->gameObject();
    if (!listed) platform::Destroy(child->gameObject());
  }
  for (const auto& e : wheelsList) Spawn(e.get());
}

void SnapScrolling::Spawn(GameObject* e) {
  if (k >= panCount) return;
  const auto slot = static_cast<std::size_t>(k);
  instPans[slot] = e;
  // A null entry still uses up its place, which keeps places in step with wheelsList.
  k += 1;
  if (!e) return;
  e->transform()->SetParent(transform(), false);
  e->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
  if (slot == 0) return;
  GameObject* before = instPans[slot - 1].get();
  auto* rect = e->GetComponent<platform::RectTransform>();
  const float width = rect ? rect->rect().width : 0.0f;
  const float x = (before ? before->transform()->localPosition().x : 0.0f) + width +
                  static_cast<float>(panOffset);
  const platform::Vector3 at = e->transform()->localPosition();
  e->transform()->SetLocalPosition({x, at.y, 0.0f});
  // The row moves opposite to the entry it centres. With the first entry at 0, a width of 100 and
  // a gap of 40, the second sits at 140 and is centred when the row is at -140. Place 0 keeps the
  // zero set in Load.
  pansPos[slot] = {-x, -at.y};
}

void SnapScrolling::Update() {
  if (!loaded || panCount == 0 || !contentRect) return;
  const float x = contentRect->anchoredPosition().x;

  if (scrollRect && (x >= pansPos.front().x || x <= pansPos.back().x)) scrollRect->inertia = false;

  float nearest = std::numeric_limits<float>::infinity();
  for (int j = 0; j < panCount; ++j) {
    const auto slot = static_cast<std::size_t>(j);
    const float d = std::fabs(x - pansPos[slot].x);
    // Strictly less, so of two equally near entries the earlier one wins.
    if (d < nearest) {
      nearest = d;
      selectedPanID = j;
    }
    // Right on the centre the entry takes its full size.
    const float grow = d > 0.0f ? scaleOffset * static_cast<float>(panOffset) / d : kMost;
    // If scaleOffset × panOffset is 100, an entry 160 away gets 0.625 + 0.3 = 0.925, and one 400
    // away is held at 0.5 + 0.3 = 0.8.
    const float s = platform::Mathf::Clamp(grow, kLeast, kMost) + kLift;
    GameObject* entry = instPans[slot].get();
    if (!entry) continue;
    const platform::Vector3 now = entry->transform()->localScale();
    pansScale[slot] = {Smooth(now.x, s, Rate(scaleSpeed)), Smooth(now.y, s, Rate(scaleSpeed))};
    entry->transform()->SetLocalScale({pansScale[slot].x, pansScale[slot].y, 1.0f});
  }

  contentVector.x = Smooth(x, pansPos[static_cast<std::size_t>(selectedPanID)].x, Rate(snapSpeed));
  contentVector.y = contentRect->anchoredPosition().y;
  contentRect->SetAnchoredPosition(contentVector);

  // A second pass, because the nearest entry is known only once the first has measured them all.
  for (int j = 0; j < panCount; ++j) {
    GameObject* entry = instPans[static_cast<std::size_t>(j)].get();
    if (!entry) continue;
    const bool on = j == selectedPanID;
    if (auto* drag = entry->GetComponent<DragHandeler>()) drag->SetEnabled(on);
    if (auto* outline = entry->GetComponent<platform::Outline>()) outline->SetEnabled(on);
  }
}

void SnapScrolling::BeginDrag() {}

void SnapScrolling::EndDrag() {}

}  // namespace game
