// Every adapter keeps serving interstitials after the failures a session meets: loads without
// fill past the retry count, an ad that fails to present, and an ad that was shown and closed.
#include <gtest/gtest.h>

#include "AdsTestSupport.h"
#include "ads/adapters/AdmobAdsController.h"
#include "ads/adapters/ApplovinAdsController.h"
#include "ads/adapters/UnityAdsController.h"

using namespace TessaroStudio;
using mh::adsdk::AdNetworkId;
using mh::adsdk::ViewerAction;

namespace {

std::shared_ptr<AdNetworkBase> MakeAdapter(AdNetworkId network) {
  switch (network) {
    case AdNetworkId::Admob:
      return std::make_shared<AdmobAdsController>();
    case AdNetworkId::Unity: {
      auto unity = std::make_shared<UnityAdsController>();
      unity->gameId = "game-1";
      return unity;
    }
    case AdNetworkId::AppLovin:
      return std::make_shared<ApplovinAdsController>();
  }
  return nullptr;
}

class AdapterRecovery : public adstest::AdsWorld, public ::testing::WithParamInterface<AdNetworkId> {
 protected:
  AdapterRecovery() {
    adapter->SetHost(world.CreateObject("Host")->AddComponent<mh::Component>());
    // The shipped retry settings.
    adapter->recheckAfterLoadFailed = true;
    adapter->maxRecheckCount = 3;
    adapter->recheckInterval = 2.0f;
  }
  mh::adsdk::AdNetworkPolicy& own() { return policy(GetParam()); }
  // The next ShowInterstitial puts an ad of this network on screen.
  void ExpectServed() {
    ASSERT_TRUE(adapter->IsInterstitialLoaded());
    adapter->ShowInterstitial();
    ASSERT_TRUE(sim().showing().has_value());
    EXPECT_EQ(sim().showing()->network, GetParam());
  }
  std::shared_ptr<AdNetworkBase> adapter = MakeAdapter(GetParam());
};

TEST_P(AdapterRecovery, LoadsPastTheRetryCountStillFillOnceTheNetworkDoes) {
  own().fillRate = 0;
  adapter->Init();
  Run(60);  // failures after about 0.5, 3, 7.5 and 16 s: the fourth is past the count
  EXPECT_GE(adapter->interRecheckCounter, 4);
  own().fillRate = 1;
  Run(AdNetworkBase::kMaxRecheckSeconds + 1);
  ExpectServed();
}

TEST_P(AdapterRecovery, AFailedPresentationIsFollowedByAFreshAd) {
  adapter->Init();
  Run(1);
  own().viewer = ViewerAction::FailToPresent;
  adapter->ShowInterstitial();
  Run(0.2);
  EXPECT_FALSE(sim().showing().has_value());
  own().viewer = ViewerAction::Watch;
  Run(1);
  ExpectServed();
}

TEST_P(AdapterRecovery, AClosedInterstitialIsFollowedByTheNext) {
  adapter->Init();
  Run(1);
  ExpectServed();
  Run(2.1);  // watched and closed
  EXPECT_FALSE(sim().showing().has_value());
  Run(1);
  ExpectServed();
}

INSTANTIATE_TEST_SUITE_P(EveryNetwork, AdapterRecovery,
                         ::testing::Values(AdNetworkId::Admob, AdNetworkId::Unity, AdNetworkId::AppLovin),
                         [](const auto& info) { return std::string(mh::adsdk::AdNetworkName(info.param)); });

}  // namespace
