/*
 * Checks the program's text inputs: command-line arguments, script lines and the quoting used in
 * error messages. Both parsers return a result that holds an error string beside the parsed data,
 * and an empty error means success. The tests therefore look at the error first and read the
 * options or commands only after that. For bad input they check that the message points to the
 * culprit, by argument or by line number, and not its full wording.
 */
#include "command_line.h"

#include <gtest/gtest.h>

#include "quote.h"
#include "script.h"

namespace {

using app::ParseCommandLine;
using app::ParseScript;
using Kind = app::ScriptCommand::Kind;

TEST(CommandLine, ReadsEveryOption) {
  const auto r =
      ParseCommandLine({"--headless",   "--render", "--scene",    "5",       "--frames", "60",
                        "--dt",         "0.02",     "--script",   "s.txt",   "--dump",   "d.json",
                        "--screenshot", "s.png",    "--data-dir", "/tmp/x",  "--log",    "l.txt",
                        "--seed",       "9",        "--window",   "800x600", "--level",  "20",
                        "--sound",      "a.wav"});
  // Fatal, since option values mean nothing once parsing has failed.
  ASSERT_EQ(r.error, "");
  const app::Options& o = r.options;
  EXPECT_TRUE(o.headless);
  EXPECT_TRUE(o.render);
  EXPECT_EQ(o.scene, 5);
  EXPECT_EQ(o.frames, 60);
  EXPECT_DOUBLE_EQ(o.dt, 0.02);
  EXPECT_EQ(o.script, "s.txt");
  EXPECT_EQ(o.dump, "d.json");
  EXPECT_EQ(o.screenshot, "s.png");
  EXPECT_EQ(o.dataDir, "/tmp/x");
  EXPECT_EQ(o.log, "l.txt");
  EXPECT_EQ(o.seed, 9u);
  EXPECT_EQ(o.windowWidth, 800);
  EXPECT_EQ(o.windowHeight, 600);
  EXPECT_EQ(o.level, 20);
  EXPECT_EQ(o.sound, "a.wav");
}

TEST(CommandLine, DefaultsAreAWindowAtSixtyFramesASecond) {
  const auto r = ParseCommandLine({});
  ASSERT_EQ(r.error, "");
  EXPECT_FALSE(r.options.headless);
  EXPECT_DOUBLE_EQ(r.options.dt, 1.0 / 60.0);
  EXPECT_EQ(r.options.windowWidth, 1280);
  EXPECT_EQ(r.options.windowHeight, 720);
  // frames and level are optional values: left out, they are absent and not zero, so a caller can
  // tell "not given" from a number.
  EXPECT_FALSE(r.options.frames.has_value());
  EXPECT_FALSE(r.options.level.has_value()) << "the stored level is left as it is";
}

// Each case pairs arguments with a piece of text the error must contain. Where a value is not a
// number, such as "ten" or "twenty", some cases expect the value itself to be quoted. Where an
// option needs another, as --frames and --sound need --headless, the error must name the missing
// one.
TEST(CommandLine, BadArgumentsAreNamed) {
  struct Case {
    std::vector<std::string> args;
    std::string mention;
  };
  const Case cases[] = {
      {{"--bogus"}, "--bogus"},
      {{"--headless", "--frames"}, "--frames"},
      {{"--headless", "--frames", "-3"}, "--frames"},
      {{"--headless", "--frames", "ten"}, "ten"},
      {{"--headless", "--dt", "0"}, "--dt"},
      {{"--headless", "--dt", "nan"}, "--dt"},
      {{"--headless", "--scene", "x"}, "--scene"},
      {{"--window", "100"}, "--window"},
      {{"--window", "10x10"}, "--window"},
      {{"--seed", "-1"}, "--seed"},
      {{"--frames", "10"}, "--headless"},
      {{"--headless", "--dump"}, "--dump"},
      {{"--headless", "--sound"}, "--sound"},
      {{"--sound", "a.wav"}, "--headless"},
      {{"--level"}, "--level"},
      {{"--level", "0"}, "--level"},
      {{"--level", "-2"}, "--level"},
      {{"--level", "twenty"}, "twenty"},
      {{"--level", "10000"}, "--level"},
      {{"--write-icon"}, "--write-icon"},
      {{"--write-icon", "i.png"}, "--write-icon"},
      {{"--write-icon", "i.png", "15"}, "--write-icon"},
      {{"--write-icon", "i.png", "1025"}, "--write-icon"},
      {{"--write-icon", "i.png", "big"}, "big"},
  };
  for (const Case& c : cases) {
    const auto r = ParseCommandLine(c.args);
    // Looks for the text anywhere in the message, so the wording around it may change freely.
    EXPECT_NE(r.error.find(c.mention), std::string::npos)
        << "args: " << testing::PrintToString(c.args) << " error: " << r.error;
  }
}

TEST(Script, ParsesEveryCommand) {
  const auto s = ParseScript(
      "# a comment\n"
      "frames 3\n"
      "press 10 20\n"
      "move 11.5 -2\n"
      "release\n"
      "\n"
      "wpress 1 2\n"
      "wmove 3 4\n"
      "down Canvas/Launch\n"
      "up Canvas/Launch\n"
      "click Canvas/Gas Button\n"
      "key Escape\n"
      "scroll -1.5\n"
      "text \"he said \\\"hi\\\"\"\n"
      "screenshot out.png\n"
      "dump out.json\n");
  ASSERT_EQ(s.error, "");
  ASSERT_EQ(s.commands.size(), 14u);
  EXPECT_EQ(s.commands[0].kind, Kind::Frames);
  EXPECT_EQ(s.commands[0].count, 3);
  EXPECT_EQ(s.commands[0].line, 2);
  // Exact comparison works because 11.5, -2 and -1.5 have exact binary forms.
  EXPECT_EQ(s.commands[2].x, 11.5f);
  EXPECT_EQ(s.commands[2].y, -2.0f);
  // The path runs to the end of the line, so a name with a space needs no quotes; text, by
  // contrast, takes a quoted string.
  EXPECT_EQ(s.commands[8].argument, "Canvas/Gas Button");
  EXPECT_EQ(s.commands[10].x, -1.5f);
  EXPECT_EQ(s.commands[11].argument, "he said \"hi\"");
  EXPECT_EQ(s.commands[13].kind, Kind::Dump);
  EXPECT_EQ(s.commands[13].line, 16);
}

// A word after "down" or "up" makes it a press or a release of that key. The key's name keeps the
// case it was typed in, as "Up" shows.
TEST(Script, AKeyIsTappedOrHeldUntilLetGo) {
  const auto s = ParseScript("key down d\nkey up d\nkey down\nkey Up\n");
  ASSERT_EQ(s.error, "");
  ASSERT_EQ(s.commands.size(), 4u);
  EXPECT_EQ(s.commands[0].kind, Kind::KeyDown);
  EXPECT_EQ(s.commands[0].argument, "d");
  EXPECT_EQ(s.commands[1].kind, Kind::KeyUp);
  // Alone, "down" and "up" are the arrow keys, tapped.
  EXPECT_EQ(s.commands[2].kind, Kind::Key);
  EXPECT_EQ(s.commands[2].argument, "down");
  EXPECT_EQ(s.commands[3].argument, "Up");
}

TEST(Script, BadLinesAreNamedByNumber) {
  struct Case {
    std::string text;
    std::string prefix;
  };
  const Case cases[] = {
      {"frames 1\njump 3\n", "line 2:"},
      {"frames\n", "line 1:"},
      {"frames 1.5\n", "line 1:"},
      {"frames -1\n", "line 1:"},
      {"\n\npress 1\n", "line 3:"},
      {"press a b\n", "line 1:"},
      {"release now\n", "line 1:"},
      {"click\n", "line 1:"},
      {"text hello\n", "line 1:"},
      {"text \"open\n", "line 1:"},
      {"clipboard kraylo1:AAAA\n", "line 1:"},
      {"scroll inf\n", "line 1:"},
      {"app sleep\n", "line 1:"},
      {"app\n", "line 1:"},
      {"key\n", "line 1:"},
      {"key down a b\n", "line 1:"},
      {"key hold a\n", "line 1:"},
  };
  for (const Case& c : cases) {
    const auto s = ParseScript(c.text);
    EXPECT_EQ(s.error.rfind(c.prefix, 0), 0u) << c.text << " -> " << s.error;
    // One bad line voids the whole script: in the first case "frames 1" is valid, yet no command
    // is returned.
    EXPECT_TRUE(s.commands.empty());
  }
}

// What a message refuses is quoted whole up to 200 bytes; past that it is
// cut where a character begins, and its length is said.
TEST(Quote, CutsWhatIsLongAtACharacterAndSaysItsLength) {
  // Builds the expected text: an opening quote, the inner part, then a tail that brings its own
  // closing quote.
  auto quoted = [](const std::string& inner, const char* tail) {
    std::string out = "'";
    out += inner;
    out += tail;
    return out;
  };
  EXPECT_EQ(app::Quote("ten"), "'ten'");
  // The limit is inclusive: 200 bytes are quoted whole, and 201 are cut to 200 with the length
  // added.
  EXPECT_EQ(app::Quote(std::string(200, 'a')), quoted(std::string(200, 'a'), "'"));
  EXPECT_EQ(app::Quote(std::string(201, 'a')), quoted(std::string(200, 'a'), "...' (201 bytes)"));
  // 'x' then two-byte characters: byte 200 is the second half of one.
  std::string accents = "x";
  for (int i = 0; i < 150; ++i) accents += "\xc3\xa9";
  // The text has 1 + 150 × 2 = 301 bytes, and its two-byte characters begin at odd offsets. A cut
  // at 200 would split the one that begins at 199, so 199 bytes are kept.
  EXPECT_EQ(app::Quote(accents), quoted(accents.substr(0, 199), "...' (301 bytes)"));
}

}  // namespace
