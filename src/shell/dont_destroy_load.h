#pragma once
// Keeps its object through scene loads, and on quitting gives the background
// material its default picture back, so a downloaded background never leaks
// into the next run's starting look.
#include <memory>

#include "platform/core/behaviour.h"
#include "platform/render/material.h"
#include "platform/render/texture2d.h"

namespace game {

class DontDestroyLoad : public platform::Behaviour {
 public:
  /// The material given back its picture as the game quits; scene data.
  std::shared_ptr<platform::Material> mat;
  /// The picture put back on mat as the game quits; scene data.
  std::shared_ptr<platform::Texture2D> text;

  void Awake() override;
  void OnApplicationQuit() override;
};

}  // namespace game
