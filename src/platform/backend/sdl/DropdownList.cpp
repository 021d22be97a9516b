/*
 * Lays out the options of one drop-down as a column of equal rows and turns a press into a choice.
 * Item derives each row from the widget's current rectangle, and PointerDown and Append both use
 * it, so the drawn and the pressable rows agree. Both check open() first, because Item uses the
 * RectTransform without testing it.
 */
#include "platform/backend/sdl/DropdownList.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace mh::sdl {

namespace {
DrawCommand Box(Rect r, Color c, float radius) {
  DrawCommand d = BoxCommand(r, c, radius);
  d.source = "dropdown list";
  return d;
}
}  // namespace

bool DropdownList::open() const {
  const Dropdown* d = target_.get();
  return d && d->isActiveAndEnabled() && !d->options.empty() && d->GetComponent<RectTransform>();
}

Rect DropdownList::Item(int i) const {
  const Dropdown* d = target_.get();
  if (!d) return {};
  Rect r = d->GetComponent<RectTransform>()->WorldRect();
  float h = std::max(80.0f, r.height());
  auto n = static_cast<float>(d->options.size());
  // Also stays below when neither side has room. A field from y 200 to 300 with three rows of 100
  // would reach -100, so the list goes above and option 0 spans 500 to 600.
  bool below = r.yMin - n * h >= 0 || r.yMax + n * h > 1920;
  float top = below ? r.yMin : r.yMax + n * h;
  float y1 = top - static_cast<float>(i) * h;
  return {r.xMin, y1 - h, r.xMax, y1};
}

bool DropdownList::PointerDown(Vec2 canvas) {
  if (!open()) {
    target_.Reset();
    return false;
  }
  Dropdown* d = target_.get();
  for (int i = 0; i < static_cast<int>(d->options.size()); ++i)
    if (Item(i).Contains(canvas)) {
      // Cleared before SetValue, so a list opened in response to the new value would stay open.
      target_.Reset();
      d->SetValue(i);
      return true;
    }
  target_.Reset();  // a click elsewhere closes the list and does nothing else
  return true;
}

void DropdownList::Append(RenderList& list) const {
  if (!open()) return;
  const Dropdown* d = target_.get();
  int n = static_cast<int>(d->options.size());
  // Option 0 is the top row and the last option the bottom one.
  Rect all{Item(n - 1).xMin, Item(n - 1).yMin, Item(0).xMax, Item(0).yMax};
  list.commands.push_back(Box({all.xMin + 6, all.yMin - 10, all.xMax + 6, all.yMax - 4}, Color{0, 0, 0, 0.25f}, 20));
  list.commands.push_back(Box(all, Color::White(), 20));
  for (int i = 0; i < n; ++i) {
    Rect r = Item(i);
    if (i == d->value())
      list.commands.push_back(Box({r.xMin + 8, r.yMin + 4, r.xMax - 8, r.yMax - 4}, Color::Hex(0xDFE6E9), 14));
    DrawCommand t = Box({r.xMin + 28, r.yMin, r.xMax - 28, r.yMax}, Color::Hex(0x2D3436), 0);
    t.kind = DrawKind::Text;
    t.text = d->options[static_cast<std::size_t>(i)];
    t.fontSize = std::min(36.0f, r.height() * 0.45f);
    t.alignment = TextAnchor::MiddleLeft;
    list.commands.push_back(std::move(t));
  }
}

}  // namespace mh::sdl
