#pragma once
// The object names, tags and layers that several parts of the game look
// for. A scene that builds one of these objects and the code that finds it
// spell it here, once.

#include "platform/core/game_object.h"

namespace game {

namespace Names {
/// The car root: car strokes are its children, wheels are joined to it.
inline constexpr char kCar[] = "Car";
/// Every stroke object, car or road.
inline constexpr char kTrail[] = "Trail";
/// Carries the car keeper (the working car and the garage).
inline constexpr char kSaveManager[] = "Save_manager";
/// The root of every scene's interface.
inline constexpr char kCanvas[] = "Canvas";
/// The child of "Canvas" a reload shows while the game is stopped.
inline constexpr char kLoading[] = "Loading";
/// The child of "Canvas" that is the panning pad, for scripts.
inline constexpr char kJoystick[] = "Joystick";
/// The child of the error window that carries its text.
inline constexpr char kText[] = "Text";
/// The drawing surface.
inline constexpr char kSwipe[] = "Swipe";
/// Where a designed level puts the car (spelled as the levels spell it).
inline constexpr char kStartPositon[] = "StartPositon";
}  // namespace Names

// The scenes by index, as the scene list registers them and the menus load them.
namespace SceneIndex {
inline constexpr int kTitle = 0;
inline constexpr int kCreators = 1;
inline constexpr int kModeSelect = 2;
inline constexpr int kDesignedLevels = 3;
inline constexpr int kGeneratedLevels = 4;
inline constexpr int kEndless = 5;
}  // namespace SceneIndex

namespace Tags {
/// What carries no tag of its own.
inline constexpr char kUntagged[] = "Untagged";
/// Strokes, car and road alike.
inline constexpr char kTrail[] = "trail";
/// Wheels.
inline constexpr char kPlayer[] = "Player";
/// The car root.
inline constexpr char kCar[] = "Car";
/// Temporary objects, destroyed at a launch, a stop and a reset.
inline constexpr char kDelete[] = "delete";
/// The root of a designed level.
inline constexpr char kLevel[] = "level";
/// The car's centre-of-mass marker.
inline constexpr char kCenter[] = "center";
/// A wheel dropped over this is refused.
inline constexpr char kRaycastBlock[] = "RaycastBlock";
/// Endless pieces.
inline constexpr char kPipe[] = "Pipe";
inline constexpr char kPipeblank[] = "Pipeblank";
/// Where a loaded car starts.
inline constexpr char kRespawn[] = "Respawn";
/// The camera the game draws with.
inline constexpr char kMainCamera[] = "MainCamera";
}  // namespace Tags

namespace GameLayers {
/// The interface.
inline constexpr int kUI = platform::Layers::UI;
/// Car strokes: they never collide with one another.
inline constexpr int kCarStrokes = platform::Layers::CarStrokes;
/// The ground and the obstacles; the pens keep clear of them.
inline constexpr int kGround = 8;
}  // namespace GameLayers

}  // namespace game
