/*
 * Looks up the object's line renderer when none was set, then leaves it disabled with two points.
 */
#include "games/puzzle/link_objects/LinkableObject.h"

namespace mh {

void LinkableObject::Awake() {
  if (!lineRenderer && transform().childCount() > 0)
    lineRenderer = transform().GetChild(0)->gameObject().GetComponent<LineRenderer>();
  if (LineRenderer* line = lineRenderer.get()) {
    line->SetEnabled(false);
    line->SetPositionCount(2);
  }
}

}  // namespace mh
