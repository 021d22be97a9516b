#include "shell/CrossPrromotionAdHandler.h"

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/device/DeviceServices.h"

namespace mh {

void CrossPrromotionAdHandler::Start() {
  if (shuffleAds)
    InvokeRepeating("DisplayAd", 0, shuffleIntervalInSec, [this] { DisplayAd(); });
  else
    DisplayAd();
}

void CrossPrromotionAdHandler::DisplayAd() {
  if (ads.empty()) {  // nothing to promote: nothing to show (and no index to read)
    Log::Warning("Cross-promotion has no apps to show");
    return;
  }
  if (randomShow) adIndexToShow = Random::Range(0, static_cast<int>(ads.size()));
  if (adIndexToShow < 0 || adIndexToShow >= static_cast<int>(ads.size())) adIndexToShow = 0;
  const CrossPromotionAd& ad = ads[static_cast<std::size_t>(adIndexToShow)];
  if (auto* t = appNameText.get()) t->text = ad.appName;
  if (auto* i = iconHolder.get()) i->sprite = ad.icon;
  if (auto* b = urlOpenerBtn.get()) {
    b->onClick.RemoveAllListeners();
    // The address of the entry on screen at the moment of the tap.
    b->onClick.AddListener([this] {
      if (adIndexToShow >= 0 && adIndexToShow < static_cast<int>(ads.size()))
        Device::Get().OpenURL(ads[static_cast<std::size_t>(adIndexToShow)].url);
    });
  }
}

}  // namespace mh
