/*
 * Turns the generated maps' scene into the map of one date and builds the panel that reports on
 * it. Both functions must get the same date, or the panel would name and score another day than
 * the one the seed came from. The panel's DailyScore holds the generator, the finish manager and
 * the labels by pointer.
 */
#include "scenes/daily_map_scene.h"

#include <string>

#include "levels/daily_map.h"
#include "platform/core/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"

namespace game {

using namespace platform;

namespace {

// The panel stands right of the middle, clear of the keys the first run
// lists at the right, and lets every press through to the world under it.
constexpr UiPlace kPanel{.anchor = {1, 0.5f}, .position = {-700, 40}, .size = {320, 560}};
constexpr float kRowHeight = 52.0f;
const Color kPanelColor(1.0f, 1.0f, 1.0f, 0.8f);
const Color kInk(0.12f, 0.14f, 0.22f, 1.0f);
const Color kToday(0.85f, 0.42f, 0.05f, 1.0f);

Text* Row(const std::string& name, Transform& panel, float y, int size, Color color) {
  Text* text = UiFactory::CreateText(name, &panel, {.position = {0, y}, .size = {300, kRowHeight}},
                                     "", size, color);
  text->alignment = TextAnchor::MiddleCenter;
  // Labels are press targets of their own, so turning off the panel's alone would not let presses
  // through.
  text->raycastTarget = false;
  return text;
}

}  // namespace

void DailyMapGenerator(Generator& generator, const DailyMap::Date& date) {
  generator.fixed = DailyMap::kDifficulty;
  generator.seed = DailyMap::Seed(date);
}

void DailyMapPanel(Transform& canvas, Generator& generator, Finish_manager& finish,
                   const DailyMap::Date& date) {
  finish.countsMaps = false;
  Image* panel = UiFactory::CreateImage("DailyPanel", &canvas, kPanel, kPanelColor);
  panel->raycastTarget = false;
  Transform& p = *panel->transform();
  // From here y only moves down, so the order of the Row calls is the order on screen: title at
  // 280 - 40 = 240, date at 188, score at 136, "BEST" at 76, first day at 34.4.
  float y = kPanel.size.y * 0.5f - 40.0f;
  Row("Title", p, y, 44, kToday)->text = "DAILY";
  Row("Date", p, y -= kRowHeight, 32, kInk)->text = DailyMap::DateText(date);
  auto* score = panel->gameObject()->AddComponent<DailyScore>();
  score->map = &generator;
  score->finish = &finish;
  score->date = date;
  score->score = Row("Score", p, y -= kRowHeight, 36, kInk);
  Row("Bests", p, y -= kRowHeight + 8.0f, 28, kInk)->text = "BEST";
  for (std::size_t i = 0; i < score->days.size(); ++i)
    score->days[i] =
        Row("Day" + std::to_string(i), p, y -= kRowHeight * 0.8f, 28, i == 0 ? kToday : kInk);
}

}  // namespace game
