/*
 * Builds a canvas full of interface controls, one region at a time. BuildWidgetShowcase makes the
 * canvas and hands its transform to four builders, which place their panels, strip and buttons
 * straight on it by anchors, with sizes in the canvas's reference units. After that the listeners
 * take over: using a control runs a small lambda that writes a line starting with "showcase:" to
 * the debug log, and the ink button also changes two gauges. The builders share nothing but the
 * two colours, and a listener that needs a control later captures it as a Ref.
 */
#include "common/widget_showcase.h"

#include <string>

#include "base/names.h"
#include "content/pictures.h"
#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "platform/ui/animation.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/outline.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"

namespace game {

using namespace platform;

namespace {

const Color kPanel{1.0f, 1.0f, 1.0f, 0.85f};
const Color kAccent{0.98f, 0.75f, 0.2f, 1.0f};

// std::to_string writes six decimals, and keeping two characters after the point cuts instead of
// rounding: 0.678 becomes "0.678000" and then "0.67".
std::string Fixed(float v) {
  std::string s = std::to_string(v);
  return s.substr(0, s.find('.') + 3);
}

// A label above a control in the left column.
void Caption(Transform* parent, const std::string& text, float y) {
  // Rectangles here read anchor, position, size, pivot and, where given, an upper anchor. With
  // anchor and pivot at the top left, y runs negative downwards: a caption at -20 is 34 high, ends
  // at -54 and leaves 6 units before its control at -60.
  Text* t = UiFactory::CreateText(text + " caption", parent, {{0, 1}, {30, y}, {420, 34}, {0, 1}},
                                  text, 24, Color(0.1f, 0.1f, 0.2f, 1.0f));
  t->alignment = TextAnchor::LowerLeft;
}

// Placed by hand, with no layout component: controls 420 wide start at 30 and leave 30 free in the
// 480 wide panel, and the last text runs from -540 to -730 of 760. A control that grows needs
// everything below it moved, captions included.
void ControlsColumn(Transform* canvas) {
  // Anchored to the left edge, centred in height.
  Image* panel = UiFactory::CreateImage("Controls", canvas,
                                        {{0, 0.5f}, {40, 0}, {480, 760}, {0, 0.5f}}, kPanel);
  Transform* p = panel->transform();

  Caption(p, "Button", -20);
  Button* play =
      UiFactory::CreateButton("Play", p, {{0, 1}, {30, -60}, {200, 70}, {0, 1}}, "Play", kAccent);
  play->onClick.AddListener([] { Debug::Log("showcase: Play clicked"); });
  Button* locked = UiFactory::CreateButton("Locked", p, {{0, 1}, {250, -60}, {200, 70}, {0, 1}},
                                           "Locked", kAccent);
  locked->interactable = false;
  // The disabled button still gets a listener, so that a click which slipped through would leave a
  // line in the log.
  locked->onClick.AddListener([] { Debug::Log("showcase: Locked clicked (must not happen)"); });

  Caption(p, "Slider", -150);
  Slider* slider = UiFactory::CreateSlider("Volume", p, {{0, 1}, {30, -190}, {420, 44}, {0, 1}});
  // Set before the listener is added, so that building the scene logs no volume change; the
  // drop-down below keeps the same order.
  slider->SetValueWithoutNotify(0.5f);
  slider->onValueChanged.AddListener([](float v) { Debug::Log("showcase: Volume " + Fixed(v)); });

  Caption(p, "Drop-down", -260);
  Dropdown* width =
      UiFactory::CreateDropdown("Line width", p, {{0, 1}, {30, -300}, {420, 56}, {0, 1}},
                                {"Thin line", "Normal line", "Thick line"});
  width->SetValueWithoutNotify(1);
  width->onValueChanged.AddListener(
      [](int v) { Debug::Log("showcase: Line width " + std::to_string(v)); });

  Caption(p, "Input field", -380);
  InputField* url = UiFactory::CreateInputField(
      "Address", p, {{0, 1}, {30, -420}, {420, 56}, {0, 1}}, "Type a picture address");
  url->onEndEdit.AddListener(
      [](const std::string& t) { Debug::Log("showcase: Address '" + t + "'"); });

  Caption(p, "Text", -500);
  Text* para = UiFactory::CreateText("Paragraph", p, {{0, 1}, {30, -540}, {420, 190}, {0, 1}},
                                     "Texts wrap between words and keep their line breaks.\n"
                                     "Ünïcödé letters are fine too: ÅÉÎÕÜ ñ ß.",
                                     24, Color(0.15f, 0.15f, 0.15f, 1.0f));
  para->alignment = TextAnchor::UpperLeft;
}

void GaugeColumn(Transform* canvas) {
  // Anchored to the right edge.
  Image* panel = UiFactory::CreateImage("Gauges", canvas,
                                        {{1, 0.5f}, {-40, 0}, {420, 760}, {1, 0.5f}}, kPanel);
  Transform* p = panel->transform();
  UiFactory::CreateText("Gauge caption", p, {{0.5f, 1}, {0, -20}, {380, 34}, {0.5f, 1}},
                        "Filled images", 24)
      ->alignment = TextAnchor::UpperCenter;

  Image* back = UiFactory::CreateImage("Pie back", p, {{0.5f, 1}, {0, -80}, {240, 240}, {0.5f, 1}},
                                       Color(0.85f, 0.85f, 0.85f, 1.0f));
  // Anchors at opposite corners with zero size stretch the pie over its whole parent, so the pale
  // backing shows wherever the pie is not filled. The ink bar uses the same pairing.
  Image* pie =
      UiFactory::CreateImage("Pie", back->transform(), {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {1, 1}},
                             Color(0.3f, 0.7f, 0.35f, 1.0f));
  pie->type = Image::Type::Filled;
  pie->fillMethod = Image::FillMethod::Radial360;
  pie->fillOrigin = Image::Top360;
  // 0.65 of a full turn is 234 degrees, measured from the top.
  pie->SetFillAmount(0.65f);

  Image* barBack =
      UiFactory::CreateImage("Ink back", p, {{0.5f, 1}, {0, -360}, {340, 40}, {0.5f, 1}},
                             Color(0.85f, 0.85f, 0.85f, 1.0f));
  Image* ink =
      UiFactory::CreateImage("Ink", barBack->transform(), {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {1, 1}},
                             Color(0.25f, 0.45f, 0.95f, 1.0f));
  ink->type = Image::Type::Filled;
  ink->fillMethod = Image::FillMethod::Horizontal;
  ink->SetFillAmount(0.4f);

  // Three stars; a button empties the ink gauge step by step.
  for (int i = 0; i < 3; ++i) {
    // The stars sit at x = -110, 0 and 110 from the panel's middle; at 90 wide that leaves 20
    // between neighbours.
    Image* star =
        UiFactory::CreateImage("Star " + std::to_string(i + 1), p,
                               {{0.5f, 1}, {-110.0f + 110.0f * i, -430}, {90, 90}, {0.5f, 1}});
    star->sprite = Pictures::Get("star_full");
    star->preserveAspect = true;
  }
  Button* use = UiFactory::CreateButton("Use ink", p, {{0.5f, 0}, {0, 40}, {300, 70}, {0.5f, 0}},
                                        "Use ink", kAccent);
  // The Refs are tested first because the images may be gone by the time of a click. From the
  // starting 0.4 the clicks give 0.2, then 0, then a refill to 1. The pie copies the ink gauge, so
  // the first click also takes it from 0.65 to 0.2.
  use->onClick.AddListener([ink = Ref<Image>(ink), pie = Ref<Image>(pie)] {
    if (!ink || !pie) return;
    ink->SetFillAmount(ink->fillAmount() <= 0.0f ? 1.0f : ink->fillAmount() - 0.2f);
    pie->SetFillAmount(ink->fillAmount());
    Debug::Log("showcase: Ink " + Fixed(ink->fillAmount()));
  });

  // A pulsing star plays a looping clip.
  Image* pulse = UiFactory::CreateImage("Pulse", p, {{0.5f, 0}, {0, 150}, {80, 80}, {0.5f, 0}});
  pulse->sprite = Pictures::Get("star_full");
  pulse->preserveAspect = true;
  // The clip has to be added before it is named and played below. Both tracks end at 0.6 seconds,
  // so size and turn stay in step; ping-pong runs them back again, which makes a full pulse 1.2
  // seconds.
  auto* anim = pulse->gameObject()->AddComponent<Animation>();
  anim->AddClip(AnimationClip("pulse", WrapMode::PingPong)
                    .Scale("", {{0, {0.8f, 0.8f, 1}}, {0.6f, {1.15f, 1.15f, 1}}},
                           AnimationCurve::Interpolation::Smooth)
                    .Rotation("", {{0, -10}, {0.6f, 10}}, AnimationCurve::Interpolation::Smooth));
  anim->clip = "pulse";
  anim->playAutomatically = true;
  anim->Play("pulse");
}

void WheelStrip(Transform* canvas) {
  // Stretched along the bottom edge between the two columns' feet.
  ScrollRect* strip = UiFactory::CreateScrollView(
      "Wheels", canvas, {{0, 0}, {0, 30}, {-1160, 170}, {0.5f, 0}, {1, 0}}, {0, 0});
  strip->vertical = false;
  RectTransform* content = strip->content.get();
  const int count = 10;
  const float step = 150.0f;
  // Place takes both anchors first, unlike the rectangles above. The content is 150 * 10 + 20 =
  // 1520 wide: the last wheel starts at 1370 and ends at 1500, leaving the same margin of 20 as on
  // the left.
  content->Place({0, 0}, {0, 1}, {0, 0}, {step * count + 20, 0}, {0, 0.5f});
  for (int i = 0; i < count; ++i) {
    Image* wheel = UiFactory::CreateImage(std::to_string(i + 1), content->transform(),
                                          {{0, 0.5f}, {20 + step * i, 0}, {130, 130}, {0, 0.5f}});
    // The remainder starts the designs over when there are more wheels than pictures.
    wheel->sprite = Pictures::Wheel(i % Pictures::kWheelDesigns);
    wheel->preserveAspect = true;
    auto* outline = wheel->gameObject()->AddComponent<Outline>();
    outline->effectColor = kAccent;
    outline->effectDistance = {4, -4};
    // Each wheel carries an outline, but it is switched on for the first one alone.
    outline->SetEnabled(i == 0);
  }
  strip->onBeginDrag.AddListener(
      [](PointerEventData&) { Debug::Log("showcase: Wheels drag begun"); });
  strip->onEndDrag.AddListener([s = Ref<ScrollRect>(strip)](PointerEventData&) {
    if (s) Debug::Log("showcase: Wheels drag ended at " + Fixed(s->horizontalNormalizedPosition()));
  });
}

void CentrePanel(Transform* canvas) {
  // A see-through window in the middle: the group fades it and lets presses
  // through to the world behind it.
  Image* window =
      UiFactory::CreateImage("Window", canvas, {{0.5f, 0.5f}, {0, 120}, {560, 300}}, kPanel);
  auto* group = window->gameObject()->AddComponent<CanvasGroup>();
  group->alpha = 0.8f;
  group->blocksRaycasts = false;
  UiFactory::CreateText("Heading", window->transform(), {{0.5f, 1}, {0, -20}, {520, 50}, {0.5f, 1}},
                        "Kraylo interface", 40, Color(0.1f, 0.1f, 0.25f, 1.0f))
      ->alignment = TextAnchor::UpperCenter;
  Text* note = UiFactory::CreateText(
      "Note", window->transform(), {{0.5f, 0.5f}, {0, -30}, {500, 150}},
      "This window fades to 80% and lets every press through to the world.", 26);
  note->alignment = TextAnchor::MiddleCenter;

  // A child of the canvas, not of the window, so the group's fading and its letting presses
  // through do not reach this button.
  Button* launch =
      UiFactory::CreateButton("Launch", canvas, {{1, 1}, {-40, -40}, {120, 120}, {1, 1}}, "");
  // Relies on the button's Image being on the same object as the Button; the empty label leaves
  // the picture as its face.
  launch->gameObject()->GetComponent<Image>()->sprite = Pictures::Get("icon_launch");
  launch->gameObject()->GetComponent<Image>()->preserveAspect = true;
  launch->onClick.AddListener([] { Debug::Log("showcase: Launch clicked"); });
  Text* title = UiFactory::CreateText("Title", canvas, {{0, 1}, {40, -30}, {700, 60}, {0, 1}},
                                      "Widget showcase", 44, Color::white());
  title->gameObject()->AddComponent<Outline>()->effectDistance = {2, -2};
}

}  // namespace

void BuildWidgetShowcase() {
  Canvas* canvas = UiFactory::CreateCanvas(Names::kCanvas);
  // The positions and sizes in the builders are written for this resolution; a change here shifts
  // how all of them fit together.
  canvas->referenceResolution = {1920, 1080};
  canvas->matchWidthOrHeight = 0.5f;
  Transform* root = canvas->transform();
  ControlsColumn(root);
  GaugeColumn(root);
  WheelStrip(root);
  CentrePanel(root);
}

}  // namespace game
