/*
 * Calls each SDK's own reset in turn, the three ad SDKs first, then the shared ad simulation and
 * the analytics, and keeps no state itself.
 */
#include "platform/adsdk/SimulatedSdks.h"

#include "platform/adsdk/AdSimulation.h"
#include "platform/adsdk/AppLovin.h"
#include "platform/adsdk/Firebase.h"
#include "platform/adsdk/GoogleMobileAds.h"
#include "platform/adsdk/UnityAds.h"

namespace mh::adsdk {

void ResetSimulatedSdks() {
  applovin::AppLovin::ResetForTests();
  unityads::Advertisement::ResetForTests();
  gma::MobileAds::ResetForTests();
  AdSimulation::Get().Reset();
  firebase::AnalyticsSimulation::Reset();
}

}  // namespace mh::adsdk
