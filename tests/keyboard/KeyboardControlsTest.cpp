// The controls that are not buttons, from the keyboard: chicken jump's microphone chooser on its
// mode panel is reached by the arrows and changed by Left, Right and Enter; a slider steps by a
// tenth of its range (one for whole numbers).
#include <gtest/gtest.h>

#include <string>

#include "chicken_jump/ChickenJumpFixture.h"
#include "content/ui/UiBuilder.h"
#include "platform/backend/sim/SimBackend.h"
#include "platform/ui/KeyboardFocus.h"
#include "platform/ui/Widgets.h"

namespace mhtest {
namespace {

using mh::Key;

class KeyboardChooser : public ChickenJumpFixture {
 protected:
  mh::GameObject* Focused() { return world.System<mh::KeyboardFocus>().focused(); }
  void Tap(Key k) {
    sim.pointer().TapKey(k);
    Run(0.2);
  }
};

TEST_F(KeyboardChooser, ArrowsReachTheMicrophoneChooserAndLeftRightEnterChangeIt) {
  OpenLevel(1);
  mh::GameObject* chooser = world.Find(mh::chicken_jump::kMicDropdown);
  ASSERT_NE(chooser, nullptr);
  auto* dropdown = chooser->GetComponent<mh::Dropdown>();
  ASSERT_EQ(dropdown->options.size(), 1u) << "the generated microphone";
  // A second device, as a machine with a headset lists it.
  dropdown->AddOptions({"Headset"});
  auto* label = chooser->GetComponentInChildren<mh::Text>();

  Tap(Key::Down);
  ASSERT_NE(Focused(), nullptr) << "the mode panel's focus";
  for (int i = 0; i < 4 && Focused() != chooser; ++i) Tap(Key::Down);
  ASSERT_EQ(Focused(), chooser) << "Down reaches the chooser under the mode buttons";

  struct Step {
    Key key;
    int value;
  };
  // Right and Left go one choice and stop at the ends; Enter goes round.
  for (const Step& s : {Step{Key::Right, 1}, Step{Key::Right, 1}, Step{Key::Left, 0}, Step{Key::Left, 0},
                        Step{Key::Enter, 1}, Step{Key::Space, 0}}) {
    Tap(s.key);
    EXPECT_EQ(dropdown->value(), s.value) << mh::KeyName(s.key);
    EXPECT_EQ(Focused(), chooser) << "the focus stays on the chooser";
    EXPECT_NE(label->text.find(dropdown->options[static_cast<std::size_t>(s.value)]), std::string::npos) << label->text;
  }
  EXPECT_EQ(Lines("analytics", "game_chickenjump_start").size(), 1u);
  // Up goes back to the mode buttons.
  Tap(Key::Up);
  ASSERT_NE(Focused(), chooser);
  ASSERT_NE(Focused()->GetComponent<mh::Button>(), nullptr);
}

TEST(KeyboardSlider, UpAndDownReachItLeftAndRightStepIt) {
  struct Case {
    bool wholeNumbers;
    float max, start, after2Right, afterLeft;  // the last case stops at the end
  };
  for (const Case& c : {Case{false, 1, 0.5f, 0.7f, 0.6f}, Case{true, 5, 1, 3, 2}, Case{false, 1, 0.9f, 1, 0.9f}}) {
    mh::World world;
    mh::SimBackend sim(world, 60);
    mh::GameObject* canvas = mh::content::Canvas(world, "Canvas", 0);
    mh::content::MakeButton(*canvas, "Above", {540, 1200}, {400, 100}, mh::content::palette::kPrimary, "Above");
    mh::Image* track = mh::content::Panel(*canvas, "Track", {540, 900}, {600, 60}, mh::content::palette::kNeutral);
    auto* slider = track->gameObject().AddComponent<mh::Slider>();
    slider->maxValue = c.max;
    slider->wholeNumbers = c.wholeNumbers;
    slider->SetValue(c.start);
    auto& focus = world.System<mh::KeyboardFocus>();
    auto tap = [&](Key k) {
      sim.pointer().TapKey(k);
      for (int i = 0; i < 12; ++i) sim.Step();
    };
    tap(Key::Down);
    ASSERT_NE(focus.focused(), nullptr);
    EXPECT_EQ(focus.focused()->name, "Above");
    tap(Key::Down);
    ASSERT_EQ(focus.focused(), &track->gameObject()) << "Down reaches the slider";
    tap(Key::Right);
    tap(Key::Right);
    EXPECT_NEAR(slider->value(), c.after2Right, 1e-5);
    tap(Key::Left);
    EXPECT_NEAR(slider->value(), c.afterLeft, 1e-5);
    tap(Key::Enter);
    EXPECT_NEAR(slider->value(), c.afterLeft, 1e-5) << "Enter leaves a slider as it is";
    EXPECT_EQ(focus.focused(), &track->gameObject());
    tap(Key::Up);
    EXPECT_EQ(focus.focused()->name, "Above");
  }
}

}  // namespace
}  // namespace mhtest
