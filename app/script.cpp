/*
 * Reads a script into a list of commands, one per line, for Execute to run later. LoadScript
 * fetches the text and hands it to ParseScript, which looks up the first word in a table, checks
 * the rest as that entry demands and records the line number and text for later messages. A script
 * is accepted whole or not at all: the first bad line empties the command list and sets the error,
 * so no run starts on half a script.
 */
#include "script.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "quote.h"

namespace app {
namespace {

using Kind = ScriptCommand::Kind;

// Far more than any scripted run needs; a longer file is not a script.
constexpr std::size_t kMaxScriptBytes = 16u << 20;

// One row of the command table. args selects the check that ParseScript applies to the rest of the
// line and which fields of the command it fills.
struct Spec {
  const char* name;
  Kind kind;
  enum Args { None, Count, Point, Word, Number, Quoted } args;
};

// KeyDown and KeyUp have no row: both are written as "key" lines and told apart after the
// arguments are read.
constexpr Spec kSpecs[] = {
    {"frames", Kind::Frames, Spec::Count},  {"press", Kind::Press, Spec::Point},
    {"move", Kind::Move, Spec::Point},      {"release", Kind::Release, Spec::None},
    {"wpress", Kind::WPress, Spec::Point},  {"wmove", Kind::WMove, Spec::Point},
    {"down", Kind::Down, Spec::Word},       {"up", Kind::Up, Spec::Word},
    {"click", Kind::Click, Spec::Word},     {"key", Kind::Key, Spec::Word},
    {"scroll", Kind::Scroll, Spec::Number}, {"text", Kind::Text, Spec::Quoted},
    {"app", Kind::App, Spec::Word},         {"screenshot", Kind::Screenshot, Spec::Word},
    {"dump", Kind::Dump, Spec::Word},       {"clipboard", Kind::Clipboard, Spec::Quoted},
};

// The whole string must be a number, and a finite one: from_chars would also accept "inf" and
// "nan".
bool ParseFloat(const std::string& s, float& out) {
  const char* end = s.data() + s.size();
  auto [ptr, ec] = std::from_chars(s.data(), end, out);
  return !s.empty() && ec == std::errc() && ptr == end && std::isfinite(out);
}

// The carriage return is stripped as well, so files with Windows line ends read the same.
std::string Trim(const std::string& s) {
  const auto b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return "";
  const auto e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

// A double-quoted string with \" \\ \n escapes; nothing may follow it.
bool ParseQuoted(const std::string& s, std::string& out, std::string& err) {
  // Two characters is the least a quoted string can have: "" is valid and gives empty text.
  if (s.size() < 2 || s.front() != '"') {
    err = "a double-quoted string is needed";
    return false;
  }
  out.clear();
  for (std::size_t i = 1; i < s.size(); ++i) {
    const char c = s[i];
    // The character after a backslash is consumed here, so an escaped quote does not end the
    // string: "a\"b" gives a"b. Apart from n, which becomes a line break, it is taken as it
    // stands.
    if (c == '\\' && i + 1 < s.size()) {
      const char n = s[++i];
      out += n == 'n' ? '\n' : n;
    } else if (c == '"') {
      if (i + 1 != s.size()) {
        err = "nothing may follow the closing quote";
        return false;
      }
      return true;
    } else {
      out += c;
    }
  }
  err = "the string has no closing quote";
  return false;
}

// What the window or the phone says of the application as a whole.
constexpr const char* kAppEvents[] = {"focus-lost", "focus-gained", "pause", "resume"};

bool IsAppEvent(const std::string& word) {
  for (const char* e : kAppEvents)
    if (word == e) return true;
  return false;
}

}  // namespace

Script ParseScript(const std::string& text) {
  Script script;
  std::istringstream in(text);
  std::string raw;
  int lineNo = 0;
  while (std::getline(in, raw)) {
    ++lineNo;
    std::string line = Trim(raw);
    if (line.empty() || line[0] == '#') continue;
    // For a lone word this is npos, and substr then takes the whole line.
    const std::size_t sp = line.find_first_of(" \t");
    const std::string word = line.substr(0, sp);
    const std::string rest = sp == std::string::npos ? "" : Trim(line.substr(sp));
    auto fail = [&](const std::string& msg) {
      script.error = "line " + std::to_string(lineNo) + ": " + msg + " (" + Quote(line) + ")";
      script.commands.clear();
      return script;
    };
    const Spec* spec = nullptr;
    for (const Spec& s : kSpecs)
      if (word == s.name) spec = &s;
    if (!spec) return fail("unknown command " + Quote(word));

    ScriptCommand cmd;
    cmd.kind = spec->kind;
    cmd.line = lineNo;
    cmd.source = line;
    // The parts are split at white space for counting and for numbers, while rest keeps its inner
    // spaces, which Word and Quoted arguments need.
    std::istringstream args(rest);
    std::vector<std::string> parts;
    for (std::string p; args >> p;) parts.push_back(p);
    switch (spec->args) {
      case Spec::None:
        if (!parts.empty()) return fail(word + " takes no arguments");
        break;
      case Spec::Count: {
        float n = 0.0f;
        // The count is read as a float, so "1e3" means 1000 frames and "2.5" is refused. The upper
        // limit is tested before the cast, which would be undefined for a value no int can hold;
        // up to that limit a float holds whole numbers exactly.
        if (parts.size() != 1 || !ParseFloat(parts[0], n) || n < 0.0f || n != std::floor(n) ||
            n > 10'000'000.0f)
          return fail(word + " needs a whole number of frames");
        cmd.count = static_cast<int>(n);
        break;
      }
      case Spec::Point:
        if (parts.size() != 2 || !ParseFloat(parts[0], cmd.x) || !ParseFloat(parts[1], cmd.y))
          return fail(word + " needs two numbers, X and Y");
        break;
      case Spec::Word:
        if (rest.empty()) return fail(word + " needs an argument");
        // Takes all of the rest, not just its first part, so an object path or file name may
        // contain spaces without quotes.
        cmd.argument = rest;
        break;
      case Spec::Number:
        if (parts.size() != 1 || !ParseFloat(parts[0], cmd.x))
          return fail(word + " needs a number");
        break;
      case Spec::Quoted: {
        std::string err;
        if (!ParseQuoted(rest, cmd.argument, err)) return fail(word + ": " + err);
        break;
      }
    }
    // "key down" alone taps the Down arrow; with a name after it, it holds that key.
    if (cmd.kind == Kind::Key && parts.size() == 2 && (parts[0] == "down" || parts[0] == "up")) {
      // "key down a" becomes KeyDown with the argument "a"; "key a" stays a plain tap.
      cmd.kind = parts[0] == "down" ? Kind::KeyDown : Kind::KeyUp;
      cmd.argument = parts[1];
    } else if (cmd.kind == Kind::Key && parts.size() != 1) {
      return fail("key needs a key name, or down or up and a key name");
    }
    // Checked here because Execute tells the events apart by prefix and by "pause" alone, and
    // would take an unknown word for a resume.
    if (cmd.kind == Kind::App && !IsAppEvent(cmd.argument))
      return fail("app needs focus-lost, focus-gained, pause or resume");
    script.commands.push_back(std::move(cmd));
  }
  return script;
}

Script LoadScript(const std::string& path) {
  Script s;
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(path, ec);
  if (ec || !std::filesystem::exists(status)) {
    s.error = "cannot read the script file " + Quote(path);
    return s;
  }
  // A folder reads as nothing and a device as an endless stream: neither is
  // a script.
  if (!std::filesystem::is_regular_file(status)) {
    s.error = "the script " + Quote(path) + " is not a plain file";
    return s;
  }
  std::ifstream f(path, std::ios::binary);
  if (!f) {
    s.error = "cannot read the script file " + Quote(path);
    return s;
  }
  std::string text;
  char buf[65536];
  // The last read usually comes up short and fails, yet it has delivered bytes: gcount keeps that
  // tail, and the next read returns none and ends the loop.
  while (f.read(buf, sizeof buf) || f.gcount() > 0) {
    text.append(buf, static_cast<std::size_t>(f.gcount()));
    // Tested after each block, so the text exceeds the limit by at most one buffer before reading
    // stops.
    if (text.size() > kMaxScriptBytes) {
      s.error = "the script " + Quote(path) + " is longer than " +
                std::to_string(kMaxScriptBytes >> 20) + " MB";
      return s;
    }
  }
  return ParseScript(text);
}

}  // namespace app
