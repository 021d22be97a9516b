/*
 * Sends pointer input through World::Frame and checks which UI element reacts: button clicks,
 * overlapping elements, sliders and presses by name. The fixture gives each test a new World with
 * one canvas; Widget builds elements on it and Tap plays a press and a release over two frames.
 */
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/ui/UiSystem.h"

using namespace mh;

namespace {
struct UiFixture : ::testing::Test {
  World world;
  GameObject* canvas = nullptr;
  void SetUp() override {
    canvas = world.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
  }
  template <class T>
  T* Widget(const std::string& name, Vec2 center, Vec2 size, GameObject* parent = nullptr) {
    GameObject* g = world.CreateObject(name, &(parent ? parent : canvas)->transform);
    g->transform.SetLocalPosition(center);
    g->AddComponent<RectTransform>()->size = size;
    // A type that is not a Graphic itself, such as Button, gets an Image beside it, added before
    // the widget.
    if constexpr (!std::is_base_of_v<Graphic, T>) g->AddComponent<Image>();
    return g->AddComponent<T>();
  }
  void Tap(Vec2 down, Vec2 up) {
    FrameInput in;
    in.pointerPressed = true;
    in.pointerPosition = down;
    world.Frame(0.02, in);
    in.pointerPressed = false;
    in.pointerPosition = up;
    world.Frame(0.02, in);
  }
};
}  // namespace

TEST_F(UiFixture, ButtonClicksOnlyWhenDownAndUpAreInside) {
  auto* b = Widget<Button>("Play", {540, 960}, {200, 100});
  int clicks = 0;
  b->onClick.AddListener([&] { ++clicks; });
  // The button spans x 440 to 640 and y 910 to 1010, so both points are inside although the
  // pointer moved between them.
  Tap({540, 960}, {560, 970});
  EXPECT_EQ(clicks, 1);
  Tap({540, 960}, {900, 100});  // dragged off
  Tap({900, 100}, {540, 960});  // went down outside
  EXPECT_EQ(clicks, 1);
  b->interactable = false;
  Tap({540, 960}, {540, 960});
  EXPECT_EQ(clicks, 1);
  b->onClick.RemoveAllListeners();
  EXPECT_EQ(b->onClick.ListenerCount(), 0);
}

TEST_F(UiFixture, TopmostElementTakesThePointer) {
  auto* under = Widget<Button>("Under", {540, 960}, {400, 400});
  auto* over = Widget<Button>("Over", {540, 960}, {100, 100});
  int u = 0, o = 0;
  under->onClick.AddListener([&] { ++u; });
  over->onClick.AddListener([&] { ++o; });
  Tap({540, 960}, {540, 960});
  // x 400 lies inside Under (340 to 740) but outside Over (490 to 590), so this tap reaches the
  // lower button.
  Tap({400, 960}, {400, 960});
  EXPECT_EQ(o, 1);
  EXPECT_EQ(u, 1);
  auto* top = world.CreateObject("Popup");
  top->AddComponent<Canvas>()->sortingOrder = 5;
  Widget<Image>("Dim", {540, 960}, {1080, 1920}, top);
  Tap({540, 960}, {540, 960});
  EXPECT_EQ(o + u, 2) << "a full-screen image on a higher canvas blocks both";
  // With raycasts unblocked the popup lets the pointer through, and Over, the later sibling, gets
  // its second click.
  top->GetComponent<Canvas>()->gameObject().AddComponent<CanvasGroup>()->blocksRaycasts = false;
  Tap({540, 960}, {540, 960});
  EXPECT_EQ(o, 2);
}

TEST_F(UiFixture, ImageFillIsClampedAndSliderFollowsThePointer) {
  auto* img = Widget<Image>("Bar", {540, 960}, {100, 10});
  img->SetFillAmount(1.5f);
  EXPECT_EQ(img->fillAmount(), 1);
  img->SetFillAmount(-2);
  EXPECT_EQ(img->fillAmount(), 0);
  auto* s = Widget<Slider>("S", {540, 500}, {1000, 50});
  s->minValue = 10;
  s->maxValue = 20;
  std::vector<float> seen;
  s->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
  FrameInput in;
  in.pointerPressed = true;
  in.pointerPosition = {540, 500};
  world.Frame(0.02, in);
  // Still pressed, so this is a drag. The slider spans x 40 to 1040: 540 is halfway, 10 + 0.5 * 10
  // = 15, and 1040 is the end, 20.
  in.pointerPosition = {1040, 500};
  world.Frame(0.02, in);
  EXPECT_EQ(seen, (std::vector<float>{15, 20}));
  s->SetValue(99);
  EXPECT_EQ(s->value(), 20);
}

TEST_F(UiFixture, ScriptedPressClicksTheActiveButtonOfThatName) {
  auto* b = Widget<Button>("Next", {100, 100}, {10, 10});
  int clicks = 0;
  b->onClick.AddListener([&] { ++clicks; });
  EXPECT_TRUE(PressButtonNamed(world, "Next"));
  b->gameObject().SetActive(false);
  // An inactive button is not found: the call returns false and the count stays at 1.
  EXPECT_FALSE(PressButtonNamed(world, "Next"));
  EXPECT_EQ(clicks, 1);
}
