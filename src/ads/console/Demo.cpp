/*
 * Forwards the test console's controls to the shared ad manager. Operations on a placement take
 * its number from Index and do nothing more when the text does not parse. LoadScene reads the same
 * field as a scene name.
 */
#include "ads/console/Demo.h"

#include <charconv>

#include "ads/TessaroAds.h"
#include "platform/core/Log.h"

namespace TessaroStudio {

namespace {
TessaroAds* Ads() { return TessaroAds::Instance(); }
}  // namespace

void Demo::Start() {
  if (auto* d = adShowMechanismDropdown.get())
    d->onValueChanged.AddListener([](int option) {
      // The option's position is cast straight to the enumeration, so the drop-down must list its
      // options in enumerator order.
      auto mechanism = static_cast<AdShowMechanism>(option);
      if (auto* ads = Ads()) ads->adShowMechanism = mechanism;
      mh::Log::Info(ToString(mechanism));
    });
}

// A missing field counts as empty text and is refused. The number's range is not checked here, so
// "-1" is passed on to the manager.
std::optional<int> Demo::Index() const {
  std::string text = sceneIndexInput ? sceneIndexInput->text : std::string();
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) {
    mh::Log::Error("Input string '" + text + "' was not in a correct format.");
    return std::nullopt;
  }
  return value;
}

void Demo::ShowBanner() {
  if (auto i = Index()) Ads()->ShowBanner(*i);
}
void Demo::HideBanner() {
  if (auto i = Index()) Ads()->HideBanner(*i);
}
void Demo::DestroyBanner() {
  if (auto i = Index()) Ads()->DestroyBanner(*i);
}
void Demo::ShowInterstitial() {
  if (auto i = Index()) Ads()->ShowInterstitial(*i);
}
void Demo::LoadRewarded() { Ads()->LoadRewardedVideo(); }
void Demo::ShowRewarded() {
  if (auto i = Index())
    Ads()->ShowRewardedVideo(*i, [] { mh::Log::Info("Rewarded Video Completed! Here is the Reward!"); });
}
void Demo::ShowAppOpen() { Ads()->ShowAppOpenAd(); }
void Demo::ShowMREC() {
  if (auto i = Index()) Ads()->ShowMREC(*i);
}
void Demo::HideMREC() {
  if (auto i = Index()) Ads()->HideMREC(*i);
}
void Demo::DestroyMREC() {
  if (auto i = Index()) Ads()->DestroyMREC(*i);
}
void Demo::LoadScene() {
  // The raw text is used, so names that are not numbers work too.
  std::string name = sceneIndexInput ? sceneIndexInput->text : std::string();
  world().scenes().LoadSceneAsync(name);
}

}  // namespace TessaroStudio
