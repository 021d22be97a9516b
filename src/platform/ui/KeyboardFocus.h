#pragma once
// Keyboard play over what the pointer can press. The arrow keys move a focus, drawn as a ring,
// over the buttons the pointer reaches (not those under a panel) and the world objects marked
// KeyTarget; Enter or Space press the pointer at the focused one's centre and let it go with
// the key, so a focused button clicks and a focused object gets its press as from a finger.
// A game played with one button names its tap point: there, while no ring shows and no UI but a
// button lies over the point, Enter and Space hold the pointer at that point for as long as the
// key is down (a tap, or a hold).
// Once the keyboard is in use, a screen that comes up (the hub, a result panel) focuses its
// first button, top left first; a press within kSettleSeconds of that is ignored, so a key
// hammered at the end of a level does not also press the panel's button.
// A drop-down or a slider in the focus takes Left and Right as its own: the previous or next
// choice, a tenth of the range down or up; Enter or Space on a drop-down moves to its next choice.
// A press of the real pointer hides the ring until the next key.
#include <optional>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Object.h"
#include "platform/ui/RectTransform.h"

namespace mh {

class World;
class GameObject;
class Graphic;

// A world object the keyboard focus can reach: the box of `size` world units around its
// position, as the main camera shows it. Its press goes where the pointer's would.
class KeyTarget : public Component {
 public:
  Vec2 size{1, 1};
  void Awake() override;  // makes sure the world has a keyboard focus
};

class KeyboardFocus : public EngineSystem {
 public:
  static constexpr double kSettleSeconds = 0.3;
  explicit KeyboardFocus(World& world) : world_(world) {}
  void Keys(const KeyState& keys, bool covered, KeyMask& taken, FrameInput& input) override;

  // Where Enter and Space press while no ring shows (canvas pixels); none: they show the ring.
  void SetTapPoint(std::optional<Vec2> point) { tapPoint_ = point; }
  // The focused element's rectangle while the ring shows (canvas pixels).
  std::optional<Rect> Ring() const;
  GameObject* focused() const { return shown_ ? focus_.get() : nullptr; }

 private:
  struct Target {
    GameObject* object;
    Rect rect;
  };
  std::vector<Target> Targets(const std::vector<Graphic*>& order, bool covered) const;
  void Move(const std::vector<Target>& targets, Vec2 direction);
  // Left or Right on a drop-down or a slider changes its value; false for other targets.
  bool Step(float direction);

  World& world_;
  std::optional<Vec2> tapPoint_;
  Ref<GameObject> focus_;
  Rect focusRect_{};
  bool shown_ = false;
  bool keyboardInUse_ = false;
  double chosenAt_ = -1e9;  // real time the focus chose itself
  KeyMask pressing_ = 0;    // the key holding the pointer down
  bool pressOnFocus_ = false;
  Vec2 pressAt_{};
};

}  // namespace mh
