#pragma once
// The loading overlay between hub and game: a filling bar, the animated title, a medium
// rectangle advert while it fills, an interstitial on the way in.
#include "platform/core/World.h"
#include "platform/ui/Widgets.h"

namespace mh {

class GameInitializer;

class InGamesLoading : public Component {
 public:
  Ref<Image> loadingImg;
  float loadingDuration = 1.5f;
  // The game this transition enters; none on the way home. Set before the overlay shows.
  Ref<GameInitializer> entering;

  void LoadGame(GameInitializer* objToEnable);
  void Home();

 private:
  Routine Entering(Ref<GameInitializer> game);
  Routine Homeward();
  void Cover();
  void FillBar();
};

}  // namespace mh
