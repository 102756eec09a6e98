// The garage list's pictures: read for the entries in view at the size they
// are shown, from the small picture a car has or else its full one, let go
// when scrolled far away and read again when scrolled back, so what the list
// holds is bounded by the view and not by the number of cars.
#include "garage/garage_pictures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/stored_preferences.h"
#include "common/workshop_scene_world.h"
#include "garage/garage_list.h"
#include "garage/save.h"
#include "garage/saved_car.h"
#include "platform/core/game_object.h"
#include "platform/render/texture2d.h"
#include "platform/storage/data_folder.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_rect.h"

namespace {

using game::GarageList;
using game::GaragePictures;
using game::StoredPreferences;
using platform::Color32;
using platform::DataFolder;
using platform::GameObject;
using platform::Texture2D;
using platform::Transform;

// A picture of w x h, its left half one colour and its right half another.
void WritePicture(const std::string& file, int w, int h, Color32 left, Color32 right) {
  auto t = Texture2D::Create(w, h, platform::TextureFormat::RGB24);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) t->SetPixel32(x, y, x < w / 2 ? left : right);
  const std::vector<std::uint8_t> png = t->EncodeToPNG();
  ASSERT_TRUE(DataFolder::WriteFile(file, std::string(png.begin(), png.end())));
}

class GaragePicturesTest : public testing_support::WorkshopSceneWorld {
 protected:
  void SetUp() override {
    WorkshopSceneWorld::SetUp();
    save = GameObject::Find("Save_manager")->GetComponent<game::Save>();
    ASSERT_NE(save, nullptr);
    list = save->content->parent()->parent()->gameObject()->GetComponent<platform::ScrollRect>();
    pictures = list->gameObject()->GetComponent<GaragePictures>();
    ASSERT_NE(pictures, nullptr);
    pictures->waitForPictures = true;
  }
  // `count` cars, each with a small picture of its own colour.
  void Cars(int count) {
    std::string names;
    for (int i = 1; i <= count; ++i) {
      const std::string E = std::to_string(i) + "_car";
      WritePicture(GarageList::ThumbnailFile(E), 340, 182,
                   {static_cast<std::uint8_t>(i), 0, 0, 255}, {0, 0, 0, 255});
      names += E + "|";
    }
    StoredPreferences::SetString(StoredPreferences::kSavedCars, names);
    save->LoadAllCars();
    Step();
  }
  void Open() {
    list->transform()->parent()->gameObject()->SetActive(true);
    Step();
  }
  std::vector<platform::Image*> Screens() const {
    std::vector<platform::Image*> out;
    for (Transform* t : save->content->children())
      if (auto* car = t->gameObject()->GetComponent<game::savedCar>();
          car && !t->gameObject()->destroyMarked())
        out.push_back(car->screen.get());
    return out;
  }
  int Shown() const {
    int n = 0;
    for (platform::Image* screen : Screens()) n += screen->sprite != nullptr;
    return n;
  }
  void ScrollTo(float normalized) {
    list->SetVerticalNormalizedPosition(normalized);
    Step();
  }

  game::Save* save = nullptr;
  platform::ScrollRect* list = nullptr;
  GaragePictures* pictures = nullptr;
};

TEST_F(GaragePicturesTest, NoPictureIsReadUntilTheGarageOpens) {
  Cars(30);
  EXPECT_EQ(Screens().size(), 30u) << "the list itself is read at once";
  EXPECT_EQ(pictures->held(), 0u);
  EXPECT_EQ(Shown(), 0);
  Open();
  EXPECT_GT(Shown(), 2);
  EXPECT_NE(Screens().front()->sprite, nullptr);
  EXPECT_EQ(Screens().back()->sprite, nullptr);
}

// Whatever the number of cars, as many pictures are held at either end of
// the list; scrolled back, the first ones are there again.
TEST_F(GaragePicturesTest, ScrollingFarLetsPicturesGoAndScrollingBackBringsThemAgain) {
  std::size_t heldAtTop = 0;
  for (int count : {20, 200}) {
    SCOPED_TRACE(count);
    Cars(count);
    Open();
    ScrollTo(1.0f);
    const std::size_t held = pictures->held();
    EXPECT_GT(held, 2u);
    if (heldAtTop == 0) heldAtTop = held;
    EXPECT_EQ(held, heldAtTop) << "bounded by the view, not by the cars";
    ASSERT_NE(Screens().front()->sprite, nullptr);
    EXPECT_EQ(Screens().front()->sprite->texture()->GetPixel32(10, 10).r, 1);

    ScrollTo(0.0f);
    EXPECT_EQ(Screens().front()->sprite, nullptr) << "the first car's picture went";
    ASSERT_NE(Screens().back()->sprite, nullptr);
    EXPECT_EQ(Screens().back()->sprite->texture()->GetPixel32(10, 10).r, count % 256);
    EXPECT_LE(pictures->held(), heldAtTop + 2);
    EXPECT_LE(Shown(), static_cast<int>(pictures->held()));

    ScrollTo(1.0f);
    ASSERT_NE(Screens().front()->sprite, nullptr) << "scrolled back, it is read again";
    EXPECT_EQ(Screens().front()->sprite->texture()->GetPixel32(10, 10).r, 1);
    EXPECT_EQ(Screens().back()->sprite, nullptr);
    list->transform()->parent()->gameObject()->SetActive(false);
  }
}

// A car kept before there were small pictures has only its full one: it is
// shown from that, shrunk to the size of an entry's picture. A damaged small
// picture falls back to the full one too.
TEST_F(GaragePicturesTest, AnOldBigPictureIsShownShrunkToTheEntrysSize) {
  const Color32 red{200, 0, 0, 255}, blue{0, 0, 200, 255};
  WritePicture("1_old.png", 1033, 553, red, blue);
  WritePicture("2_cut.png", 1033, 553, blue, red);
  ASSERT_TRUE(DataFolder::WriteFile("2_cut.thumb.png", "\x89PNG\r\n\x1a\n cut short"));
  StoredPreferences::SetString(StoredPreferences::kSavedCars, "1_old|2_cut|");
  save->LoadAllCars();
  Open();
  const std::vector<platform::Image*> screens = Screens();
  ASSERT_EQ(screens.size(), 2u);
  for (platform::Image* screen : screens) {
    ASSERT_NE(screen->sprite, nullptr);
    ASSERT_NE(screen->sprite, pictures->Placeholder());
    EXPECT_EQ(screen->sprite->texture()->width(), 340);
    EXPECT_EQ(screen->sprite->texture()->height(), 182);
  }
  EXPECT_EQ(screens[0]->sprite->texture()->GetPixel32(20, 90), red);
  EXPECT_EQ(screens[0]->sprite->texture()->GetPixel32(320, 90), blue);
  EXPECT_EQ(screens[1]->sprite->texture()->GetPixel32(20, 90), blue);
  EXPECT_TRUE(testing_support::LogContains("2_cut.thumb.png"));
  EXPECT_TRUE(DataFolder::Exists("2_cut.thumb.png")) << "the damaged file is kept";
}

// On the worker, pictures come some frames later, and the garage waits for
// no file in the meantime.
TEST_F(GaragePicturesTest, PicturesReadOnTheWorkerComeInALaterFrame) {
  pictures->waitForPictures = false;
  Cars(40);
  Open();
  pictures->Finish();
  Step();
  EXPECT_EQ(pictures->waiting(), 0u);
  ASSERT_NE(Screens().front()->sprite, nullptr);
  EXPECT_EQ(Screens().front()->sprite->texture()->GetPixel32(10, 10).r, 1);
  const std::size_t held = pictures->held();
  // Scrolled away before they come, asks are dropped, not kept.
  ScrollTo(0.0f);
  ScrollTo(1.0f);
  ScrollTo(0.0f);
  pictures->Finish();
  Step();
  EXPECT_EQ(Screens().front()->sprite, nullptr);
  EXPECT_NE(Screens().back()->sprite, nullptr);
  EXPECT_LE(pictures->held(), held + 2);
}

}  // namespace
