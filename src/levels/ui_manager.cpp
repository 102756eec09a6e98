#include "levels/ui_manager.h"

#include <cmath>

#include "platform/core/shared_state.h"
#include "platform/ui/animation.h"
#include "stroke/length_of_line.h"

namespace game {

platform::Ref<UIManager> UIManager::instance;

namespace {
const bool kRegistered = platform::SharedState::Register("UIManager", &UIManager::ResetShared);

// Below these fills the third, second and first star are lost.
constexpr float kThresholds[3] = {0.75f, 0.5f, 0.25f};
}  // namespace

void UIManager::ResetShared() {
  instance = nullptr;
}

void UIManager::Awake() {
  instance = this;
  ResetStars();
}

void UIManager::ResetStars() {
  LengthOfLine::length = 0.0f;
  if (getThreeStars) getThreeStars->SetActive(false);
  if (starsController) starsController->SetFillAmount(1.0f);
  for (const auto& star : stars) {
    if (!star) continue;
    star->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    if (auto* image = star->GetComponent<platform::Image>())
      image->color = platform::Color(1.0f, 1.0f, 1.0f, 1.0f);
  }
  animationPlayed = {false, false, false};
}

float UIManager::Fill(int budget, float used) {
  const float f = (static_cast<float>(budget) - used) / static_cast<float>(budget);
  // A level without a budget (0) gives no number at all: its gauge is empty.
  if (std::isnan(f)) return 0.0f;
  return std::fmin(std::fmax(f, 0.0f), 1.0f);
}

void UIManager::Update() {
  const float fill = Fill(defaultLength, LengthOfLine::length);
  if (starsController) starsController->SetFillAmount(fill);
  // The stars go from the last to the first.
  for (int k = 0; k < 3; ++k)
    if (fill < kThresholds[k] && !animationPlayed[static_cast<std::size_t>(k)]) LoseStar(k, 2 - k);
}

void UIManager::LoseStar(int animation, int star) {
  platform::GameObject* s = stars[static_cast<std::size_t>(star)].get();
  // The first star only counts as lost once its animation could play.
  if (star == 0 && !s) return;
  if (s)
    if (auto* anim = s->GetComponent<platform::Animation>()) anim->Play(starAnimationName);
  animationPlayed[static_cast<std::size_t>(animation)] = true;
}

}  // namespace game
