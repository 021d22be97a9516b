/*
 * Registers the tap listener once at Awake; the ad manager is looked up at each tap, not
 * beforehand.
 */
#include "shell/InAppPurchaseButton.h"

#include "ads/TessaroAds.h"

namespace mh {

void InAppPurchaseButton::Awake() {
  button_ = GetComponent<Button>();
  if (auto* b = button_.get())
    b->onClick.AddListener([] {
      auto* ads = TessaroStudio::TessaroAds::Instance();
      if (ads && !ads->stopShowingAds) ads->SkipNextAppOpenAdShowCall();
    });
}

}  // namespace mh
