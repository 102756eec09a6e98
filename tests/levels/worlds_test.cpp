// A level is dressed by its world: the world's backdrop behind it, and its
// ground in the looks it names: ice that slides, tops lit along the sky,
// bodies grained, and water that darkens with depth and moves at its surface.
#include "levels/worlds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "base/names.h"
#include "common/world.h"
#include "content/background_material.h"
#include "levels/backdrop.h"
#include "levels/level_file.h"
#include "levels/level_templates.h"
#include "platform/math/quaternion.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"

namespace {

using game::LevelFile;
using game::LevelTemplates;
using game::Worlds;
using platform::GameObject;
using platform::Vector2;

class WorldsTest : public testing_support::World {
 protected:
  void SetUp() override {
    World::SetUp();
    GameObject* camera = GameObject::Create("Main Camera");
    camera->tag = game::Tags::kMainCamera;
    camera->transform()->SetPosition({3, 1, -10});
    camera->AddComponent<platform::Camera>()->orthographicSize = 7.0f;
  }
  GameObject* Build(const std::string& world, const std::string& ground) {
    std::string why;
    const auto level =
        LevelFile::Parse(
            R"({"version": 1, "ink": 10, "start": [-4, 1], "finish": {"at": [6, 1], "size": [1, 2]},
            )" + (world.empty() ? std::string() : "\"world\": \"" + world + "\", ") +
                "\"ground\": [" + ground + "]}",
            &why);
    EXPECT_TRUE(level) << why;
    if (!level) return nullptr;
    GameObject* root = platform::Instantiate(LevelTemplates::Of(*level, 0, {}), {0, 0, 0},
                                             platform::Quaternion::identity());
    Step();
    return root;
  }
  static GameObject* Named(GameObject* parent, const std::string& name, int nth = 0) {
    for (platform::Transform* c : parent->transform()->children())
      if (c->gameObject()->name == name && nth-- == 0) return c->gameObject();
    return nullptr;
  }
};

// Each world's levels show that world's backdrop, and a file naming no world
// shows the first's.
TEST_F(WorldsTest, EachLevelShowsTheBackdropOfItsWorld) {
  const std::string ground = R"({"kind": "edge", "points": [[-6, 0], [8, 0]]})";
  std::set<const platform::Texture2D*> pictures;
  for (const std::string world : {"", "meadow", "desert", "snow", "cave"}) {
    GameObject* root = Build(world, ground);
    ASSERT_TRUE(root);
    GameObject* backdrop = Named(root, "Backdrop");
    ASSERT_TRUE(backdrop) << world;
    auto* shows = backdrop->GetComponent<game::WorldBackdrop>();
    ASSERT_TRUE(shows);
    EXPECT_EQ(shows->world, world.empty() ? "meadow" : world);
    const auto& material = backdrop->GetComponent<platform::MeshRenderer>()->sharedMaterial();
    ASSERT_TRUE(material && material->mainTexture);
    EXPECT_EQ(material->mainTexture, Worlds::Backdrop(*Worlds::Named(shows->world)));
    pictures.insert(material->mainTexture.get());
    // It covers the view, behind the level and in front of the play field's own background.
    const platform::Camera* cam = platform::Camera::main();
    ASSERT_TRUE(cam);
    const auto at = backdrop->transform()->position();
    EXPECT_FLOAT_EQ(at.x, cam->transform()->position().x);
    EXPECT_GT(at.z, 0.0f);
    EXPECT_LT(at.z, 50.0f);
    EXPECT_GE(backdrop->transform()->localScale().y, 2.0f * cam->orthographicSize - 1e-3f);
    platform::Destroy(root);
    Step();
  }
  EXPECT_EQ(pictures.size(), 4u) << "every world a picture of its own";
}

// A picture the player put behind the play field is not covered by the
// world's; and the play field's own plane, while the world's scenery covers
// it, is not drawn at all (a whole screen of drawing for nothing).
TEST_F(WorldsTest, ThePlayersOwnBackgroundIsNotCoveredAndTheCoveredPlaneIsNotDrawn) {
  GameObject* plane = GameObject::Create("Background");
  plane->transform()->SetPosition({0, 0, 50});
  plane->AddComponent<platform::MeshFilter>();
  auto* planeRenderer = plane->AddComponent<platform::MeshRenderer>();
  plane->AddComponent<game::Backdrop>();
  Step();
  EXPECT_TRUE(planeRenderer->enabled()) << "no world: the plane is the background";

  GameObject* root = Build("desert", R"({"kind": "edge", "points": [[-6, 0], [8, 0]]})");
  ASSERT_TRUE(root);
  auto* renderer = Named(root, "Backdrop")->GetComponent<platform::MeshRenderer>();
  Step();
  EXPECT_TRUE(renderer->enabled());
  EXPECT_FALSE(planeRenderer->enabled()) << "covered by the world's scenery";
  auto material = game::BackgroundMaterial::Shared();
  material->mainTexture = platform::Texture2D::Create(4, 4);
  Steps(2);
  EXPECT_FALSE(renderer->enabled());
  EXPECT_TRUE(planeRenderer->enabled()) << "the player's own picture shows on the plane";
  material->mainTexture = game::BackgroundMaterial::DefaultPicture();
  Steps(2);
  EXPECT_TRUE(renderer->enabled());
  EXPECT_FALSE(planeRenderer->enabled());
  platform::Destroy(root);
  Steps(2);
  EXPECT_TRUE(planeRenderer->enabled()) << "the level gone, the plane is the background again";
}

// The looks: colour and grain from the table, ice far more slippery than the rest.
TEST_F(WorldsTest, GroundWearsItsLookAndIceSlides) {
  for (const std::string& look : Worlds::LookNames()) {
    GameObject* root = Build(
        "snow", R"({"kind": "polygon", "points": [[0, -2], [8, -2], [8, 0], [0, 0]], "look": ")" +
                    look + "\"}");
    ASSERT_TRUE(root);
    GameObject* ground = Named(root, "Ground");
    ASSERT_TRUE(ground);
    const game::GroundLook& table = *Worlds::Look(look);
    auto* collider = ground->GetComponent<platform::Collider2D>();
    ASSERT_TRUE(collider);
    if (look == "ice")
      EXPECT_LT(collider->friction(), 0.1f);
    else
      EXPECT_FLOAT_EQ(collider->friction(), 0.4f) << look << " holds as ground always has";
    const auto& material = ground->GetComponent<platform::MeshRenderer>()->sharedMaterial();
    if (table.water) {
      EXPECT_FALSE(ground->GetComponent<platform::MeshFilter>()->mesh()->colors().empty());
      continue;
    }
    EXPECT_EQ(material->color, table.colour) << look;
    // The grain lies over the body in the same colour, shaped as it is.
    GameObject* grain = Named(ground, "Grain");
    if (table.grain == game::WorldPictures::Grain::kPlain) {
      EXPECT_EQ(grain, nullptr) << look;
    } else {
      ASSERT_TRUE(grain) << look;
      const auto& over = grain->GetComponent<platform::MeshRenderer>()->sharedMaterial();
      EXPECT_EQ(over->color, table.colour) << look;
      EXPECT_EQ(over->mainTexture, Worlds::Grain(table)) << look << ": the one kept grain";
      EXPECT_EQ(grain->GetComponent<platform::MeshFilter>()->mesh()->triangles(),
                ground->GetComponent<platform::MeshFilter>()->mesh()->triangles());
    }
    platform::Destroy(root);
    Step();
  }
}

// Only the sides that face the sky get the lit band, whichever way round
// the polygon is given, concave ones too.
TEST_F(WorldsTest, TheLitBandRunsAlongTheTopsOnly) {
  // An L: its top is the short step at y 2 and the long run at y 1.
  for (const std::string points : {"[[0, 0], [6, 0], [6, 1], [2, 1], [2, 2], [0, 2]]",
                                   "[[0, 2], [2, 2], [2, 1], [6, 1], [6, 0], [0, 0]]"}) {
    GameObject* root =
        Build("", R"({"kind": "polygon", "look": "grass", "points": )" + points + "}");
    ASSERT_TRUE(root);
    GameObject* lit = Named(Named(root, "Ground"), "Lit");
    ASSERT_TRUE(lit) << points;
    const auto& vertices = lit->GetComponent<platform::MeshFilter>()->mesh()->vertices();
    ASSERT_EQ(vertices.size(), 8u) << "two sides face up: " << points;
    for (const auto& v : vertices) {
      const bool nearStep = v.y <= 2.0f && v.y >= 1.7f && v.x <= 2.0f;
      const bool nearRun = v.y <= 1.0f && v.y >= 0.7f && v.x >= 2.0f;
      EXPECT_TRUE(nearStep || nearRun) << v.x << ", " << v.y << " in " << points;
    }
    platform::Destroy(root);
    Step();
  }
}

// Water is lighter at the surface than in its depths, and its surface line
// rises and falls as time goes on.
TEST_F(WorldsTest, WaterDarkensWithDepthAndItsSurfaceMoves) {
  GameObject* root = Build(
      "cave",
      R"({"kind": "polygon", "points": [[0, -6], [8, -6], [8, 0], [0, 0]], "look": "water"})");
  ASSERT_TRUE(root);
  GameObject* water = Named(root, "Ground");
  const auto& mesh = *water->GetComponent<platform::MeshFilter>()->mesh();
  ASSERT_EQ(mesh.colors().size(), 4u);
  auto brightness = [](platform::Color32 c) { return c.r + c.g + c.b; };
  for (std::size_t i = 0; i < 4; ++i)
    for (std::size_t j = 0; j < 4; ++j)
      if (mesh.vertices()[i].y > mesh.vertices()[j].y)
        EXPECT_GT(brightness(mesh.colors()[i]), brightness(mesh.colors()[j]));
  EXPECT_EQ(Named(water, "Lit"), nullptr) << "water has a surface, not a lit band";
  GameObject* surface = Named(water, "Surface");
  ASSERT_TRUE(surface);
  EXPECT_EQ(Named(water, "Surface", 1), nullptr) << "one side faces up";
  auto* line = surface->GetComponent<platform::LineRenderer>();
  ASSERT_GE(line->positionCount(), 10) << "enough points to wave";
  std::vector<float> before;
  for (int i = 0; i < line->positionCount(); ++i) before.push_back(line->GetPosition(i).y);
  Steps(20);
  float moved = 0.0f, far = 0.0f;
  for (int i = 0; i < line->positionCount(); ++i) {
    moved = std::max(moved, std::abs(line->GetPosition(i).y - before[static_cast<std::size_t>(i)]));
    far = std::max(far, std::abs(line->GetPosition(i).y));
  }
  EXPECT_GT(moved, 0.01f) << "the surface moves";
  EXPECT_LT(far, 0.2f) << "gently, about the still surface";
  EXPECT_FLOAT_EQ(line->GetPosition(0).x, 0.0f);
  EXPECT_FLOAT_EQ(line->GetPosition(line->positionCount() - 1).x, 8.0f);
}

}  // namespace
