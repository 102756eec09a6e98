/*
 * Keeps the shared list of enabled renderers, each remembering its own slot so that it can leave
 * without a search, and copies a material only when a renderer asks for its own.
 */
#include "platform/render/renderer.h"

namespace platform {
namespace {

// Swap-removal keeps switching off cheap with many renderers; drawing sorts anyway.
std::vector<Renderer*>& Listed() {
  static std::vector<Renderer*> renderers;
  return renderers;
}

}  // namespace

Renderer::~Renderer() {
  Unlist();
}

const std::vector<Renderer*>& Renderer::enabledRenderers() {
  return Listed();
}

void Renderer::OnEnable() {
  if (listIndex_ >= 0) return;
  listIndex_ = static_cast<int>(Listed().size());
  Listed().push_back(this);
}

void Renderer::OnDisable() {
  Unlist();
}

// Removing B from A, B, C, D moves D into slot 1 and updates its index. The own index is reset
// last, which also covers a renderer that is itself the last entry.
void Renderer::Unlist() {
  if (listIndex_ < 0) return;
  auto& list = Listed();
  Renderer* last = list.back();
  list[listIndex_] = last;
  last->listIndex_ = listIndex_;
  list.pop_back();
  listIndex_ = -1;
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> m) {
  material_ = std::move(m);
  ownMaterial_ = false;
}

const std::shared_ptr<Material>& Renderer::material() {
  if (!ownMaterial_) {
    material_ =
        material_ ? std::make_shared<Material>(*material_) : std::make_shared<Material>("Default");
    material_->name += " (Instance)";
    ownMaterial_ = true;
  }
  return material_;
}

}  // namespace platform
