#pragma once
// A solid shape for 3D scenes (the ball run): a unit cube, a sphere of diameter 1 or a
// flat 1 x 1 quad facing -z, scaled and turned by its object's transform, in one colour
// (its material) lit by a fixed light from above and behind the camera.
#include "platform/core/Component.h"

namespace mh {

enum class PrimitiveType { Cube, Sphere, Quad };

class MeshRenderer : public Component {
 public:
  PrimitiveType mesh = PrimitiveType::Cube;
  Color color = Color::White();  // the material's colour
  int sortingOrder = 0;
  bool lit = true;

 protected:
  bool TakesFrameCallbacks() const override { return false; }
};

}  // namespace mh
