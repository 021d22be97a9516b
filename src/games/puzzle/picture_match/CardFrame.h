#pragma once
// The white card behind a card's picture: takes on the picture's colour every frame, so
// the whole card fades with it once matched.
#include "platform/core/World.h"
#include "platform/ui/Widgets.h"

namespace mh {

class CardFrame : public Component {
 public:
  Ref<Image> picture;  // the picture the frame follows
  void LateUpdate() override;
};

}  // namespace mh
