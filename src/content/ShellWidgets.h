#pragma once
// Scene pieces of the app shell: the no-network panel, the cross-promotion banner, the
// tap effect and the "Remove ads" purchase.
#include "platform/core/World.h"

namespace mh::content {

// A top canvas with the no-network panel (switched off) and its checker.
void BuildNetworkCheck(World& world);
// The rotating banner of the publisher's other apps, centred at `y` on `screen`.
void BuildCrossPromotion(GameObject& screen, float y);
// Particle bursts under the pointer.
void BuildClickEffect(World& world);
// The purchase button of the settings panel: a simulated store dialog, then no more ads.
void BuildRemoveAdsButton(GameObject& settingsCard, Vec2 center);

inline constexpr const char* kNetworkPanel = "NetworkNotAvailablePanel";
inline constexpr const char* kRetryButton = "RetryButton";
inline constexpr const char* kQuitButton = "QuitButton";
inline constexpr const char* kPromoButton = "CrossPromotion";
inline constexpr const char* kRemoveAdsButton = "RemoveAdsButton";

}  // namespace mh::content
