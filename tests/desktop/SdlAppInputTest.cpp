#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/adsdk/AdSimulation.h"
#include "platform/adsdk/SimulatedSdks.h"
#include "platform/backend/sdl/SdlApp.h"
#include "platform/core/World.h"
#include "platform/ui/KeyboardFocus.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/Widgets.h"

namespace {

// Keeps what it saw for checks after the run: focus changes in order, and a back flag that stays
// true once any frame has reported the press.
struct FocusProbe : mh::Component {
  std::vector<bool> seen;
  bool back = false;
  void OnApplicationFocus(bool f) override { seen.push_back(f); }
  void Update() override { back = back || world().backPressed(); }
};

// The off-screen app reads the same SDL events a window gets: taps, keys, focus, typing.
class SdlAppInput : public ::testing::Test {
 protected:
  SdlAppInput() {
    auto* canvas = world.CreateObject("Canvas");
    canvas->AddComponent<mh::Canvas>();
    auto* b = world.CreateObject("Button", &canvas->transform);
    b->transform.SetLocalPosition({540, 960, 0});
    b->AddComponent<mh::RectTransform>()->size = {400, 200};
    b->AddComponent<mh::Image>();
    button = b->AddComponent<mh::Button>();
    button->onClick.AddListener([this] { ++clicks; });
    field = world.CreateObject("Field", &canvas->transform)->AddComponent<mh::InputField>();
    probe = world.CreateObject("Probe")->AddComponent<FocusProbe>();
  }
  void RunFrames(bool startAfresh = false) {
    mh::sdl::SdlAppOptions o;
    o.screenshotPath = (std::filesystem::temp_directory_path() / "minihub-input-test.png").string();
    o.screenshotAt = 0.05;
    mh::sdl::SdlApp app(world, o);
    std::string error;
    ASSERT_TRUE(app.Open(&error)) << error;
    if (startAfresh) mh::adsdk::ResetSimulatedSdks();  // as the app's start-up does
    for (auto& e : events) SDL_PushEvent(&e);
    EXPECT_EQ(app.Run(), 0);
    std::filesystem::remove(o.screenshotPath);
  }
  void Mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    events.push_back(e);
  }
  void Key(SDL_Keycode k, Uint32 type = SDL_KEYDOWN) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = k;
    events.push_back(e);
  }
  void Typed(const char* text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    SDL_strlcpy(e.text.text, text, sizeof e.text.text);
    events.push_back(e);
  }
  mh::World world;
  mh::Button* button;
  mh::InputField* field;
  FocusProbe* probe;
  int clicks = 0;
  std::vector<SDL_Event> events;
};

// Press and release are both queued before the first frame, so reading only the button's state
// once a frame would miss the tap.
TEST_F(SdlAppInput, AQuickTapInOneFrameClicksTheButtonUnderIt) {
  Mouse(SDL_MOUSEBUTTONDOWN, 270, 480);  // the window's centre is the canvas's (540, 960)
  Mouse(SDL_MOUSEBUTTONUP, 270, 480);
  RunFrames();
  EXPECT_EQ(clicks, 1);
}

TEST_F(SdlAppInput, APressThatEndsOutsideTheButtonIsNoClick) {
  Mouse(SDL_MOUSEBUTTONDOWN, 270, 480);
  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  move.motion.x = 20;
  move.motion.y = 20;
  events.push_back(move);
  Mouse(SDL_MOUSEBUTTONUP, 20, 20);
  Mouse(SDL_MOUSEBUTTONDOWN, 400, 900);  // the right button does nothing either
  // Turns the event just queued into a right-button press, as the helper always fills in the left
  // one.
  events.back().button.button = SDL_BUTTON_RIGHT;
  RunFrames();
  EXPECT_EQ(clicks, 0);
}

TEST_F(SdlAppInput, ThePlayerClosesTestAdvertsEvenAfterTheNetworksStartAfresh) {
  RunFrames(true);
  auto& sim = mh::adsdk::AdSimulation::Get();
  for (int i = 0; i < mh::adsdk::kAdNetworkCount; ++i)
    EXPECT_EQ(sim.policy(static_cast<mh::adsdk::AdNetworkId>(i)).viewer, mh::adsdk::ViewerAction::Manual);
  // The simulation is shared by the whole process, so it is reset again to keep its policies out
  // of later tests.
  mh::adsdk::ResetSimulatedSdks();
}

TEST_F(SdlAppInput, EscapeIsBackAndFocusMovingBetweenWindowsIsNotTheApps) {
  Key(SDLK_ESCAPE);
  for (Uint8 event : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED}) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    events.push_back(e);
  }
  RunFrames();
  EXPECT_TRUE(probe->back);
  // The app's first frame has the focus; another window's focus does not send it to the background.
  EXPECT_EQ(probe->seen, std::vector<bool>{true});
}

// Minimised or hidden for 30 s the app is in the background; shown again, it is back (the
// app-open advert's moment). A shorter absence is no return.
TEST_F(SdlAppInput, AWindowHiddenForThirtySecondsLosesTheFocusAndGetsItBackWhenShown) {
  mh::sdl::SdlAppOptions o;
  o.screenshotPath = (std::filesystem::temp_directory_path() / "minihub-away-test.png").string();
  o.screenshotAt = 46;
  mh::sdl::SdlApp app(world, o);
  std::string error;
  ASSERT_TRUE(app.Open(&error)) << error;
  auto push = [](Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    SDL_PushEvent(&e);
  };
  push(SDL_WINDOWEVENT_MINIMIZED);
  std::vector<double> when;  // world time of each focus change
  std::size_t count = 0;
  bool briefReturn = false, shown = false;
  app.afterFrame = [&](double) {
    const double t = world.realtime();
    if (!briefReturn && t >= 10) {  // back after 10 s, away again at once: no return
      push(SDL_WINDOWEVENT_RESTORED);
      push(SDL_WINDOWEVENT_MINIMIZED);
      briefReturn = true;
    }
    if (!shown && t >= 45) {
      push(SDL_WINDOWEVENT_RESTORED);
      shown = true;
    }
    if (probe->seen.size() != count) {
      count = probe->seen.size();
      when.push_back(t);
    }
  };
  EXPECT_EQ(app.Run(), 0);
  std::filesystem::remove(o.screenshotPath);
  EXPECT_EQ(probe->seen, (std::vector<bool>{true, false, true}));  // the first frame's, then away and back
  ASSERT_EQ(when.size(), 3u);
  EXPECT_NEAR(when[1], 40, 0.1) << "30 s after the second minimise";
  EXPECT_NEAR(when[2], 45, 0.1);
}

// Keys pressed and let go between two steps still reach the world for one step: the arrow
// shows the keyboard focus on the button and Enter (the keypad's as the row's) clicks it.
TEST_F(SdlAppInput, AnArrowAndEnterInOneFrameClickTheButton) {
  world.System<mh::KeyboardFocus>();
  for (SDL_Keycode k : {SDLK_DOWN, SDLK_KP_ENTER}) {
    Key(k);
    Key(k, SDL_KEYUP);
  }
  RunFrames();
  EXPECT_EQ(clicks, 1);
  ASSERT_NE(world.System<mh::KeyboardFocus>().focused(), nullptr);
  EXPECT_EQ(world.System<mh::KeyboardFocus>().focused()->name, "Button");
}

TEST_F(SdlAppInput, TypingGoesToTheFocusedFieldUntilEnter) {
  field->focused = true;
  std::string ended;
  field->onEndEdit.AddListener([&](const std::string& t) { ended = t; });
  Typed("h\xC3\xA9");  // "hé": the backspace takes the whole two-byte letter
  Key(SDLK_BACKSPACE);
  Typed("llo");
  Key(SDLK_RETURN);
  Typed("!");  // no field is focused any more
  Key(SDLK_ESCAPE);
  RunFrames();
  // Step by step: "hé", then "h" after the backspace, "hllo" after the typing, and Enter ends the
  // edit before "!" arrives.
  EXPECT_EQ(field->text, "hllo");
  EXPECT_EQ(ended, "hllo");
  EXPECT_FALSE(field->focused);
  EXPECT_TRUE(probe->back);  // the Escape after Enter is the back action again
}

}  // namespace

namespace {

TEST(SdlAppWindow, OpensAWindowOnTheDummyDriverAndRunsUntilAskedToQuit) {
  // SDL reads this variable when video starts, so it must be set before Open.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  mh::World world;
  mh::sdl::SdlAppOptions o;
  o.width = 400;
  o.height = 700;
  mh::sdl::SdlApp app(world, o);
  std::string error;
  ASSERT_TRUE(app.Open(&error)) << error;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(app.renderer(), &w, &h);
  EXPECT_EQ(w, 400);
  EXPECT_EQ(h, 700);
  int frames = 0;
  app.afterFrame = [&](double dt) {
    EXPECT_GE(dt, 0);
    // Asking during the third frame must end the loop before a fourth, which both counters below
    // confirm.
    if (++frames == 3) app.RequestQuit();
  };
  EXPECT_EQ(app.Run(), 0);
  EXPECT_EQ(frames, 3);
  EXPECT_EQ(world.frameCount(), 3);
}

}  // namespace
