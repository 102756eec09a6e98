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
  int panCount = 0;
  int panOffset = 0;
  float snapSpeed = 0.0f;
  float scaleOffset = 0.0f;
  float scaleSpeed = 0.0f;
  platform::Template defaultWheel;
  std::vector<platform::Ref<platform::GameObject>> wheelsList;
  platform::Ref<platform::ScrollRect> scrollRect;
  std::vector<platform::Ref<platform::GameObject>> instPans;
  std::vector<platform::Vector2> pansPos;
  std::vector<platform::Vector2> pansScale;
  platform::Ref<platform::RectTransform> contentRect;
  platform::Vector2 contentVector;
  int selectedPanID = 0;
  int k = 0;
  bool loaded = false;
  static platform::Ref<SnapScrolling> instance;
  static int putWheels;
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
