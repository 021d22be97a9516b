#pragma once
// Marks a ball object for scene data; it has no behaviour.
#include "platform/core/Component.h"

namespace mh {

class BallJumper : public Component {};

}  // namespace mh
