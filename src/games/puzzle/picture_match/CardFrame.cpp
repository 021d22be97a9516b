/*
 * Passes a source image's alpha to the frame, and its sprite and alpha to the picture, both tinted
 * white.
 */
#include "games/puzzle/picture_match/CardFrame.h"

namespace mh {

void CardFrame::LateUpdate() {
  Image* source = picture.get();
  if (!source) return;
  Color clear = {1, 1, 1, source->color.a};
  if (Image* own = GetComponent<Image>()) own->color = clear;
  if (Image* face = shown.get()) {
    face->sprite = source->sprite;
    face->color = clear;
  }
}

}  // namespace mh
