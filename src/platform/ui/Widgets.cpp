/*
 * Holds the widgets' reactions to the pointer and to code that sets their values. Sliders and
 * drop-downs feed pointer input to SetValue, which limits the value and raises onValueChanged only
 * on a real change; the WithoutNotify setters limit it the same way but stay silent. WorldRect
 * supplies the rectangle for both hit tests and slider positions.
 */
#include "platform/ui/Widgets.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/UiSystem.h"

namespace mh {

namespace {
SpriteSizeLookup g_lookup = nullptr;
}

void SetSpriteSizeLookup(SpriteSizeLookup lookup) { g_lookup = lookup; }

bool LookupSpriteSize(const std::string& name, Vec2* size) { return g_lookup && g_lookup(name, size); }

void RectTransform::Awake() { world().System<UiSystem>(); }

Rect RectTransform::WorldRect() const {
  Vec3 p = transform().position();
  Vec3 s = transform().lossyScale();
  // The absolute scale keeps the minimum edges below the maximum ones for mirrored objects. With
  // size 100, scale -2, pivot 0.5 and position 300, the edges are 200 and 400.
  float w = size.x * std::fabs(s.x), h = size.y * std::fabs(s.y);
  float x0 = p.x - pivot.x * w, y0 = p.y - pivot.y * h;
  return {x0, y0, x0 + w, y0 + h};
}

void Image::SetNativeSize() {
  Vec2 s;
  if (LookupSpriteSize(sprite, &s))
    if (auto* r = rect()) r->size = s;
}

void Button::OnPointerReleased(Vec2 screen, bool inside) {
  Selectable::OnPointerReleased(screen, inside);
  if (inside && interactable && isActiveAndEnabled()) onClick.Invoke();
}

void Button::Click() {
  if (interactable && isActiveAndEnabled()) onClick.Invoke();
}

float Slider::Clamp(float v) const {
  v = mathf::Clamp(v, minValue, maxValue);
  return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) {
  v = Clamp(v);
  if (v == value_) return;
  value_ = v;
  onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float v) { value_ = Clamp(v); }

void Slider::SetFromPointer(Vec2 screen) {
  auto* r = GetComponent<RectTransform>();
  if (!r) return;
  Rect rc = r->WorldRect();
  // A zero-width rectangle counts as the left end, avoiding a division by zero. On a 0 to 10
  // slider spanning 200 to 400, a pointer at 250 gives 0.25, hence 2.5, or 3 with wholeNumbers.
  float u = rc.width() > 0 ? mathf::Clamp01((screen.x - rc.xMin) / rc.width()) : 0;
  SetValue(minValue + (maxValue - minValue) * u);
}

void Slider::OnPointerPressed(Vec2 screen) {
  Selectable::OnPointerPressed(screen);
  if (interactable) SetFromPointer(screen);
}

void Slider::OnPointerDragged(Vec2 screen) {
  if (interactable) SetFromPointer(screen);
}

void Dropdown::SetValue(int v) {
  if (options.empty())
    v = 0;
  else
    v = mathf::Clamp(v, 0, static_cast<int>(options.size()) - 1);
  if (v == value_) return;
  value_ = v;
  onValueChanged.Invoke(value_);
}

void Dropdown::SetValueWithoutNotify(int v) {
  value_ = options.empty() ? 0 : mathf::Clamp(v, 0, static_cast<int>(options.size()) - 1);
}

void Dropdown::OnPointerReleased(Vec2 screen, bool inside) {
  Selectable::OnPointerReleased(screen, inside);
  if (!inside || !interactable || options.empty()) return;
  // Without a list the choice wraps: with three options, 2 goes to (2 + 1) % 3 = 0. The empty
  // check above keeps the divisor from being zero.
  if (showList)
    showList(*this);
  else
    SetValue((value_ + 1) % static_cast<int>(options.size()));
}

void InputField::SetText(const std::string& t) {
  if (t == text) return;
  text = t;
  onValueChanged.Invoke(text);
}

void InputField::OnPointerReleased(Vec2 screen, bool inside) {
  Selectable::OnPointerReleased(screen, inside);
  if (inside && interactable) focused = true;
}

}  // namespace mh
