/*
 * Accepts a press only if button 0 went down this frame and the pointer is not over UI.
 */
#include "games/common/TapGame.h"

#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/UiSystem.h"

namespace mh::tap_game {

bool PressedThisFrame() {
  if (!Input::GetMouseButtonDown(0)) return false;
  Vec3 at = Input::mousePosition();
  return !PointerOverUi(*World::Current(), {at.x, at.y});
}

}  // namespace mh::tap_game
