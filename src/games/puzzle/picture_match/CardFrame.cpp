#include "games/puzzle/picture_match/CardFrame.h"

namespace mh {

void CardFrame::LateUpdate() {
  Image* source = picture.get();
  Image* own = GetComponent<Image>();
  if (source && own) own->color = source->color;
}

}  // namespace mh
