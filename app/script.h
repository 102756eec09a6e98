#pragma once
// Headless scripts: plain text, one command a line, '#' starts a comment.
//   frames N | press X Y | move X Y | release | wpress X Y | wmove X Y
//   down PATH | up PATH | click PATH | key NAME | key down NAME | key up NAME
//   scroll DY | text "..." | clipboard "..."
//   app focus-lost | app focus-gained | app pause | app resume
//   screenshot FILE | dump FILE
// Pointer positions are screen pixels with the origin at the bottom left;
// wpress/wmove take world units through the main camera.
#include <string>
#include <vector>

namespace app {

struct ScriptCommand {
  enum class Kind {
    Frames,
    Press,
    Move,
    Release,
    WPress,
    WMove,
    Down,
    Up,
    Click,
    Key,
    KeyDown,  // key down NAME: held until key up NAME
    KeyUp,
    Scroll,
    Text,
    Clipboard,  // clipboard "...": what a paste takes from now on
    App,
    Screenshot,
    Dump,
  };
  Kind kind = Kind::Frames;
  int line = 0;
  int count = 0;   // frames
  float x = 0.0f;  // press, move, wpress, wmove; scroll uses x as dy
  float y = 0.0f;
  std::string argument;  // path, key name, text, application event, file
  std::string source;    // the line as written, for messages
};

struct Script {
  std::vector<ScriptCommand> commands;
  std::string error;  // "line N: ..." when the script does not parse
};

Script ParseScript(const std::string& text);
// Reads and parses a file; a missing file is an error too.
Script LoadScript(const std::string& path);

}  // namespace app
