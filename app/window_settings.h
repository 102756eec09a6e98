#pragma once
// The desktop window's place, size and fullscreen, from one run to the
// next: a small file of its own in the data folder (a setting of this
// machine's desktop, not of the game's progress). The command line wins
// over it: --window sets the size, --fullscreen the fullscreen.
#include <string_view>

#include "command_line.h"
#include "platform/render/window_placement.h"

namespace app {

inline constexpr std::string_view kWindowFile = "window.cfg";

// The window to open: the remembered one with the command line over it. A
// missing or damaged file gives the command line's (a damaged one is logged).
platform::WindowPlacement StartingWindow(const Options& o);
// Writes what the window system knows of the window now.
bool RememberWindow();

}  // namespace app
