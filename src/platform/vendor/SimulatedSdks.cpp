/*
 * Resets the simulated ad and analytics SDKs in one call, the three ad SDKs first, then
 * AdSimulation, then analytics.
 */
#include "platform/vendor/SimulatedSdks.h"

#include "platform/vendor/AdSimulation.h"
#include "platform/vendor/AppLovin.h"
#include "platform/vendor/Firebase.h"
#include "platform/vendor/GoogleMobileAds.h"
#include "platform/vendor/UnityAds.h"

namespace mh::vendor {

void ResetSimulatedSdks() {
  applovin::AppLovin::ResetForTests();
  unityads::Advertisement::ResetForTests();
  gma::MobileAds::ResetForTests();
  AdSimulation::Get().Reset();
  firebase::AnalyticsSimulation::Reset();
}

}  // namespace mh::vendor
