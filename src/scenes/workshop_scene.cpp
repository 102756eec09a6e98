#include "scenes/workshop_scene.h"

#include <string>

#include "driving/click_script.h"
#include "driving/repeat_button.h"
#include "driving/smooth_camera.h"
#include "driving/zoom.h"
#include "garage/save.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/physics_material2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/animation.h"
#include "platform/ui/animation_clip.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/event_trigger.h"
#include "platform/ui/image.h"
#include "platform/ui/outline.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"
#include "scenes/controls.h"
#include "scenes/garage_windows.h"
#include "scenes/pens.h"
#include "scenes/pictures.h"
#include "scenes/sounds.h"
#include "scenes/wheel_templates.h"
#include "shell/pause.h"
#include "shell/screen_fader.h"
#include "stroke/draw.h"
#include "stroke/example_class.h"
#include "workshop/depth.h"
#include "workshop/massive.h"
#include "workshop/snap_scrolling.h"

namespace game {

using namespace platform;

namespace {

// The ground and the obstacles of the world; the pens keep clear of it.
constexpr int kGroundLayer = 8;

// Pen input settings shared by both pens.
constexpr int kMaxDeltaPosition = 3;
constexpr float kMinDeltaPosition = 0.1f;
constexpr float kWidthLine = 0.2f;

// The simple pen draws in front of the world, where the pen input does.
constexpr float kPenDepth = -1.0f;

// The strip: entries 120 across with 20 between them, so one entry is 140.
constexpr int kPanOffset = 20;
constexpr float kSnapSpeed = 10.0f;
constexpr float kScaleOffset = 0.6f;
constexpr float kScaleSpeed = 10.0f;
// The designs on the strip until the shop fills it from the purchases.
constexpr int kStripDesigns = 5;

// How hard the camera chases the car.
constexpr int kFollow = 10;

// The car root's place, and where the car's weight sits in the world.
constexpr Vector3 kCarPosition{0.09f, 1.73f, 0.0f};
constexpr Vector2 kCenterOfMass{0.0f, -0.6f};

// The default background the colour picker also falls back to.
constexpr Color kBackground{1.0f, 0.9254902f, 0.9254902f, 1.0f};

const bool kRegistered = [] {
  SceneList::Add(5, {"Endless", &BuildWorkshopScene});
  return true;
}();

GameObject* Quad(const std::string& name, Vector3 at, Vector2 size,
                 std::shared_ptr<Material> material) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetPosition(at);
  go->transform()->SetLocalScale({size.x, size.y, 1.0f});
  go->AddComponent<MeshFilter>()->SetMesh(Mesh::Quad());
  go->AddComponent<MeshRenderer>()->SetSharedMaterial(std::move(material));
  return go;
}

Camera* MainCamera() {
  GameObject* go = GameObject::Create("Main Camera");
  go->tag = "MainCamera";
  go->transform()->SetPosition({0.0f, 0.0f, -10.0f});
  auto* cam = go->AddComponent<Camera>();
  cam->orthographicSize = 5.0f;
  cam->backgroundColor = kBackground;
  go->AddComponent<SmoothCamera>()->sens = kFollow;
  return cam;
}

void World() {
  auto background = Material::Create("Background", Color::white(), Pictures::Texture("background"));
  background->mainTextureScale = {30.0f, 3.0f};
  Quad("Background", {0.0f, 0.0f, 50.0f}, {300.0f, 30.0f}, background);

  // A long flat ground whose top is 2.5 below the camera's centre.
  GameObject* ground = Quad("Ground", {0.0f, -3.5f, 0.0f}, {300.0f, 2.0f},
                            Material::Create("Ground", Color(0.36f, 0.55f, 0.25f)));
  ground->layer = kGroundLayer;
  ground->AddComponent<BoxCollider2D>()->SetSize({1.0f, 1.0f});
}

Transform* CarRoot() {
  GameObject* car = GameObject::Create("Car");
  car->tag = "Car";
  // Where a kept car is rebuilt, so a car drawn here and a car loaded here
  // hang their wheels at the same places on the body.
  car->transform()->SetPosition(kCarPosition);
  car->AddComponent<Rigidbody2D>();
  // The car's weight sits a little below the middle of the drawing, so a
  // drawn car rides on its wheels instead of rolling over. The marker's
  // place is taken as the offset from the car root.
  GameObject* center = GameObject::Create("center");
  center->tag = "center";
  center->transform()->SetPosition(
      {kCenterOfMass.x - kCarPosition.x, kCenterOfMass.y - kCarPosition.y, 0.0f});
  return car->transform();
}

// The working car comes back when the scene starts: its stroke colours on
// copies of the stroke material, its wheels from the strip's wheel with the
// strip's pictures.
Save* SaveManager(const Massive& mas) {
  auto* save = GameObject::Create("Save_manager")->AddComponent<Save>();
  save->material = mas.m;
  save->wheel = WheelTemplates::Wheel();
  for (int d = 0; d < Pictures::kWheelDesigns; ++d) save->sprites.push_back(Pictures::Wheel(d));
  return save;
}

// The car pen follows the pointer exactly; a drag from the wheel strip
// switches it off, so a wheel leaves no stroke along its way.
GameObject* SimplePen(Template pen) {
  GameObject* go = GameObject::Create("Switch");
  go->transform()->SetPosition({0.0f, 0.0f, kPenDepth});
  go->AddComponent<ExampleClass>()->pen = std::move(pen);
  return go;
}

GameObject* PenInput(const std::string& name, Template pen, int mask) {
  GameObject* go = GameObject::Create(name);
  auto* draw = go->AddComponent<Draw>();
  draw->pen = std::move(pen);
  draw->mask = mask;
  draw->maxDeltaPosition = kMaxDeltaPosition;
  draw->minDeltaPosition = kMinDeltaPosition;
  draw->WidthLine = kWidthLine;
  return go;
}

// A window that grows out of nothing when its clip plays.
AnimationClip GrowClip(const std::string& name) {
  AnimationClip clip(name);
  clip.Scale("",
             {{0.0f, {0.0f, 0.0f, 1.0f}}, {0.2f, {1.1f, 1.1f, 1.0f}}, {0.3f, {1.0f, 1.0f, 1.0f}}});
  return clip;
}

// The strip of wheel designs the player drags wheels from.
void WheelStrip(Transform* parent) {
  ScrollRect* view = UiFactory::CreateScrollView("WheelStrip", parent,
                                                 {{0.5f, 0}, {0, 90}, {420, 150}}, {120, 120});
  view->vertical = false;
  // The strip itself brings an entry to rest; the view only follows the finger.
  view->movementType = ScrollRect::MovementType::Unrestricted;
  RectTransform* content = view->content.get();
  content->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {120, 120});

  auto* strip = content->gameObject()->AddComponent<SnapScrolling>();
  strip->panOffset = kPanOffset;
  strip->snapSpeed = kSnapSpeed;
  strip->scaleOffset = kScaleOffset;
  strip->scaleSpeed = kScaleSpeed;
  strip->scrollRect = view;
  Ref<SnapScrolling> ref(strip);
  view->onBeginDrag.AddListener([ref](PointerEventData&) {
    if (ref) ref->BeginDrag();
  });
  view->onEndDrag.AddListener([ref](PointerEventData&) {
    if (ref) ref->EndDrag();
  });

  // Until the shop fills the strip from the purchases, it offers the first designs.
  const Template wheel = WheelTemplates::Wheel();
  for (int d = 0; d < kStripDesigns; ++d)
    strip->wheelsList.emplace_back(
        Instantiate(WheelTemplates::StripEntry(d, d, wheel), content->transform()));
  strip->Load();
  strip->loaded = true;
}

// Gas or brake: held, the wheels' motors ramp up; let go, they roll free.
// While a pedal is held neither pen draws; let go, the road pen takes over again.
void Pedal(GameObject* control, bool isGas, const Massive& mas) {
  // The pedal finds its engine sound when it is made.
  auto* sound = control->AddComponent<AudioSource>();
  sound->SetClip(Sounds::Get(Sounds::kEngine));
  sound->SetLoop(true);
  sound->SetVolume(0.0f);
  auto* pedal = control->AddComponent<ClickScript>();
  pedal->isGas = isGas;
  pedal->Swipe = mas.Switch;
  pedal->Swipe1 = mas.Switch_Edge;
  Ref<ClickScript> ref(pedal);
  OnHold(
      control,
      [ref] {
        if (ref) ref->Down();
      },
      [ref] {
        if (ref) ref->Up();
      });
}

void PauseMenu(Transform* root) {
  GameObject* holder = UiFactory::CreateObject("PauseHolder", root, {{0.5f, 0.5f}, {0, 0}, {0, 0}});
  auto* pause = holder->AddComponent<Pause>();
  Ref<Pause> ref(pause);
  GameObject* button = Icon("Pause", root, {{1, 1}, {-400, -100}, {120, 120}}, "icon_pause");
  OnClick(button, [ref] {
    if (ref) ref->Paus();
  });
  Image* menu = UiFactory::CreateImage("PauseMenu", root, {{0.5f, 0.5f}, {0, 0}, {500, 300}},
                                       Color(1, 1, 1, 0.95f));
  OnClick(UiFactory::CreateButton("Resume", menu->transform(), {{0.5f, 0.5f}, {0, 0}, {300, 100}},
                                  "Resume")
              ->gameObject(),
          [ref] {
            if (ref) ref->Resume();
          });
  menu->gameObject()->SetActive(false);
  pause->pause = menu->gameObject();
  pause->ex = button;
}

// A tool that is on glows and takes a warmer tint, whatever switched it: a
// launch also leaves erase mode, and the end of the look ends the look.
constexpr Color kToolOn{1.0f, 0.8f, 0.25f, 1.0f};
constexpr Color kGlow{1.0f, 0.85f, 0.1f, 1.0f};

void AddGlow(GameObject* icon) {
  auto* glow = icon->AddComponent<Outline>();
  glow->effectColor = kGlow;
  glow->effectDistance = {5.0f, -5.0f};
  glow->SetEnabled(false);
}

void ShowOn(GameObject* icon, bool on) {
  if (auto* glow = icon->GetComponent<Outline>()) glow->SetEnabled(on);
  if (auto* image = icon->GetComponent<Image>()) image->color = on ? kToolOn : Color::white();
}

Routine ShowToolStates(Ref<Massive> mas, Ref<GameObject> erase, Ref<GameObject> look) {
  while (mas) {
    if (erase) ShowOn(erase.get(), mas->erasing);
    if (look) ShowOn(look.get(), mas->isLook);
    co_await NextFrame();
  }
}

// The same control begins the look and ends it; while the view glides home
// it does nothing.
std::function<void()> LookToggle(Ref<Massive> ref) {
  return [ref] {
    if (!ref || ref->isAnimation) return;
    if (ref->isLook)
      ref->CancelLookLevel();
    else
      ref->LookLevel();
  };
}

// Right of the undo: colours, erase, line width and the look over the level.
void ToolBar(Massive& mas, Transform* bar) {
  Ref<Massive> ref(&mas);
  auto place = [](int i) { return UiPlace{{0, 0.5f}, {170.0f + 110.0f * i, 0}, {100, 100}}; };
  OnClick(Icon("Colors", bar, place(0), "icon_colors"), [ref] {
    if (ref) ref->Colors();
  });
  GameObject* erase = Icon("Erase", bar, place(1), "icon_erase");
  AddGlow(erase);
  OnClick(erase, [ref] {
    if (!ref) return;
    if (ref->erasing)
      ref->DisableErase();
    else
      ref->EnableErase();
  });
  // The width shows as its icon like the other tools; the choice shows in the open list.
  Dropdown* width = UiFactory::CreateDropdown("Width", bar, place(2), {"Thin", "Medium", "Thick"});
  auto* widthIcon = width->gameObject()->GetComponent<Image>();
  widthIcon->sprite = Pictures::Get("icon_line_width");
  widthIcon->preserveAspect = true;
  if (Text* caption = width->captionText.get()) caption->gameObject()->SetActive(false);
  width->captionText = nullptr;
  width->itemHeight = 36.0f;
  width->itemFontSize = 20;
  Ref<Depth> depth(width->gameObject()->AddComponent<Depth>());
  width->onValueChanged.AddListener([depth](int) {
    if (depth) depth->Change();
  });
  GameObject* look = Icon("Look", bar, place(3), "icon_look");
  AddGlow(look);
  OnClick(look, LookToggle(ref));
  mas.StartRoutine(ShowToolStates(ref, erase, look));
}

// The stop control: the view zooms home and the car stops where it is; then
// this scene hands back the building interface, launch button and car pen
// included, so the same car can be changed and launched again.
Routine BackToBuilding(Massive& mas) {
  co_await mas.WaitForAnimation();
  mas.j = 0;
  mas.CheckGame();
  if (mas.TwoCanvas) mas.TwoCanvas->SetActive(true);
}

Transform* Interface(Massive& mas) {
  Ref<Massive> ref(&mas);
  Canvas* canvas = UiFactory::CreateCanvas("Canvas");
  Transform* root = canvas->transform();

  // The building interface, hidden while a car runs.
  GameObject* two =
      UiFactory::CreateObject("TwoCanvas", root, {{0, 0}, {0, 0}, {0, 0}, {0.5f, 0.5f}, {1, 1}});
  mas.TwoCanvas = two;

  GameObject* pl = UiFactory::CreateObject("pl", two->transform(),
                                           {{0, 0}, {0, 0}, {0, 0}, {0.5f, 0.5f}, {1, 1}});
  OnClick(Icon("Launch", pl->transform(), {{1, 0}, {-140, 140}, {200, 200}}, "icon_launch"), [ref] {
    if (ref) ref->Click();
  });
  mas.pl = pl;

  GameObject* clr =
      UiFactory::CreateObject("clr", two->transform(), {{0, 1}, {40, -40}, {560, 120}, {0, 1}});
  OnClick(Icon("Undo", clr->transform(), {{0, 0.5f}, {60.0f, 0}, {100, 100}}, "icon_undo"), [ref] {
    if (ref) ref->Cancel();
  });
  ToolBar(mas, clr->transform());
  mas.clr = clr;

  WheelStrip(two->transform());

  // The zoom slider lives on the first child.
  GameObject* zoom =
      UiFactory::CreateObject("RepeatButton", two->transform(), {{1, 0.62f}, {-80, 0}, {80, 420}});
  Slider* slider =
      UiFactory::CreateSlider("Slider", zoom->transform(), {{0.5f, 0.5f}, {0, 0}, {380, 60}});
  slider->transform()->SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
  slider->SetValueWithoutNotify(1.0f);
  // The zoom buttons are there while building: let go, the car pen is back.
  auto* repeat = zoom->AddComponent<RepeatButton>();
  repeat->Swipe = mas.Switch_Edge;
  repeat->Swipe1 = mas.Switch;
  Ref<RepeatButton> hold(repeat);
  GameObject* in =
      Icon("ZoomIn", zoom->transform(), {{0.5f, 1}, {0, 60}, {80, 80}}, "icon_zoom_in");
  Ref<Zoom> plus(in->AddComponent<Zoom>());
  OnHold(
      in,
      [plus, hold] {
        if (plus) plus->Plus();
        if (hold) hold->WhenMouseDown();
      },
      [hold] {
        if (hold) hold->WhenMouseUp();
      });
  GameObject* out =
      Icon("ZoomOut", zoom->transform(), {{0.5f, 0}, {0, -60}, {80, 80}}, "icon_zoom_out");
  Ref<Zoom> minus(out->AddComponent<Zoom>());
  OnHold(
      out,
      [minus, hold] {
        if (minus) minus->Minus();
        if (hold) hold->WhenMouseDown();
      },
      [hold] {
        if (hold) hold->WhenMouseUp();
      });
  mas.RepeatButton = zoom;

  // While the car runs: gas and brake, and the way back.
  GameObject* ps =
      UiFactory::CreateObject("ps", root, {{0, 0}, {0, 0}, {0, 0}, {0.5f, 0.5f}, {1, 1}});
  Pedal(Icon("Brake", ps->transform(), {{0, 0}, {160, 160}, {220, 220}}, "icon_brake"), false, mas);
  Pedal(Icon("Gas", ps->transform(), {{1, 0}, {-160, 160}, {220, 220}}, "icon_gas"), true, mas);
  // The tool bar is gone while the car runs; the look has a control of its own here.
  OnClick(Icon("Look", ps->transform(), {{1, 1}, {-540, -100}, {120, 120}}, "icon_look"),
          LookToggle(ref));
  ps->SetActive(false);
  mas.ps = ps;

  // A back arrow: the pause menu beside the zoom already shows the pause sign.
  GameObject* cancel = Icon("cancel", root, {{0, 1}, {100, -100}, {120, 120}}, "icon_undo");
  OnClick(cancel, [ref] {
    if (ref) ref->StartRoutine(BackToBuilding(*ref));
  });
  cancel->SetActive(false);
  mas.cancel = cancel;

  // The colour panel: one swatch per stroke colour.
  Image* col =
      UiFactory::CreateImage("col", root, {{0.5f, 0.5f}, {0, 0}, {760, 300}}, Color(1, 1, 1, 0.9f));
  for (int i = 1; i <= 18; ++i) {
    Color swatch;
    Massive::StrokeColor(i, swatch);
    const int row = (i - 1) / 9, column = (i - 1) % 9;
    GameObject* control =
        UiFactory::CreateImage("Color" + std::to_string(i), col->transform(),
                               {{0, 1}, {60.0f + 80.0f * column, -80.0f - 130.0f * row}, {64, 64}},
                               swatch)
            ->gameObject();
    control->AddComponent<Button>();
    // Light colours still stand out on the light panel.
    auto* edge = control->AddComponent<Outline>();
    edge->effectColor = Color(0.2f, 0.2f, 0.25f, 0.8f);
    edge->effectDistance = {2.0f, -2.0f};
    OnClick(control, [ref, i] {
      if (ref) ref->ChangeColor(i);
    });
  }
  OnClick(UiFactory::CreateButton("Close", col->transform(), {{1, 1}, {-5, -5}, {60, 60}}, "X")
              ->gameObject(),
          [ref] {
            if (ref) ref->Closes();
          });
  // The workshop's windows open while game time is stopped.
  auto* colAnimation = col->gameObject()->AddComponent<Animation>();
  colAnimation->useUnscaledTime = true;
  colAnimation->AddClip(GrowClip("show"));
  mas.col = col->gameObject();

  // The error window; its text is set by whoever opens it.
  Image* error = UiFactory::CreateImage("error", root, {{0.5f, 0.5f}, {0, 0}, {700, 260}},
                                        Color(1, 1, 1, 0.95f));
  Text* text = UiFactory::CreateText("Text", error->transform(),
                                     {{0.5f, 0.5f}, {0, 20}, {640, 140}}, "", 40);
  text->alignment = TextAnchor::MiddleCenter;
  OnClick(Icon("Close", error->transform(), {{0.5f, 0}, {0, 60}, {90, 90}}, "icon_restart"), [ref] {
    if (ref) ref->CloseErr();
  });
  auto* errorAnimation = error->gameObject()->AddComponent<Animation>();
  errorAnimation->useUnscaledTime = true;
  errorAnimation->AddClip(GrowClip("on"));
  mas.error = error->gameObject();

  // Left of the zoom slider, whose zoom-in button sits in the top corner.
  OnClick(Icon("Restart", root, {{1, 1}, {-260, -100}, {120, 120}}, "icon_restart"), [ref] {
    if (ref) ref->Restart();
  });
  PauseMenu(root);

  // Shown by a reload while the game is stopped, when a fade would not show.
  Text* loading =
      UiFactory::CreateText("Loading", root, {{0.5f, 0.5f}, {0, 0}, {600, 120}}, "Loading", 60);
  loading->alignment = TextAnchor::MiddleCenter;
  loading->gameObject()->SetActive(false);
  return root;
}

}  // namespace

void BuildWorkshopScene() {
  Camera* cam = MainCamera();
  auto* mas = cam->gameObject()->AddComponent<Massive>();
  mas->move_speed = 1000;
  mas->endless = true;
  mas->m = Material::Create("Stroke");

  World();
  mas->Car = CarRoot();

  auto surface = PhysicsMaterial2D::Create("Road", 0.8f, 0.0f);
  // Car strokes keep clear of the ground and of the roads; a road pen only
  // of the ground, or its own road would stop it.
  mas->Switch = SimplePen(Pens::CarPen(mas->m));
  GameObject* edge =
      PenInput("Switch_Edge", Pens::RoadPen(mas->m, surface, false), 1 << kGroundLayer);
  edge->SetActive(false);
  mas->Switch_Edge = edge;

  Transform* interfaceRoot = Interface(*mas);

  Save* save = SaveManager(*mas);
  GarageWindows(*interfaceRoot, *save, *mas->clr->transform());
  GameObject::Create("Fader")->AddComponent<ScreenFader>()->fadeState = ScreenFader::FadeState::Out;
}

}  // namespace game
