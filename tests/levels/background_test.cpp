// The custom background: the picture test of the background menu against a
// server on the loopback address (what is accepted, what is refused, and
// that frames keep coming meanwhile), the empty field, the menu's look for a
// connection in the endless run, the plane's size and tiling for the screen
// and zoom, its scrolling, and a custom picture lasting into the next scene.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "base/names.h"
#include "base/settings.h"
#include "base/stored_preferences.h"
#include "common/http_server.h"
#include "common/png_bytes.h"
#include "common/world.h"
#include "levels/back_activ.h"
#include "platform/backends.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/services/application.h"
#include "platform/ui/canvas.h"
#include "platform/ui/input_field.h"
#include "platform/ui/ui_factory.h"
#include "shell/change_background.h"
#include "workshop/massive.h"

namespace {

using game::backActiv;
using game::ChangeBackground;
using game::StoredPreferences;
using platform::GameObject;
using testing_support::HttpReply;
using testing_support::HttpServer;
using testing_support::LogContains;

constexpr char kRefusedLine[] = "Url is not correct or the image is not seamless";

std::string Png(int w, int h) {
  const auto bytes = testing_support::PngDeclaring(
      static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(h),
      static_cast<std::size_t>(h) * (1 + 3 * static_cast<std::size_t>(w)));
  return std::string(bytes.begin(), bytes.end());
}

HttpReply Reply(std::string body, std::string type = "image/png") {
  HttpReply r;
  r.body = std::move(body);
  r.contentType = std::move(type);
  return r;
}

// The main camera with the workshop and the background plane, and the
// background menu with its windows, as a play scene hands them over.
class BackgroundWorld : public testing_support::World {
 protected:
  void SetUp() override {
    World::SetUp();
    platform::Screen::SetSize(1920, 1080);
    game::Settings::current().downloadSeconds = 0.5;
    game::Settings::current().probeUrl = server.Url("/page.html");
    server.Serve("/page.html", Reply("<html><body>hello</body></html>", "text/html"));
  }

  void Build(bool endless = false) {
    camera = GameObject::Create("Main Camera");
    camera->tag = game::Tags::kMainCamera;
    camera->SetActive(false);
    camera->AddComponent<platform::Camera>();
    camera->AddComponent<game::Massive>()->endless = endless;
    plane = GameObject::Create("Background");
    plane->AddComponent<platform::MeshRenderer>();
    plane->SetActive(false);
    if (!material)
      material = platform::Material::Create("Background", platform::Color::white(), standard);
    platform::Transform* ui = platform::UiFactory::CreateCanvas("Canvas")->transform();
    const auto window = [&](const char* name, bool shown) {
      GameObject* go = platform::UiFactory::CreateObject(name, ui, {});
      go->SetActive(shown);
      return go;
    };
    GameObject* backWindow = window("BackWindow", true);
    GameObject* loading = window("Loading", false);
    GameObject* swipe = window("Swipe", false);
    changer = camera->AddComponent<ChangeBackground>();
    changer->background = plane;
    changer->material = material;
    changer->text = standard;
    changer->loading = loading;
    changer->backWindow = backWindow;
    changer->swipe = swipe;

    GameObject* host = GameObject::Create("BackMenu");
    host->SetActive(false);
    menu = host->AddComponent<backActiv>();
    menu->backgroundChangeMenu = backWindow;
    menu->url = platform::UiFactory::CreateInputField("Url", ui, {}, "Enter image url...");
    menu->error = window("Error", false);
    menu->loading = loading;
    menu->errorConnection = window("ErrorConnection", false);
    menu->swipe = swipe;
    camera->SetActive(true);
    host->SetActive(true);
    Step();
  }

  // Frames, a little real time apart, while `going` holds (ten seconds of
  // real time at most, or `most` frames); how many ran.
  int FramesWhile(const std::function<bool()>& going, int most = 1 << 30) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    int frames = 0;
    while (going() && frames < most && std::chrono::steady_clock::now() < giveUp) {
      Step();
      ++frames;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return frames;
  }

  // Types the address, submits it and runs frames until the loading window
  // has gone; how many ran.
  int SubmitAndWait(const std::string& address) {
    menu->url->SetText(address);
    menu->Submit();
    const int frames = FramesWhile([] { return IsShown("Canvas/Loading"); });
    EXPECT_FALSE(IsShown("Canvas/Loading")) << address << ": still loading";
    return frames;
  }

  HttpServer server;
  std::shared_ptr<platform::Texture2D> standard = platform::Texture2D::Create(4, 4);
  std::shared_ptr<platform::Material> material;
  GameObject* camera = nullptr;
  GameObject* plane = nullptr;
  ChangeBackground* changer = nullptr;
  backActiv* menu = nullptr;
};

struct Download {
  const char* name;
  const char* path;  // served by the test's server; a full address otherwise
  int side;          // of the picture applied; 0 when refused
};

class BackgroundDownload : public BackgroundWorld,
                           public ::testing::WithParamInterface<Download> {};

TEST_P(BackgroundDownload, OnlyASquarePictureNotEightWideIsApplied) {
  server.Serve("/512.png", Reply(Png(512, 512)));
  server.Serve("/512x256.png", Reply(Png(512, 256)));
  server.Serve("/8.png", Reply(Png(8, 8)));
  server.Serve("/16.png", Reply(Png(16, 16)));
  server.Serve("/50000.png", Reply(std::string([] {
                 const auto b = testing_support::PngDeclaring(50000, 50000, 64);
                 return std::string(b.begin(), b.end());
               }())));
  server.Serve("/big.png", Reply(Png(512, 512) + std::string(std::size_t{9} << 20, '\0')));
  server.Redirect("/to-file", "file:///etc/passwd");
  HttpReply slow = Reply(Png(16, 16));
  slow.delaySeconds = 2.0;
  server.Serve("/slow.png", slow);
  Build();

  const Download& d = GetParam();
  const std::string path = d.path;
  const std::string address = path == "refused" ? HttpServer::RefusingUrl()
                              : path[0] == '/'  ? server.Url(path)
                                                : path;
  const int frames = SubmitAndWait(address);
  // The routine waited for the reply frame by frame, not inside Submit.
  EXPECT_GE(frames, 1);
  if (path == "/slow.png") {
    EXPECT_GT(frames, 20);
  }
  EXPECT_EQ(StoredPreferences::GetString(StoredPreferences::kUrl), address);
  if (d.side > 0) {
    ASSERT_TRUE(material->mainTexture);
    EXPECT_EQ(material->mainTexture->width(), d.side);
    EXPECT_EQ(material->mainTexture->height(), d.side);
    EXPECT_EQ(plane->GetComponent<platform::MeshRenderer>()->sharedMaterial(), material);
    EXPECT_TRUE(plane->activeSelf());
    EXPECT_TRUE(ChangeBackground::backgroundChanged);
    EXPECT_FALSE(IsShown("Canvas/BackWindow"));
    EXPECT_TRUE(IsShown("Canvas/Swipe"));
    EXPECT_FALSE(IsShown("Canvas/Error"));
  } else {
    EXPECT_EQ(material->mainTexture, standard);
    EXPECT_FALSE(plane->activeSelf());
    EXPECT_FALSE(ChangeBackground::backgroundChanged);
    EXPECT_TRUE(IsShown("Canvas/Error"));
    EXPECT_TRUE(IsShown("Canvas/BackWindow"));
    EXPECT_TRUE(LogContains(kRefusedLine));
  }
  if (path == "/50000.png") {
    EXPECT_TRUE(LogContains("not decoded, the picture declares 50000x50000"));
  }
  if (path == "not an address") {
    EXPECT_TRUE(LogContains("no request can be made from"));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Replies, BackgroundDownload,
    ::testing::Values(
        Download{"Square512", "/512.png", 512}, Download{"Square16", "/16.png", 16},
        Download{"NotSquare", "/512x256.png", 0}, Download{"EightWide", "/8.png", 0},
        Download{"WebPage", "/page.html", 0}, Download{"Declares50000", "/50000.png", 0},
        Download{"OverTheCap", "/big.png", 0}, Download{"RedirectToFile", "/to-file", 0},
        Download{"PastTheTimeOut", "/slow.png", 0}, Download{"ConnectionRefused", "refused", 0},
        Download{"NotAnAddress", "not an address", 0}),
    [](const ::testing::TestParamInfo<Download>& info) { return std::string(info.param.name); });

TEST_F(BackgroundWorld, AnEmptyFieldIsStoredAndShowsTheError) {
  Build();
  StoredPreferences::SetString(StoredPreferences::kUrl, "https://example.com/old.png");
  menu->url->SetText("");
  menu->Submit();
  EXPECT_TRUE(StoredPreferences::HasKey(StoredPreferences::kUrl));
  EXPECT_EQ(StoredPreferences::GetString(StoredPreferences::kUrl), "");
  EXPECT_TRUE(IsShown("Canvas/Error"));
  EXPECT_FALSE(IsShown("Canvas/Loading"));
  EXPECT_TRUE(LogContains(kRefusedLine));
  Steps(5);
  EXPECT_EQ(server.requestsServed(), 0);
}

// In the endless run the menu offers the stored address again and tells a
// player who is offline so; in the designed levels it does neither.
TEST_F(BackgroundWorld, TheEndlessMenuLooksForAConnection) {
  StoredPreferences::SetString(StoredPreferences::kUrl, "https://example.com/mine.png");
  game::Settings::current().probeUrl = HttpServer::RefusingUrl();
  for (const bool endless : {false, true}) {
    LoadScene([this, endless] { Build(endless); });
    // Long enough for a refused connection, many times over.
    FramesWhile([] { return !IsShown("Canvas/ErrorConnection"); }, 200);
    EXPECT_EQ(menu->url->text(), endless ? "https://example.com/mine.png" : "") << endless;
    EXPECT_EQ(IsShown("Canvas/ErrorConnection"), endless) << endless;
  }
  // Online, no window.
  game::Settings::current().probeUrl = server.Url("/page.html");
  LoadScene([this] { Build(true); });
  const int before = server.requestsServed();
  FramesWhile([&] { return server.requestsServed() == before; });
  Steps(5);
  EXPECT_FALSE(IsShown("Canvas/ErrorConnection"));
}

TEST_F(BackgroundWorld, OpeningTheMenuClearsTemporaryObjectsAndClosingItShowsTheSwipe) {
  Build();
  GameObject::Create("Hint")->tag = game::Tags::kDelete;
  menu->backgroundChangeMenu->SetActive(false);
  menu->swipe->SetActive(true);
  menu->Activate();
  Step();
  EXPECT_EQ(GameObject::FindWithTag(game::Tags::kDelete), nullptr);
  EXPECT_FALSE(IsShown("Canvas/Swipe"));
  EXPECT_TRUE(IsShown("Canvas/BackWindow"));
  menu->DeActive();
  EXPECT_TRUE(IsShown("Canvas/Swipe"));
}

// The plane is (a W / H x 1.8) by (a x 1.8), a the zoom x 2.3 to the nearest
// whole number, a tie to the even one; a wide screen repeats the picture more.
TEST_F(BackgroundWorld, ThePlaneIsSizedAndTiledForTheScreenAndZoom) {
  struct Case {
    int w, h;
    float zoom;
    float a;
    platform::Vector2 tiling;
  };
  const Case cases[] = {
      {1920, 1080, 38.0f, 87.0f, {2.3f, 1.3f}},   // 87.4
      {1920, 1080, 45.0f, 104.0f, {2.3f, 1.3f}},  // 103.5
      {1440, 1080, 15.0f, 34.0f, {2.0f, 1.5f}},   // 34.5
      {1590, 1000, 5.0f, 12.0f, {2.3f, 1.3f}},    // a ratio of 1.59 is wide already
  };
  material = platform::Material::Create("Background");
  for (const Case& c : cases) {
    platform::Screen::SetSize(c.w, c.h);
    GameObject* cam = GameObject::Create("Camera");
    cam->SetActive(false);
    cam->AddComponent<platform::Camera>()->orthographicSize = c.zoom;
    auto* sized = cam->AddComponent<ChangeBackground>();
    sized->background = plane = GameObject::Create("Background");
    sized->material = material;
    cam->SetActive(true);
    const platform::Vector3 scale = plane->transform()->localScale();
    EXPECT_FLOAT_EQ(scale.x, c.a * static_cast<float>(c.w) / static_cast<float>(c.h) * 1.8f)
        << c.zoom;
    EXPECT_FLOAT_EQ(scale.y, c.a * 1.8f) << c.zoom;
    EXPECT_EQ(scale.z, 0.0f);
    EXPECT_EQ(material->mainTextureScale, c.tiling) << c.w << "x" << c.h;
  }
}

TEST_F(BackgroundWorld, ThePictureScrollsWithTheCamera) {
  std::string error;
  ASSERT_TRUE(platform::InstallBackend({}, *engine, error)) << error;
  Build();
  // Two world units a frame to the right: the offset grows by 2 / del a frame.
  for (int i = 1; i <= 10; ++i) {
    camera->transform()->SetPosition({2.0f * static_cast<float>(i), 0.0f, -10.0f});
    Step();
  }
  EXPECT_GT(changer->xPos, 10.0f);
  EXPECT_FLOAT_EQ(material->mainTextureOffset.x, changer->xPos / 100.0f);
  EXPECT_FLOAT_EQ(material->mainTextureOffset.y, changer->yPos / 100.0f);
}

// The picture is fetched a second time to be applied; should that one not
// come as a picture, the background stays as it was, never the placeholder.
TEST_F(BackgroundWorld, ASecondDownloadThatFailsLeavesTheBackground) {
  Build();
  menu->loading->SetActive(true);
  changer->SetBackground(server.Url("/page.html"));
  FramesWhile([] { return IsShown("Canvas/Loading"); });
  EXPECT_FALSE(IsShown("Canvas/Loading"));
  EXPECT_EQ(material->mainTexture, standard);
  EXPECT_FALSE(plane->activeSelf());
  EXPECT_FALSE(ChangeBackground::backgroundChanged);
}

TEST_F(BackgroundWorld, ACustomPictureLastsIntoTheNextScene) {
  server.Serve("/512.png", Reply(Png(512, 512)));
  LoadScene([this] { Build(); });
  SubmitAndWait(server.Url("/512.png"));
  ASSERT_TRUE(ChangeBackground::backgroundChanged);
  LoadScene([this] { Build(); });
  EXPECT_TRUE(plane->activeSelf());
  EXPECT_EQ(material->mainTexture->width(), 512);
}

}  // namespace
