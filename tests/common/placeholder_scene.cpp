/*
 * Builds a scene in code that shows many kinds of drawing side by side. BuildPlaceholderScene()
 * lays out wheels, icons, ribbons, a rope, coins at several depths, a particle burst and the
 * widget showcase, with helpers that each make one picture or one wavy mesh. Once the scene runs,
 * Heartbeat keeps it moving: it turns its wheel, scrolls the background through a material it
 * shares with the plane, and logs a beat at intervals. RegisterPlaceholderScene() enters the
 * builder in the scene list under a fixed index.
 */
#include "common/placeholder_scene.h"

#include <cmath>
#include <string>
#include <vector>

#include "base/names.h"
#include "common/widget_showcase.h"
#include "content/pictures.h"
#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/overlay.h"
#include "platform/render/particle_burst.h"
#include "platform/render/sprite_renderer.h"
#include "platform/services/application.h"
#include "platform/time/time.h"
#include "scenes/play_scene.h"
#include "shell/back_key.h"

namespace game {

using namespace platform;

void Heartbeat::Start() {
  StartRoutine(Beat());
}

void Heartbeat::Update() {
  // A slow turn, so a dump shows the scene is alive.
  transform()->Rotate({0.0f, 0.0f, 90.0f * Time::deltaTime()});
  if (scrolling) scrolling->mainTextureOffset += scrollSpeed * Time::deltaTime();
  // An alpha of 0 switches the band off. Its height is a fourteenth of the screen's: on 700 pixels
  // it is 50, starting at 650.
  if (overlay.a > 0.0f) {
    const float h = static_cast<float>(Screen::height()) / 14.0f;
    Overlay::DrawRect(
        Rect(0, static_cast<float>(Screen::height()) - h, static_cast<float>(Screen::width()), h),
        overlay);
  }
}

// Never finishes by itself. The wait comes first, so beat 1 is logged one interval after Start(),
// not at once.
Routine Heartbeat::Beat() {
  for (;;) {
    co_await WaitSeconds(interval);
    ++beats;
    Debug::Log("beat " + std::to_string(beats));
  }
}

namespace {

// The name is both the object's and the key of the picture. Position, scale and turn are local, so
// relative to a parent if one is given; the renderer is returned for further settings such as
// sortingOrder.
SpriteRenderer* Picture(const std::string& name, Vector3 at, float scale, float turn = 0.0f,
                        Transform* parent = nullptr) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetLocalPosition(at);
  go->transform()->SetLocalScale({scale, scale, 1.0f});
  go->transform()->SetLocalEulerAngles({0.0f, 0.0f, turn});
  auto* r = go->AddComponent<SpriteRenderer>();
  r->sprite = Pictures::Get(name);
  return r;
}

// A ribbon laid along a wavy path, vertex pairs and triangles as the stroke
// bodies lay theirs.
void Ribbon(const std::string& name, float x0, float x1, float y, float wave, float width,
            Color color, float z) {
  std::vector<Vector3> path;
  for (int i = 0; i <= 60; ++i) {
    const float t = i / 60.0f;
    path.push_back({x0 + (x1 - x0) * t, y + wave * std::sin(t * 9.0f), 0.0f});
  }
  std::vector<Vector3> verts;
  std::vector<int> tris;
  for (std::size_t j = 0; j < path.size(); ++j) {
    // The direction at a point runs from the neighbour before to the one after, which evens out
    // the bends; at either end the point itself stands in for the neighbour it lacks.
    const Vector3 d =
        (path[std::min(j + 1, path.size() - 1)] - path[j == 0 ? 0 : j - 1]).normalized();
    // Crossing the z axis with the direction gives the normal to its left: for a path going right
    // it points up, and a width of 0.22 puts the two vertices 0.11 below and above the path.
    const Vector3 side = Vector3::Cross({0, 0, 1}, d) * (width * 0.5f);
    verts.push_back(path[j] - side);
    verts.push_back(path[j] + side);
    if (j >= 1) {
      // Point j owns vertices 2j and 2j+1, and each step joins its pair to the one before. For j =
      // 1 that gives triangles 0 1 3 and 0 3 2, both wound the same way.
      const int k = static_cast<int>(j);
      tris.insert(tris.end(), {2 * k - 2, 2 * k - 1, 2 * k + 1, 2 * k - 2, 2 * k + 1, 2 * k});
    }
  }
  auto mesh = Mesh::Create(name);
  mesh->SetVertices(verts);
  mesh->SetTriangles(tris);
  GameObject* go = GameObject::Create(Names::kTrail);
  go->tag = Tags::kTrail;
  go->transform()->SetPosition({0.0f, 0.0f, z});
  go->AddComponent<MeshFilter>()->SetMesh(mesh);
  go->AddComponent<MeshRenderer>()->SetSharedMaterial(Material::Create(name, color));
}

}  // namespace

void BuildPlaceholderScene() {
  // On the title, back leaves the game.
  GameObject::Create("BackKey")->AddComponent<BackKey>();
  GameObject* camera = GameObject::Create("Main Camera");
  camera->tag = Tags::kMainCamera;
  camera->transform()->SetPosition({0.0f, 0.0f, -10.0f});
  auto* cam = camera->AddComponent<Camera>();
  cam->orthographicSize = 5.0f;
  cam->backgroundColor = Color(0.55f, 0.75f, 0.9f, 1.0f);

  // The background picture repeats over a plane far behind everything.
  auto background = Material::Create("Background", Color::white(), Pictures::Texture("background"));
  background->mainTextureScale = {2.3f, 1.3f};
  Quad("Background", {0.0f, 0.6f, 50.0f}, {15.0f, 8.0f}, background);

  GameObject* ground = GameObject::Create("Ground");
  ground->transform()->SetPosition({0.0f, -3.0f, 0.0f});
  ground->transform()->SetLocalScale({20.0f, 1.0f, 1.0f});
  ground->AddComponent<MeshFilter>()->SetMesh(Mesh::Quad());
  ground->AddComponent<MeshRenderer>()->SetSharedMaterial(
      Material::Create("Ground", Color(0.36f, 0.55f, 0.25f)));

  GameObject* heart = GameObject::Create("Heart");
  auto* beat = heart->AddComponent<Heartbeat>();
  beat->scrolling = background;
  beat->overlay = Color(0.05f, 0.05f, 0.1f, 0.55f);
  heart->transform()->SetLocalScale({0.3f, 0.3f, 1.0f});
  heart->AddComponent<SpriteRenderer>()->sprite = Pictures::Wheel(0);
  // As a child of the turning wheel it circles the wheel's centre, and the parent's scale of 0.3
  // brings its local distance of 1 down to 0.3.
  GameObject* child = GameObject::Create("Pulse", heart->transform());
  child->transform()->SetLocalPosition({1.0f, 0.0f, 0.0f});

  // Every wheel design, two rows of eight, every other one turned.
  for (int d = 0; d < Pictures::kWheelDesigns; ++d) {
    // Design 0 stands at x = -7.7 and design 7 at 0; design 8 starts the second row at -7.7 again.
    const float x = -7.7f + 1.1f * static_cast<float>(d % 8), y = d < 8 ? 3.85f : 2.75f;
    Picture(std::to_string(d + 1), {x, y, 0.0f}, 0.2f,
            d % 2 ? 20.0f * static_cast<float>(d) : 0.0f);
  }
  // The workshop's icons in a row.
  std::vector<std::string> icons, things;
  // Splits the picture names over two rows, by the icon_ prefix. Names made of digits alone are
  // left out, as the wheels above are named that way, and so is the background.
  for (const std::string& n : Pictures::Names()) {
    if (n.rfind("icon_", 0) == 0)
      icons.push_back(n);
    else if (n.find_first_not_of("0123456789") != std::string::npos && n != "background")
      things.push_back(n);
  }
  for (std::size_t i = 0; i < icons.size(); ++i)
    Picture(icons[i], {-8.4f + 0.62f * static_cast<float>(i), 1.75f, 0.0f}, 0.42f);
  // Coins, hazards, stars, flag and arrow, either side of the turning wheel.
  for (std::size_t i = 0; i < things.size(); ++i) {
    const float x =
        i < 6 ? -8.2f + 1.05f * static_cast<float>(i) : 2.0f + 1.05f * static_cast<float>(i - 6);
    const bool big = things[i] == "saw";
    Picture(things[i], {x, 0.45f, 0.0f}, big ? 0.36f : 0.7f, things[i] == "saw" ? 15.0f : 0.0f);
  }

  // Strokes: a dark car-body ribbon and a red one crossing in front of it.
  Ribbon("Stroke", -8.0f, -1.5f, -1.5f, 0.35f, 0.22f, Color(0.1f, 0.1f, 0.12f), 0.0f);
  // The camera is at z = -10, so a z of -0.001 is just nearer than the dark ribbon's 0; that small
  // step puts the red one in front.
  Ribbon("Stroke", -7.5f, -2.0f, -1.8f, -0.3f, 0.14f, Color(0.85f, 0.15f, 0.2f), -0.001f);

  auto* rope = GameObject::Create("Rope")->AddComponent<LineRenderer>();
  rope->SetPositions({{-1.0f, -1.1f, 0.0f}, {0.8f, -2.1f, 0.0f}, {2.6f, -1.2f, 0.0f}});
  rope->startWidth = 0.12f;
  rope->endWidth = 0.04f;
  rope->startColor = Color(0.2f, 0.2f, 0.8f);
  rope->endColor = Color(0.6f, 0.3f, 0.9f);

  // Three coins at three depths: the nearest covers the others whatever the
  // order they were made in; and a sorting order that beats depth.
  Picture("coin", {6.2f, -1.55f, 1.0f}, 0.7f);
  // Made second but farthest of the three, so drawing in the order of making would wrongly put it
  // over the first coin.
  Picture("coin", {6.6f, -1.35f, 3.0f}, 0.7f);
  Picture("coin", {7.0f, -1.15f, 2.0f}, 0.7f);
  // At z = 5 the star lies behind the coins, so only its sorting order can bring it forward.
  Picture("star_full", {7.8f, -1.4f, 5.0f}, 0.6f, 30.0f)->sortingOrder = 1;

  GameObject* burst = GameObject::Create("Burst");
  burst->transform()->SetPosition({4.2f, -1.5f, 0.0f});
  auto* particles = burst->AddComponent<ParticleBurst>();
  particles->count = 40;
  particles->lifetime = 1.5f;
  particles->speed = 2.5f;
  particles->size = 0.5f;
  particles->gravity = -2.0f;
  particles->startColor = Color(1.0f, 0.75f, 0.2f, 1.0f);
  particles->endColor = Color(1.0f, 0.3f, 0.1f, 0.0f);
  particles->sprite = Pictures::Get("explosion_1");

  // One of each interface widget over the world, each wired to a log line.
  BuildWidgetShowcase();
}

int RegisterPlaceholderScene() {
  // A static local is initialised once, so calling this again adds no second entry and still
  // returns the index.
  static const bool added =
      platform::SceneList::Add(kPlaceholderIndex, {"Placeholder", &BuildPlaceholderScene});
  (void)added;
  return kPlaceholderIndex;
}

}  // namespace game
