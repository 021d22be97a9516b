#pragma once
// A drop-down's options as a list over the screen, as the desktop shows them: opened by a
// click on the drop-down, below it (above when there is no room), the current option
// marked. A click on an option picks it; a click anywhere else closes the list. Drawing
// is a list of commands; nothing here needs a window.
#include "platform/core/Object.h"
#include "platform/render/RenderList.h"
#include "platform/ui/Widgets.h"

namespace mh::sdl {

class DropdownList {
 public:
  void Open(Dropdown& dropdown) { target_ = &dropdown; }
  void Close() { target_.Reset(); }
  bool open() const;
  // The pointer went down at a canvas point; true when the list took it.
  bool PointerDown(Vec2 canvas);
  void Append(RenderList& list) const;
  // The rectangle of option i on the canvas.
  Rect Item(int i) const;

 private:
  Ref<Dropdown> target_;
};

}  // namespace mh::sdl
