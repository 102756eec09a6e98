#pragma once
// The interface part of the showcase scene: a canvas with one of each
// control, placed by anchors so that it holds together on any screen shape,
// each one writing a line to the debug log when used.
namespace game {

void BuildWidgetShowcase();

}  // namespace game
