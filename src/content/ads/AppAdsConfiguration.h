#pragma once
// The ad manager's configuration for this app, as set on its object in the start scene
// (before the remote document overrides it key by key).
#include "ads/config/AdTypes.h"

namespace mh::content {

// Fills every configuration field of the manager with this app's values.
void ApplyAppAdsConfiguration(TessaroStudio::AdsConfiguration& ads);

// Placement positions the app's screens use.
inline constexpr int kHubPlacement = 0;       // hub banner, loading-screen MREC
inline constexpr int kGameplayPlacement = 1;  // interstitial before a game, every rewarded video

}  // namespace mh::content
