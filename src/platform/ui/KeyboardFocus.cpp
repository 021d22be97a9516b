#include "platform/ui/KeyboardFocus.h"

#include <algorithm>
#include <cmath>

#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/Widgets.h"

namespace mh {

namespace {
constexpr KeyMask kPressKeys = KeyBit(Key::Space) | KeyBit(Key::Enter);

struct Arrow {
  Key key;
  Vec2 direction;
};
constexpr Arrow kArrows[] = {{Key::Left, {-1, 0}}, {Key::Right, {1, 0}}, {Key::Up, {0, 1}}, {Key::Down, {0, -1}}};

bool Descends(const GameObject& object, const GameObject& ancestor) {
  for (const Transform* t = &object.transform; t; t = t->parent())
    if (&t->gameObject() == &ancestor) return true;
  return false;
}

// The topmost raycast target over a point, from a draw order taken once for the step.
Graphic* TopAt(const std::vector<Graphic*>& order, Vec2 p) {
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    Graphic* g = *it;
    if (!g->raycastTarget) continue;
    auto* r = g->rect();
    if (r && r->WorldRect().Contains(p) && UiSystem::GroupBlocksRaycasts(g->gameObject())) return g;
  }
  return nullptr;
}
// The button a press on this graphic would click, if any.
bool ButtonAbove(const Graphic& g) {
  for (const Transform* t = &g.transform(); t; t = t->parent())
    if (auto* b = t->gameObject().GetComponent<Button>(); b && b->isActiveAndEnabled() && b->interactable) return true;
  return false;
}

// The control's rectangle when the pointer pressed at its centre would reach it (not on a panel
// over it, not greyed out).
std::optional<Rect> Reachable(const Selectable& b, const std::vector<Graphic*>& order) {
  if (!b.isActiveAndEnabled() || !b.interactable || !UiSystem::GroupInteractable(b.gameObject())) return std::nullopt;
  auto* r = b.GetComponent<RectTransform>();
  if (!r) return std::nullopt;
  const Rect rect = r->WorldRect();
  if (rect.width() <= 0 || rect.height() <= 0) return std::nullopt;
  Graphic* top = TopAt(order, rect.center());
  if (!top || !Descends(top->gameObject(), b.gameObject())) return std::nullopt;
  return rect;
}
}  // namespace

void KeyTarget::Awake() { world().System<KeyboardFocus>(); }

std::vector<KeyboardFocus::Target> KeyboardFocus::Targets(const std::vector<Graphic*>& order, bool covered) const {
  std::vector<Target> out;
  if (world_.FindSystem<UiSystem>())
    for (Selectable* s : world_.FindObjectsOfType<Selectable>())
      if (s->keyFocus && !dynamic_cast<InputField*>(s))  // a text field is typed in after a click
        if (auto rect = Reachable(*s, order)) out.push_back({&s->gameObject(), *rect});
  Camera* cam = Camera::main();
  if (covered || !cam) return out;
  for (KeyTarget* k : world_.FindObjectsOfType<KeyTarget>()) {
    if (!k->isActiveAndEnabled()) continue;
    const Vec3 p = k->transform().position();
    const Vec3 a = cam->WorldToScreenPoint(p - Vec3{k->size.x / 2, k->size.y / 2, 0});
    const Vec3 b = cam->WorldToScreenPoint(p + Vec3{k->size.x / 2, k->size.y / 2, 0});
    const Rect rect{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    if (TopAt(order, rect.center())) continue;  // the UI takes a press there
    out.push_back({&k->gameObject(), rect});
  }
  return out;
}

void KeyboardFocus::Move(const std::vector<Target>& targets, Vec2 d) {
  // The nearest target that way, straying sideways counting double.
  const Vec2 from = focusRect_.center();
  const Target* best = nullptr;
  float bestScore = 0;
  for (const Target& t : targets) {
    if (t.object == focus_.get()) continue;
    const Vec2 v = t.rect.center() - from;
    const float along = v.x * d.x + v.y * d.y;
    if (along < 1) continue;
    const float score = along + 2 * std::fabs(v.x * d.y - v.y * d.x);
    if (!best || score < bestScore) {
      best = &t;
      bestScore = score;
    }
  }
  if (best) {
    focus_ = best->object;
    focusRect_ = best->rect;
  }
}

void KeyboardFocus::Keys(const KeyState& keys, bool covered, KeyMask& taken, FrameInput& input) {
  const double now = world_.realtime();
  if (input.pointerPressed && !pressing_) keyboardInUse_ = shown_ = false;  // back to the pointer
  if (keys.down) keyboardInUse_ = true;
  if (!keyboardInUse_ && !pressing_) return;
  auto* ui = world_.FindSystem<UiSystem>();
  const std::vector<Graphic*> order = ui ? ui->DrawOrder() : std::vector<Graphic*>{};
  // The game takes its taps while no UI lies over its tap point but a button (a start button
  // over the whole playfield is pressed as a finger would): a panel of the game's own there
  // (a choice to make first) leaves Enter and Space to the focus.
  Graphic* overTap = tapPoint_ ? TopAt(order, *tapPoint_) : nullptr;
  const bool tapping = tapPoint_ && !covered && (!overTap || ButtonAbove(*overTap));
  bool appeared = false;
  {
    const std::vector<Target> targets = Targets(order, covered);
    auto current =
        std::find_if(targets.begin(), targets.end(), [&](const Target& t) { return t.object == focus_.get(); });
    if (current != targets.end()) {
      focusRect_ = current->rect;
    } else if (!pressing_) {
      focus_.Reset();
      if (shown_ || !tapping) {
        // The screen changed under the focus: its first target, top left first.
        auto first = std::min_element(targets.begin(), targets.end(), [](const Target& a, const Target& b) {
          const float ya = a.rect.center().y, yb = b.rect.center().y;
          return std::fabs(ya - yb) > 20 ? ya > yb : a.rect.center().x < b.rect.center().x;
        });
        if (first != targets.end()) {
          focus_ = first->object;
          focusRect_ = first->rect;
          chosenAt_ = now;
          appeared = !shown_;
          shown_ = true;
        } else {
          shown_ = false;
        }
      }
    }
    for (const Arrow& a : kArrows) {
      if (!keys.Down(a.key) || targets.empty() || (pressing_ && !pressOnFocus_)) continue;
      taken |= KeyBit(a.key);
      if (shown_ && focus_ && !appeared && !(a.direction.y == 0 && !pressing_ && Step(a.direction.x)))
        Move(targets, a.direction);
      shown_ = focus_.get() != nullptr;
      chosenAt_ = -1e9;  // the player's own choice: it may be pressed at once
    }
  }
  if (!pressing_ && keys.down && ui && !covered)
    for (Button* b : world_.FindObjectsOfType<Button>()) {
      // A button's own key presses it from anywhere, as a finger on it would.
      if (!b->shortcut || !keys.Down(*b->shortcut)) continue;
      auto rect = Reachable(*b, order);
      if (!rect) continue;
      pressing_ = KeyBit(*b->shortcut);
      pressOnFocus_ = false;
      pressAt_ = rect->center();
      break;
    }
  if (!pressing_ && (keys.down & kPressKeys)) {
    const KeyMask both = keys.down & kPressKeys;
    const KeyMask key = both & (~both + 1);  // one of them
    if (shown_ && focus_) {
      taken |= key;
      auto* d = focus_->GetComponent<Dropdown>();
      if (now - chosenAt_ < kSettleSeconds || focus_->GetComponent<Slider>()) {
        // too soon, or a slider: Left and Right are its keys
      } else if (d) {
        // The next choice, round to the first: the list a click opens is the pointer's.
        if (d->interactable && !d->options.empty()) d->SetValue((d->value() + 1) % static_cast<int>(d->options.size()));
      } else {
        pressing_ = key;
        pressOnFocus_ = true;
        pressAt_ = focusRect_.center();
      }
    } else if (tapping) {
      taken |= key;
      pressing_ = key;
      pressOnFocus_ = false;
      pressAt_ = *tapPoint_;
    }
  }
  if (!pressing_) return;
  taken |= pressing_;
  if (pressOnFocus_ && focus_) pressAt_ = focusRect_.center();  // arrows while held drag it along
  input.pointerPosition = pressAt_;
  input.pointerPressed = (keys.held & pressing_) != 0;
  if (!input.pointerPressed) {
    pressing_ = 0;
    // In a game played at its tap point, the next Enter or Space is the game's again.
    if (tapping && pressOnFocus_) shown_ = false;
  }
}

bool KeyboardFocus::Step(float direction) {
  if (auto* d = focus_->GetComponent<Dropdown>()) {
    if (d->interactable) d->SetValue(d->value() + static_cast<int>(direction));
    return true;
  }
  if (auto* s = focus_->GetComponent<Slider>()) {
    // A tenth of the range a press (one for whole numbers).
    const float step = s->wholeNumbers ? 1 : (s->maxValue - s->minValue) / 10;
    if (s->interactable) s->SetValue(s->value() + direction * step);
    return true;
  }
  return false;
}

std::optional<Rect> KeyboardFocus::Ring() const {
  if (!shown_ || !focus_) return std::nullopt;
  return focusRect_;
}

}  // namespace mh
