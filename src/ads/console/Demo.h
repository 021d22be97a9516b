#pragma once
// A screen for trying the mediation package by hand: a placement field, a mechanism
// drop-down and one button per operation, each forwarding to the ad manager.
#include <optional>

#include "platform/core/World.h"
#include "platform/ui/Widgets.h"

namespace TessaroStudio {

class Demo : public mh::Component {
 public:
  mh::Ref<mh::InputField> sceneIndexInput;
  mh::Ref<mh::Dropdown> adShowMechanismDropdown;

  void Start() override;

  void ShowBanner();
  void HideBanner();
  void DestroyBanner();
  void ShowInterstitial();
  void LoadRewarded();
  void ShowRewarded();
  void ShowAppOpen();
  void ShowMREC();
  void HideMREC();
  void DestroyMREC();
  void LoadScene();

 private:
  // The field's text as a decimal integer; a parse failure goes to the error log.
  std::optional<int> Index() const;
};

}  // namespace TessaroStudio
