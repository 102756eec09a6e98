/*
 * Tries the interface text first, then the world text; an object with both has only the first
 * changed, and a null object gives false.
 */
#include "base/label.h"

#include "platform/ui/text.h"
#include "platform/ui/text_mesh.h"

namespace game {

bool SetLabel(platform::GameObject* go, const std::string& text) {
  if (!go) return false;
  if (auto* t = go->GetComponent<platform::Text>()) {
    t->text = text;
    return true;
  }
  if (auto* m = go->GetComponent<platform::TextMesh>()) {
    m->text = text;
    return true;
  }
  return false;
}

}  // namespace game
