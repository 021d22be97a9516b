#pragma once
// The first scene's controller: fills its bar over 5 s, opens the hub, asks for an
// app-open advert.
#include "platform/core/World.h"
#include "platform/ui/Widgets.h"

namespace mh {

class Splash : public Component {
 public:
  Ref<Image> bar;
  void Start() override;

 private:
  Routine Sequence();
};

}  // namespace mh
