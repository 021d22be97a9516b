#pragma once
// The drawn card: the white frame and the picture on it. The card's own image holds the
// face or the back and the fade's colour, which goes to transparent black; drawn as it is,
// a matched card would pass through grey. So the image itself is not drawn: the frame and
// the picture shown take its picture and only its opacity, every frame, and a matched card
// fades to clear.
#include "platform/core/World.h"
#include "platform/ui/Widgets.h"

namespace mh {

class CardFrame : public Component {
 public:
  Ref<Image> picture;  // the card's image, which the frame follows
  Ref<Image> shown;    // the picture drawn on the frame

  void LateUpdate() override;
};

}  // namespace mh
