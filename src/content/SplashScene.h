#pragma once
// The first scene "Splash": the logo and its bar, and the services that outlive it (audio,
// scene loader with its loading screen, ad manager, analytics front).
#include "platform/core/World.h"

namespace mh::content {

void BuildSplashScene(World& world);

}  // namespace mh::content
