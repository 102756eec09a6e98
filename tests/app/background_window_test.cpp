// The background window played by the real binary: the player opens it
// (offline in a headless run, so the no-connection window comes first),
// types an address served on this machine and submits it. A square picture
// goes on the background and stays there in the reloaded scene; a picture
// that is not square, or an empty field, shows the error window and leaves
// the scene's own picture. The address is stored either way.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "common/http_server.h"
#include "common/png_bytes.h"
#include "common/script_run.h"

namespace {

using testing_support::HttpReply;
using testing_support::HttpServer;

constexpr char kWindow[] = "Canvas/BackgroundWindow";

HttpReply Png(int w, int h) {
  const auto bytes = testing_support::PngDeclaring(
      static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(h),
      static_cast<std::size_t>(h) * (1 + 3 * static_cast<std::size_t>(w)));
  HttpReply r;
  r.body.assign(bytes.begin(), bytes.end());
  r.contentType = "image/png";
  return r;
}

struct Typed {
  const char* name;
  const char* path;  // served by the test's server; empty: nothing typed
  int side;          // of the picture applied; 0 when refused
};

class BackgroundWindowScenario : public testing_support::ScriptRun,
                                 public ::testing::WithParamInterface<Typed> {
 protected:
  BackgroundWindowScenario() : ScriptRun("kraylo-backdrop-") {}
  HttpServer server;
};

TEST_P(BackgroundWindowScenario, ASubmittedAddressIsStoredAndOnlyASquarePictureIsApplied) {
  server.Serve("/square.png", Png(64, 64));
  server.Serve("/wide.png", Png(64, 32));
  const Typed& t = GetParam();
  const std::string address = *t.path ? server.Url(t.path) : "";
  const std::string w = kWindow;
  std::string script = "frames 2\nclick Canvas/TwoCanvas/BackgroundMenu\nframes 30\n";
  script += "dump " + Out("opened.json") + "\n";
  script += "click " + w + "/NoConnection/Panel/OK\nframes 2\n";
  script += "click " + w + "/Panel/Url\nframes 2\n";
  if (!address.empty()) script += "text \"" + address + "\"\nframes 2\n";
  // Frames enough for two downloads from this machine many times over, also
  // when the machine is busy: headless frames take no wall time of their own,
  // and the downloads run on the wall clock.
  script += "click " + w + "/Panel/Submit\nframes 6000\n";
  script += "dump " + Out("submitted.json") + "\n";
  script += "click Canvas/Restart\nframes 60\n";
  script += "dump " + Out("reloaded.json") + "\n";
  ASSERT_TRUE(Play(script));

  const nlohmann::json opened = Dump("opened.json");
  EXPECT_TRUE(Shown(opened, w));
  EXPECT_TRUE(Shown(opened, w + "/NoConnection"));

  const nlohmann::json submitted = Dump("submitted.json");
  EXPECT_EQ(submitted["store"]["url"], address);
  for (const char* name : {"submitted.json", "reloaded.json"}) {
    const nlohmann::json dump = Dump(name);
    const nlohmann::json* cam = Object(dump, "Main Camera");
    ASSERT_NE(cam, nullptr);
    const nlohmann::json& picture = (*cam)["background"]["picture"];
    EXPECT_TRUE(Shown(dump, "Background")) << name;
    if (t.side > 0) {
      EXPECT_EQ(picture["width"], t.side) << name;
      EXPECT_EQ((*cam)["background"]["changed"], true) << name;
    } else {
      EXPECT_EQ(picture["name"], "background") << name;
      EXPECT_EQ((*cam)["background"]["changed"], false) << name;
    }
  }
  EXPECT_EQ(Shown(submitted, w), t.side == 0);
  EXPECT_EQ(Shown(submitted, w + "/BackgroundError"), t.side == 0);
  EXPECT_FALSE(Shown(submitted, w + "/Panel/Loading"));
}

INSTANTIATE_TEST_SUITE_P(Addresses, BackgroundWindowScenario,
                         ::testing::Values(Typed{"Square", "/square.png", 64},
                                           Typed{"NotSquare", "/wide.png", 0},
                                           Typed{"Empty", "", 0}),
                         [](const ::testing::TestParamInfo<Typed>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
