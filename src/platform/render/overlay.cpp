/*
 * Gathers the rectangles and textures asked for during a frame in one queue shared by the program,
 * then turns them into draw list entries. DrawRect and DrawTexture both go through Push; AppendTo
 * walks a sorted copy, so appending leaves the queue as it was. Nothing marks the end of a frame:
 * the first access under a new frame number empties the queue, so AppendTo has to run before the
 * frame count moves on.
 */
#include "platform/render/overlay.h"

#include <algorithm>
#include <cmath>

#include "platform/core/shared_state.h"
#include "platform/render/draw_list.h"
#include "platform/time/time.h"

namespace platform {
namespace {

struct Queue {
  std::int64_t frame = -1;
  std::vector<Overlay::Item> items;
};

Queue& Q() {
  static Queue q;
  return q;
}

const bool kRegistered = SharedState::Register("Overlay", [] { Q() = Queue{}; });

// Items from an earlier frame were drawn (or nobody drew them); either way they go.
std::vector<Overlay::Item>& Current() {
  Queue& q = Q();
  if (q.frame != Time::frameCount()) {
    q.items.clear();
    q.frame = Time::frameCount();
  }
  return q.items;
}

void Push(const Rect& r, std::shared_ptr<Texture2D> tex, const Color& c, int depth) {
  auto& items = Current();
  items.push_back({r, std::move(tex), c, depth, static_cast<int>(items.size())});
}

}  // namespace

void Overlay::DrawRect(const Rect& screenRect, const Color& color, int depth) {
  Push(screenRect, nullptr, color, depth);
}

void Overlay::DrawTexture(const Rect& screenRect, std::shared_ptr<Texture2D> texture,
                          const Color& tint, int depth) {
  Push(screenRect, std::move(texture), tint, depth);
}

std::vector<Overlay::Item> Overlay::ItemsThisFrame() {
  std::vector<Item> items = Current();
  // Higher depths come first, so 0 is drawn before -2, which lands on top. The stable sort keeps
  // items of equal depth in the order they were asked for.
  std::stable_sort(items.begin(), items.end(),
                   [](const Item& a, const Item& b) { return a.depth > b.depth; });
  return items;
}

void Overlay::AppendTo(DrawList& out, int /*targetWidth*/, int targetHeight) {
  static const int quad[] = {0, 1, 2, 0, 2, 3};
  for (const Item& it : ItemsThisFrame()) {
    const Color32 c(it.color);
    const float x0 = it.rect.x, x1 = it.rect.xMax();
    // Target rows count downwards: with a height of 100, a rectangle from y = 10 to 30 covers rows
    // 70 to 90.
    const float y0 = static_cast<float>(targetHeight) - it.rect.yMax();
    const float y1 = static_cast<float>(targetHeight) - it.rect.y;
    if (it.texture) {
      DrawCommand cmd;
      cmd.texture = it.texture;
      cmd.srcW = it.texture->width();
      cmd.srcH = it.texture->height();
      cmd.dstX = x0;
      cmd.dstY = y0;
      cmd.dstW = x1 - x0;
      cmd.dstH = y1 - y0;
      cmd.tint = c;
      out.AddPicture(cmd);
      continue;
    }
    DrawVertex* v = out.AddTriangles(nullptr, 4, quad, 6);
    v[0] = {x0, y0, c, 0, 0};
    v[1] = {x1, y0, c, 0, 0};
    v[2] = {x1, y1, c, 0, 0};
    v[3] = {x0, y1, c, 0, 0};
  }
}

}  // namespace platform
