#include "scenes/play_scene.h"

#include <string>
#include <vector>

#include "base/localization.h"
#include "base/names.h"
#include "content/background_material.h"
#include "content/pictures.h"
#include "content/sounds.h"
#include "driving/camera_shake.h"
#include "driving/camera_zoom.h"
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
#include "scenes/background_window.h"
#include "scenes/controls.h"
#include "scenes/economy_windows.h"
#include "scenes/garage_windows.h"
#include "scenes/map_panning.h"
#include "scenes/pens.h"
#include "scenes/placements.h"
#include "scenes/play_keys.h"
#include "scenes/scene_buttons.h"
#include "scenes/shop_window.h"
#include "scenes/wheel_templates.h"
#include "shell/ad_manager.h"
#include "shell/background_color_picker.h"
#include "shell/pause.h"
#include "shell/screen_fader.h"
#include "shell/top_window.h"
#include "stroke/draw.h"
#include "stroke/example_class.h"
#include "workshop/depth.h"
#include "workshop/massive.h"
#include "workshop/snap_scrolling.h"
#include "workshop/stroke_colors.h"
#include "workshop/tool_light.h"

namespace game {

using namespace platform;

namespace {

// Pen input settings shared by both pens.
constexpr int kMaxDeltaPosition = 3;
constexpr float kMinDeltaPosition = 0.1f;
constexpr float kWidthLine = 0.2f;

// The simple pen draws in front of the world, where the pen input does.
constexpr float kPenDepth = -1.0f;

// The strip: entries 120 across with 20 between them, so one entry is 140.
constexpr float kEntry = 120.0f;
constexpr int kPanOffset = 20;
constexpr float kSnapSpeed = 10.0f;
constexpr float kScaleOffset = 0.6f;
constexpr float kScaleSpeed = 10.0f;
// Room round the middle entry at its largest.
constexpr float kStripMargin = 10.0f;

// How hard the camera chases the car.
constexpr int kFollow = 10;

// The car root's place, and where the car's weight sits in the world.
constexpr Vector3 kCarPosition{0.09f, 1.73f, 0.0f};
constexpr Vector2 kCenterOfMass{0.0f, -0.6f};

Camera* MainCamera() {
  GameObject* go = GameObject::Create("Main Camera");
  go->tag = Tags::kMainCamera;
  go->transform()->SetPosition({0.0f, 0.0f, -10.0f});
  auto* cam = go->AddComponent<Camera>();
  cam->orthographicSize = 5.0f;
  cam->backgroundColor = BackgroundColorPicker::kDefault;
  go->AddComponent<SmoothCamera>()->sens = kFollow;
  go->AddComponent<CameraShake>();
  // On a desktop the wheel is the first thing a player tries.
  go->AddComponent<CameraZoom>()->workshopZoom = true;
  return cam;
}

Transform* CarRoot() {
  GameObject* car = GameObject::Create(Names::kCar);
  car->tag = Tags::kCar;
  // Where a kept car is rebuilt, so a car drawn here and a car loaded here
  // hang their wheels at the same places on the body.
  car->transform()->SetPosition(kCarPosition);
  car->AddComponent<Rigidbody2D>();
  // The car's weight sits a little below the middle of the drawing, so a
  // drawn car rides on its wheels instead of rolling over. The marker's
  // place is taken as the offset from the car root.
  GameObject* center = GameObject::Create("center");
  center->tag = Tags::kCenter;
  center->transform()->SetPosition(
      {kCenterOfMass.x - kCarPosition.x, kCenterOfMass.y - kCarPosition.y, 0.0f});
  return car->transform();
}

// The working car comes back when the scene starts: its stroke colours on
// copies of the stroke material, its wheels from the strip's wheel with the
// strip's pictures.
Save* SaveManager(Massive& mas) {
  auto* save = GameObject::Create(Names::kSaveManager)->AddComponent<Save>();
  save->mas = &mas;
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

// The strip of wheel designs the player drags wheels from. A wheel dropped
// back over the strip (or any other control) is refused. It is high enough
// for the entry in its middle at its largest, which its window would cut.
SnapScrolling* WheelStrip(Transform* parent) {
  constexpr float kHeight = kEntry * SnapScrolling::kLargestScale + 2.0f * kStripMargin;
  ScrollRect* view = UiFactory::CreateScrollView(
      "WheelStrip", parent,
      {.anchor = {0.5f, 0}, .position = {0, 10 + kHeight * 0.5f}, .size = {420, kHeight}},
      {kEntry, kEntry});
  view->vertical = false;
  // The strip itself brings an entry to rest; the view only follows the finger.
  view->movementType = ScrollRect::MovementType::Unrestricted;
  RectTransform* content = view->content.get();
  content->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {kEntry, kEntry});

  auto* strip = content->gameObject()->AddComponent<SnapScrolling>();
  strip->panOffset = kPanOffset;
  strip->snapSpeed = kSnapSpeed;
  strip->scaleOffset = kScaleOffset;
  strip->scaleSpeed = kScaleSpeed;
  strip->scrollRect = view;
  view->onBeginDrag.AddListener(
      [begin = Call(*strip, &SnapScrolling::BeginDrag)](PointerEventData&) { begin(); });
  view->onEndDrag.AddListener(
      [end = Call(*strip, &SnapScrolling::EndDrag)](PointerEventData&) { end(); });

  // The shop fills the strip with the designs the player owns.
  strip->defaultWheel = WheelTemplates::StripEntry(0, 0, WheelTemplates::Wheel());
  return strip;
}

// Gas or brake: held, the wheels' motors ramp up; let go, they roll free.
// While a pedal is held neither pen draws; let go, the road pen takes over again.
ClickScript* Pedal(GameObject* control, bool isGas, const Massive& mas) {
  // The pedal finds its engine sound when it is made.
  auto* sound = control->AddComponent<AudioSource>();
  sound->SetClip(Sounds::Get(Sounds::kEngine));
  sound->SetLoop(true);
  sound->SetVolume(0.0f);
  auto* pedal = control->AddComponent<ClickScript>();
  pedal->isGas = isGas;
  pedal->Swipe = mas.Switch;
  pedal->Swipe1 = mas.Switch_Edge;
  BindHold(control, *pedal, &ClickScript::Down, &ClickScript::Up);
  return pedal;
}

Pause* PauseMenu(Transform* root, GameObject& loading, PlayControls& controls) {
  GameObject* holder = UiFactory::CreateObject("PauseHolder", root, {.size = {0, 0}});
  auto* pause = holder->AddComponent<Pause>();
  GameObject* button =
      Icon("Pause", root, Placements::CornerButton(Placements::kPauseSlot), "icon_pause");
  Bind(button, *pause, &Pause::Paus);
  Image* menu =
      UiFactory::CreateImage("PauseMenu", root, {.size = {500, 420}}, Color(1, 1, 1, 0.95f));
  WindowLook(menu, 0, *menu->gameObject());
  const auto [resume, resumeLabel] = UiFactory::CreateLabelledButton(
      "Resume", menu->transform(), {.position = {0, 120}, .size = {300, 100}}, "",
      kMenuButtonColor);
  Localize(resumeLabel, applyLocalization::TextType::Pause_resume);
  Bind(resume->gameObject(), *pause, &Pause::Resume);
  PauseExits(*menu->transform(), *holder, loading);
  controls.pause = button->GetComponent<Button>();
  controls.resume = resume;
  // A window like the others: shown, it comes over the display.
  menu->gameObject()->AddComponent<TopWindow>();
  menu->gameObject()->SetActive(false);
  pause->pause = menu->gameObject();
  pause->ex = button;
  return pause;
}

// A tool icon that lights up while its state is on.
GameObject* LitTool(const std::string& name, Transform* bar, const UiPlace& place,
                    const std::string& icon, Massive& mas, ToolLight::State state) {
  GameObject* go = Icon(name, bar, place, icon);
  auto* light = go->AddComponent<ToolLight>();
  light->mas = &mas;
  light->state = state;
  return go;
}

// The undo, then colours, erase, line width and the look over the level.
// Returns the first slot left free.
int ToolBar(Massive& mas, Transform* bar, PlayControls& controls) {
  using Placements::ToolSlot;
  controls.undo = Bind(Icon("Undo", bar, ToolSlot(0), "icon_undo"), mas, &Massive::Cancel)
                      ->GetComponent<Button>();
  Bind(Icon("Colors", bar, ToolSlot(1), "icon_colors"), mas, &Massive::Colors);
  Bind(LitTool("Erase", bar, ToolSlot(2), "icon_erase", mas, ToolLight::State::kErasing), mas,
       &Massive::ToggleErase);
  // The width shows as its icon like the other tools; the choice shows in the open list.
  Dropdown* width = UiFactory::CreateDropdown(
      "Width", bar, ToolSlot(3),
      {Localization::Workshop::widthThin, Localization::Workshop::widthMedium,
       Localization::Workshop::widthThick});
  auto* widthIcon = width->gameObject()->GetComponent<Image>();
  widthIcon->sprite = Pictures::Get("icon_line_width");
  widthIcon->preserveAspect = true;
  if (Text* caption = width->captionText.get()) caption->gameObject()->SetActive(false);
  width->captionText = nullptr;
  width->itemHeight = 36.0f;
  width->itemFontSize = 20;
  auto* depth = width->gameObject()->AddComponent<Depth>();
  width->onValueChanged.AddListener([change = Call(*depth, &Depth::Change)](int) { change(); });
  Bind(LitTool("Look", bar, ToolSlot(4), "icon_look", mas, ToolLight::State::kLooking), mas,
       &Massive::ToggleLook);
  return 5;
}

// The zoom slider lives on the first child; the buttons beside it zoom while held.
void ZoomControls(Massive& mas, Transform* parent) {
  GameObject* zoom = UiFactory::CreateObject(
      "RepeatButton", parent, {.anchor = {1, 0.62f}, .position = {-80, 0}, .size = {80, 420}});
  Slider* slider = UiFactory::CreateSlider("Slider", zoom->transform(), {.size = {380, 60}});
  slider->transform()->SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
  slider->SetValueWithoutNotify(1.0f);
  // The zoom buttons are there while building: let go, the car pen is back.
  auto* repeat = zoom->AddComponent<RepeatButton>();
  repeat->Swipe = mas.Switch_Edge;
  repeat->Swipe1 = mas.Switch;
  auto button = [&](const std::string& name, float y, const std::string& icon, void (Zoom::*op)()) {
    GameObject* go =
        Icon(name, zoom->transform(),
             {.anchor = {0.5f, y > 0 ? 1.0f : 0.0f}, .position = {0, y}, .size = {80, 80}}, icon);
    BindPress(go, *go->AddComponent<Zoom>(), op);
    BindHold(go, *repeat, &RepeatButton::WhenMouseDown, &RepeatButton::WhenMouseUp);
  };
  button("ZoomIn", 60, "icon_zoom_in", &Zoom::Plus);
  button("ZoomOut", -60, "icon_zoom_out", &Zoom::Minus);
  mas.RepeatButton = zoom;
}

// The colour panel: one swatch per stroke colour, and a cross. Returns the
// swatches, colour 1 first.
std::vector<GameObject*> ColourPanel(Massive& mas, Transform* root) {
  std::vector<GameObject*> swatches;
  Image* col = UiFactory::CreateImage("col", root, {.size = {760, 300}}, Color(1, 1, 1, 0.9f));
  for (int i = 1; i <= StrokeColors::kCount; ++i) {
    Color swatch;
    StrokeColors::Get(i, swatch);
    const int row = (i - 1) / 9, column = (i - 1) % 9;
    GameObject* control =
        UiFactory::CreateImage("Color" + std::to_string(i), col->transform(),
                               {.anchor = {0, 1},
                                .position = {60.0f + 80.0f * column, -80.0f - 130.0f * row},
                                .size = {64, 64}},
                               swatch)
            ->gameObject();
    control->AddComponent<Button>();
    // Light colours still stand out on the light panel.
    auto* edge = control->AddComponent<Outline>();
    edge->effectColor = Color(0.2f, 0.2f, 0.25f, 0.8f);
    edge->effectDistance = {2.0f, -2.0f};
    Bind(control, mas, &Massive::ChangeColor, i);
    swatches.push_back(control);
  }
  Button* closeColours = UiFactory::CreateButton(
      "Close", col->transform(), {.anchor = {1, 1}, .position = {-5, -5}, .size = {60, 60}},
      Localization::Workshop::closeMark);
  Bind(closeColours->gameObject(), mas, &Massive::Closes);
  // The workshop's windows open while game time is stopped.
  auto* colAnimation = col->gameObject()->AddComponent<Animation>();
  colAnimation->useUnscaledTime = true;
  colAnimation->AddClip(GrowClip("show"));
  col->gameObject()->AddComponent<TopWindow>()->close = closeColours;
  mas.col = col->gameObject();
  return swatches;
}

// The error window; its text is set by whoever opens it.
void ErrorWindow(Massive& mas, Transform* root) {
  Image* error = UiFactory::CreateImage("error", root, {.size = {700, 260}}, Color(1, 1, 1, 0.95f));
  WindowLook(error, 0, *error->gameObject());
  Text* text = UiFactory::CreateText("Text", error->transform(),
                                     {.position = {0, 20}, .size = {640, 140}}, "", 40);
  text->alignment = TextAnchor::MiddleCenter;
  GameObject* close =
      Bind(Icon("Close", error->transform(),
                {.anchor = {0.5f, 0}, .position = {0, 60}, .size = {90, 90}}, "icon_restart"),
           mas, &Massive::CloseErr);
  auto* errorAnimation = error->gameObject()->AddComponent<Animation>();
  errorAnimation->useUnscaledTime = true;
  errorAnimation->AddClip(GrowClip("on"));
  error->gameObject()->AddComponent<TopWindow>()->close = close->GetComponent<Button>();
  mas.error = error->gameObject();
}

// An object that fills its parent, for grouping.
constexpr UiPlace kFill{.anchor = {0, 0}, .size = {0, 0}, .anchorMax = {1, 1}};

// The interface root and the pause menu, which the scenes hand their end
// panels; the launch, which each scene binds; and what the shop and the
// garage fill in.
struct InterfaceParts {
  Transform* root = nullptr;
  Pause* pause = nullptr;
  Button* launch = nullptr;
  SnapScrolling* strip = nullptr;
  std::vector<GameObject*> swatches;
  int freeToolSlot = 0;
  PlayControls controls{};
};

InterfaceParts Interface(Massive& mas) {
  Canvas* canvas = UiFactory::CreateCanvas(Names::kCanvas);
  // Laid out for 1920 x 1080: any other screen only adds room, at the sides
  // or above and below, so no control comes to lie on another.
  canvas->screenMatchMode = Canvas::ScreenMatchMode::Expand;
  // A wheel let go over any control (the strip it came from too) is refused:
  // it would be built under the interface, inside the ground.
  canvas->gameObject()->tag = Tags::kRaycastBlock;
  Transform* root = canvas->transform();

  // The building interface, hidden while a car runs.
  GameObject* two = UiFactory::CreateObject("TwoCanvas", root, kFill);
  mas.TwoCanvas = two;

  InterfaceParts parts;
  parts.root = root;
  GameObject* pl = UiFactory::CreateObject("pl", two->transform(), kFill);
  parts.launch =
      Icon("Launch", pl->transform(), Placements::kLaunch, "icon_launch")->GetComponent<Button>();
  mas.pl = pl;

  GameObject* clr = UiFactory::CreateObject("clr", two->transform(), Placements::kToolBar);
  parts.freeToolSlot = ToolBar(mas, clr->transform(), parts.controls);
  mas.clr = clr;

  parts.strip = WheelStrip(two->transform());
  ZoomControls(mas, two->transform());

  // While the car runs: gas and brake, and the way back.
  GameObject* ps = UiFactory::CreateObject("ps", root, kFill);
  parts.controls.brake =
      Pedal(Icon("Brake", ps->transform(), Placements::Pedal(false), "icon_brake"), false, mas);
  parts.controls.gas =
      Pedal(Icon("Gas", ps->transform(), Placements::Pedal(true), "icon_gas"), true, mas);
  // The tool bar is gone while the car runs; the look has a control of its own here.
  Bind(Icon("Look", ps->transform(), Placements::CornerButton(Placements::kDrivingLookSlot),
            "icon_look"),
       mas, &Massive::ToggleLook);
  ps->SetActive(false);
  mas.ps = ps;

  // A back arrow: the pause menu beside the zoom already shows the pause sign.
  GameObject* cancel =
      Bind(Icon("cancel", root, Placements::kBackCorner, "icon_undo"), mas, &Massive::StopRun);
  cancel->SetActive(false);
  mas.cancel = cancel;

  parts.swatches = ColourPanel(mas, root);
  ErrorWindow(mas, root);

  // Left of the zoom slider, whose zoom-in button sits in the top corner.
  parts.controls.restart =
      Bind(
          Icon("Restart", root, Placements::CornerButton(Placements::kRestartSlot), "icon_restart"),
          mas, &Massive::Restart)
          ->GetComponent<Button>();

  // Shown by a reload while the game is stopped, when a fade would not show.
  Text* loading = UiFactory::CreateText(Names::kLoading, root, {.size = {600, 120}}, "", 60);
  loading->alignment = TextAnchor::MiddleCenter;
  Localize(loading, applyLocalization::TextType::Loading);
  loading->gameObject()->SetActive(false);
  parts.pause = PauseMenu(root, *loading->gameObject(), parts.controls);
  HomeButton(*two->transform(), *loading->gameObject());
  return parts;
}

}  // namespace

GameObject* Quad(const std::string& name, Vector3 at, Vector2 size,
                 std::shared_ptr<Material> material) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetPosition(at);
  go->transform()->SetLocalScale({size.x, size.y, 1.0f});
  go->AddComponent<MeshFilter>()->SetMesh(Mesh::Quad());
  go->AddComponent<MeshRenderer>()->SetSharedMaterial(std::move(material));
  return go;
}

PlayScene BuildPlayScene(const PlaySetup& setup) {
  // The one ad manager of a run, made by the first play scene that finds
  // none and kept across scene loads.
  if (!AdManager::instance) GameObject::Create("AdManager")->AddComponent<AdManager>();
  Camera* cam = MainCamera();
  auto* mas = cam->gameObject()->AddComponent<Massive>();
  mas->move_speed = setup.moveSpeed;
  mas->endless = setup.endless;
  mas->m = Material::Create("Stroke");

  GameObject* backdrop =
      Quad("Background", {0.0f, 0.0f, 50.0f}, {300.0f, 30.0f}, BackgroundMaterial::Shared());
  if (setup.world) setup.world();
  mas->Car = CarRoot();

  auto surface = PhysicsMaterial2D::Create("Road", 0.8f, 0.0f);
  // Car strokes keep clear of the ground and of the roads; a road pen only
  // of the ground, or its own road would stop it.
  mas->Switch = SimplePen(Pens::CarPen(mas->m));
  GameObject* edge = PenInput("Switch_Edge", Pens::RoadPen(mas->m, surface, setup.levelMode),
                              1 << GameLayers::kGround);
  edge->SetActive(false);
  mas->Switch_Edge = edge;

  const InterfaceParts ui = Interface(*mas);
  Transform* interfaceRoot = ui.root;
  Shop* shop = ShopWindow(*interfaceRoot, *mas, *ui.strip, ui.swatches);
  BackgroundWindow(*interfaceRoot, *mas->TwoCanvas->transform(), *mas, *backdrop, *shop);

  Save* save = SaveManager(*mas);
  save->loadAll = setup.loadAll;
  const GarageControls garage =
      GarageWindows(*interfaceRoot, *save, *mas->clr->transform(), ui.freeToolSlot);
  EconomyWindows(*interfaceRoot, *mas->TwoCanvas->transform());
  const SoundControls sound = BuildSoundControls(*interfaceRoot);
  MapPanning(*cam->gameObject(), *interfaceRoot);
  const Reminders reminders = BuildReminders();
  GameObject::Create("Fader")->AddComponent<ScreenFader>()->fadeState = ScreenFader::FadeState::Out;
  const PlayScene scene{.mas = mas,
                        .canvas = interfaceRoot,
                        .save = save,
                        .pause = ui.pause,
                        .background = backdrop,
                        .launch = ui.launch,
                        .garage = garage,
                        .sound = sound,
                        .reminders = reminders,
                        .controls = ui.controls};
  PlayKeys(scene);
  return scene;
}

}  // namespace game
