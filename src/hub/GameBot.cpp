/*
 * Projects a world point and taps there; without a main camera nothing happens.
 */
#include "hub/GameBot.h"

#include "platform/render/Camera.h"

namespace mh {

void BotContext::TapWorld(Vec3 worldPoint) const {
  if (auto* cam = Camera::main()) {
    Vec3 s = cam->WorldToScreenPoint(worldPoint);
    tapScreen({s.x, s.y});
  }
}

}  // namespace mh
