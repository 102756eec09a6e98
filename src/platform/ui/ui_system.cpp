/*
 * Keeps the list of canvases, fits the root ones to the screen, feeds them to the event system and
 * draws them. Drawing is not done in Render itself: that registers a layer once, and the renderer
 * calls back into Draw with the target's size. Draw then walks each canvas tree through DrawNode,
 * with one context carrying clip and shift.
 */
#include "platform/ui/ui_system.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/render_system.h"
#include "platform/services/application.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/show_fade.h"
#include "platform/ui/ui_draw_context.h"

namespace platform {

UiSystem::UiSystem() : self_(std::make_shared<UiSystem*>(this)) {}

UiSystem::~UiSystem() {
  *self_ = nullptr;
}

UiSystem* UiSystem::Current() {
  Engine* e = Engine::Current();
  return e ? e->GetSystem<UiSystem>() : nullptr;
}

void UiSystem::Register(Canvas* canvas) {
  // A canvas listed twice would be drawn twice.
  for (const Ref<Canvas>& c : canvases_)
    if (c.get() == canvas) return;
  canvases_.push_back(canvas);
}

void UiSystem::Unregister(Canvas* canvas) {
  std::erase_if(canvases_, [canvas](const Ref<Canvas>& c) { return !c || c.get() == canvas; });
}

std::vector<Canvas*> UiSystem::canvases() const {
  std::vector<Canvas*> out;
  for (const Ref<Canvas>& ref : canvases_) {
    Canvas* c = ref.get();
    // Nested canvases are left out because the walk of their root reaches them.
    if (c && c->isActiveAndEnabled() && !c->destroyMarked() && c->isRootCanvas()) out.push_back(c);
  }
  // Same sorting order: the one made first is drawn first.
  std::stable_sort(out.begin(), out.end(),
                   [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return out;
}

void UiSystem::Layout(int width, int height) {
  for (Canvas* c : canvases()) c->FitToScreen(width, height);
}

void UiSystem::InterfaceEvents() {
  // Dead references go first, and the layout is refreshed before events so that the pointer meets
  // current rectangles.
  std::erase_if(canvases_, [](const Ref<Canvas>& c) { return !c; });
  Layout(Screen::width(), Screen::height());
  events_.Process(canvases());
}

void UiSystem::Render() {
  Layout(Screen::width(), Screen::height());
  // The flag is set only after a layer was added, so without a drawing renderer this tries again
  // next frame.
  if (layerAdded_) return;
  RenderSystem* rs = RenderSystem::Current();
  if (!rs || !rs->drawsPixels()) return;
  std::weak_ptr<UiSystem*> self = self_;
  rs->AddLayer(0, [self](DrawList& list, int width, int height) {
    if (auto s = self.lock(); s && *s) (*s)->Draw(list, width, height);
  });
  layerAdded_ = true;
}

void UiSystem::Draw(DrawList& list, int width, int height) {
  // The renderer knows the drawable's size only now.
  Layout(width, height);
  UiDrawContext ctx(list, width, height);
  for (Canvas* c : canvases()) DrawNode(c->gameObject(), ctx, 1.0f);
}

// Draws one object, then its children over it, passing the opacity down. Whatever it pushes on the
// context it pops before returning, or its siblings would inherit it.
void UiSystem::DrawNode(GameObject* go, UiDrawContext& ctx, float alpha, bool leaving) {
  if (go->destroyMarked()) return;
  if (leaving) {
    // Everything under a hidden window is inactive in the hierarchy, so only the object's own flag
    // can tell what to show.
    if (!go->activeSelf()) return;
  } else if (!go->activeInHierarchy()) {
    // Hidden itself (its parent is drawn, or the walk would not be here), a
    // window may still be fading away.
    auto* fade = go->GetComponent<ShowFade>();
    const float left = fade ? fade->leaving() : 0.0f;
    if (left <= 0.0f) return;
    leaving = true;
    // An opacity of 0.8 with 0.25 of the fade left gives 0.2.
    alpha *= left;
  }
  for (CanvasGroup* g : go->GetComponents<CanvasGroup>())
    if (g->enabled()) alpha = g->ignoreParentGroups ? g->alpha : alpha * g->alpha;
  bool clipped = false;
  if (auto* mask = go->GetComponent<RectMask2D>(); mask && mask->enabled()) {
    if (auto* rt = go->GetComponent<RectTransform>()) {
      // Pushed before the object's own graphics, so the mask cuts those as well as the children.
      ctx.PushClip(rt->screenRect());
      clipped = true;
    }
  }
  Vector2 shift{0, 0};
  // Controls in a leaving window are skipped: they take no new transition and do not sink.
  for (Selectable* s : go->GetComponents<Selectable>())
    if (!leaving && s->isActiveAndEnabled()) {
      s->ApplyTransition();
      shift = shift + s->DrawShift();
    }
  const bool shifted = shift.x != 0.0f || shift.y != 0.0f;
  if (shifted) ctx.PushShift(shift);
  for (Graphic* g : go->GetComponents<Graphic>())
    if (g->enabled()) g->Draw(ctx, alpha);
  // Walks a copy, so a change to the child list while drawing cannot upset the loop.
  for (Transform* c : std::vector<Transform*>(go->transform()->children()))
    DrawNode(c->gameObject(), ctx, alpha, leaving);
  // After the children, so the caret lies over the field's text, yet still within its clip and
  // shift.
  if (InputField* f = go->GetComponent<InputField>(); f && f->isFocused()) f->DrawCaret(ctx, alpha);
  if (shifted) ctx.PopShift();
  if (clipped) ctx.PopClip();
}

}  // namespace platform
