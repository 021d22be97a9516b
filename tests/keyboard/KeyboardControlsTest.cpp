// The controls that are not buttons, from the keyboard: chicken jump's microphone chooser on its
// mode panel is reached by the arrows and changed by Left, Right and Enter.
#include <gtest/gtest.h>

#include <string>

#include "chicken_jump/ChickenJumpFixture.h"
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

}  // namespace
}  // namespace mhtest
