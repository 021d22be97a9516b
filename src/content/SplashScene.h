#pragma once
// The first scene "Splash": the logo and its bar, and the services that outlive it (audio,
// scene loader with its loading screen, ad manager, analytics front).
#include <cstddef>

#include "platform/core/World.h"

namespace mh::content {

// The splash names how many games can be played: those of the catalogue the app runs.
void BuildSplashScene(World& world, std::size_t playableGames);

}  // namespace mh::content
