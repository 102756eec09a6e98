/*
 * Builds the flag and the arrow and hands each object back to its caller. The flag is scaled and
 * placed once, while the arrow gets a Finish_strelka that keeps turning it.
 */
#include "levels/finish_marks.h"

#include "content/pictures.h"
#include "levels/finish_strelka.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/image.h"

namespace game::FinishMarks {

using namespace platform;

namespace {
// The pole's foot stands this far up the flag's picture (4 of its 128 pixels).
constexpr float kFootInPicture = 4.0f / 128.0f;
}  // namespace

GameObject* Flag(Transform& finish, Vector2 base, float height) {
  GameObject* flag = GameObject::Create("Flag", &finish);
  auto* picture = flag->AddComponent<SpriteRenderer>();
  picture->sprite = Pictures::Get("finish_flag");
  const float drawn = picture->sprite ? picture->sprite->worldSize().y : height;
  // A picture 1.28 units tall is doubled for a height of 2.56; without a picture the scale comes
  // out as 1.
  const float scale = drawn > 0.0f ? height / drawn : 1.0f;
  flag->transform()->SetLocalScale({scale, scale, 1.0f});
  // Lifts the picture's middle so that the foot meets the base: at height 2.56 by 2.56 * (0.5 -
  // 0.03125) = 1.2.
  flag->transform()->SetLocalPosition({base.x, base.y + height * (0.5f - kFootInPicture), 0.0f});
  return flag;
}

GameObject* Arrow(Transform& canvas, const UiPlace& place, Transform* pivot, Transform* finish) {
  Image* arrow = UiFactory::CreateImage("Arrow", &canvas, place);
  arrow->sprite = Pictures::Get("arrow");
  arrow->raycastTarget = false;
  auto* aim = arrow->gameObject()->AddComponent<Finish_strelka>();
  aim->finish = finish;
  aim->pivot = pivot;
  return arrow->gameObject();
}

}  // namespace game::FinishMarks
