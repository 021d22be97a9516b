#pragma once
// A rotating banner for the publisher's other apps; a tap opens the shown app's page.
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/ui/Widgets.h"

namespace mh {

struct CrossPromotionAd {
  std::string appName;
  std::string icon;  // picture name
  std::string url;
};

class CrossPrromotionAdHandler : public Component {
 public:
  std::vector<CrossPromotionAd> ads;
  int adIndexToShow = 0;
  bool randomShow = true;
  bool shuffleAds = true;
  float shuffleIntervalInSec = 3;
  Ref<Text> appNameText;
  Ref<Image> iconHolder;
  Ref<Button> urlOpenerBtn;

  void Start() override;
  void DisplayAd();
};

}  // namespace mh
