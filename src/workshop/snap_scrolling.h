#pragma once
// The wheel strip: its entries in a row, the one nearest the centre grown
// and the only one that can be dragged out, and the row gliding so that an
// entry always comes to rest in the middle.
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/scene.h"
#include "platform/math/vector.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"

namespace game {

class SnapScrolling : public platform::Behaviour {
 public:
  /// Entries in the strip, counted at each Load.
  int panCount = 0;
  /// The gap between two entries, canvas units; set by the scene.
  int panOffset = 0;
  /// Each frame the row eases snapSpeed × the physics step of the way to the nearest entry.
  float snapSpeed = 0.0f;
  /// Entries within scaleOffset × panOffset of the middle take the largest scale. Scene set.
  float scaleOffset = 0.0f;
  /// Each frame an entry eases scaleSpeed × the physics step of the way to its scale.
  float scaleSpeed = 0.0f;
  /// The entry made for each design of the strip list; set by the scene.
  platform::Template defaultWheel;
  /// The entries to lay out, in order; the shop fills it from its strip list.
  std::vector<platform::Ref<platform::GameObject>> wheelsList;
  /// The strip's scroll view, whose coasting stops at either end; set by the scene.
  platform::Ref<platform::ScrollRect> scrollRect;
  /// The entries laid out, by place; run time.
  std::vector<platform::Ref<platform::GameObject>> instPans;
  /// The row's position that puts each entry in the middle, canvas units; set at Load.
  std::vector<platform::Vector2> pansPos;
  /// Each entry's scale this frame; run time.
  std::vector<platform::Vector2> pansScale;
  /// The row's own rect, which scrolls; found at Load.
  platform::Ref<platform::RectTransform> contentRect;
  /// The row's position this frame, canvas units; run time.
  platform::Vector2 contentVector;
  /// Place of the entry nearest the middle, the only one that can be dragged; run time.
  int selectedPanID = 0;
  /// Entries laid out so far by Load; run time.
  int k = 0;
  /// The row is laid out and snaps: set after a Load, cleared while the shop loads it again.
  bool loaded = false;
  /// The live strip, set on creation; none without one.
  static platform::Ref<SnapScrolling> instance;
  /// Drags from the strip so far, refused ones too; 0 at program start, kept across scenes.
  static int putWheels;
  /// Lay out the row at start; the scenes leave it off, the shop lays it out.
  bool loadOnStart = false;

  // The scale of the entry in the middle, the largest any entry takes.
  static constexpr float kLargestScale = 1.3f;

  void Awake() override;
  void Start() override;
  void Update() override;
  std::string TypeName() const override { return "SnapScrolling"; }

  void Load();
  void Spawn(platform::GameObject* e);
  void BeginDrag();
  void EndDrag();

  static void ResetShared();
};

}  // namespace game
