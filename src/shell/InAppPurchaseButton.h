#pragma once
// Sits on a purchase button: coming back from the store's purchase screen must not bring
// up an app-open advert, so a tap tells the ad manager to skip its next one.
#include "platform/core/World.h"
#include "platform/ui/Widgets.h"

namespace mh {

class InAppPurchaseButton : public Component {
 public:
  void Awake() override;

 private:
  Ref<Button> button_;
};

}  // namespace mh
