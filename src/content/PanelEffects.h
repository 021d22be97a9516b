#pragma once
// The show around the result panels: the card popping in, the win's confetti and toast, the
// stars landing one by one, the rewards counting up, and the lose panel's reason. None of it
// changes what the panels pay or when they open; it only animates what they show.
#include <array>

#include "hub/WinPanel.h"
#include "platform/core/World.h"
#include "platform/ui/Widgets.h"

namespace mh::content {

// Scales a panel's card in with an overshoot when the panel switches on, after the panel's
// own fade delay.
class PopIn : public Component {
 public:
  Ref<GameObject> card;
  float delay = 0;
  void OnEnable() override;
};

// The win panel's show. The panel opens invisible and fades in after `panelDelay`: meanwhile
// the toast says "Level complete!" over the game (the confetti is the panel's own particles);
// once the card is in, the lit stars land one at a time and the rewards count up.
class WinCelebration : public Component {
 public:
  Ref<WinPanel> panel;
  std::array<Ref<Image>, 3> stars;
  Ref<GameObject> toast;
  float panelDelay = 2;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;  // the lit stars follow the reward (a doubled one lights all three)

 private:
  Routine Show();
  Routine ShowToast();
  Routine CountUp(Ref<Text> label, int WinPanel::*reward);
  int landed_ = 0;
  int shownLit_ = -1;  // stars drawn lit, to repaint only on a change
};

// Keeps a picture that takes its native size inside a box of the layout, whatever that size is.
class FitInBox : public Component {
 public:
  Vec2 box;
  void LateUpdate() override;
};

// Says under the win panel's stars how they were earned: the time left against the thirds of
// the countdown, and what the third star needs; in a game without countdown, the game's own
// measure (picture match: its mismatches), or else that they were a lucky draw.
class StarsEarned : public Component {
 public:
  Ref<Text> label;
  void OnEnable() override;
};

// A number drawn in place of another label's: it takes the source's value when it switches
// on, and later counts up (or down) to each new value over `duration` seconds. With `coming`
// (a reward on its way), until the source first moves it reads "now → now + coming".
class CountingNumber : public Component {
 public:
  Ref<Text> source;
  Ref<Text> coming;
  float duration = 0.4f;
  void OnEnable() override;
  void LateUpdate() override;

 private:
  long from_ = 0, to_ = 0;
  float elapsed_ = 0;
  bool moved_ = false;
};

// Writes the reason of the last loss ("Time's up!") under the lose panel's title.
class LoseReason : public Component {
 public:
  Ref<Text> label;
  void OnEnable() override;
};

// Makes a burst of confetti for the win panel's particles, drawn above the panels, in canvas
// pixels around `at`.
ParticleSystem* BuildConfetti(GameObject& canvas, Vec2 at);

}  // namespace mh::content
