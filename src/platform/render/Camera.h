#pragma once
// A camera over the world. Screen space is the reference canvas: 1080 x 1920 pixels,
// origin bottom-left. Orthographic for the 2D games (orthographicSize = half the view
// height in world units), perspective for 3D scenes. The camera looks along its +z.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace mh {

struct Ray {
  Vec3 origin;
  Vec3 direction;  // unit length
  Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

class Camera : public Component {
 public:
  bool orthographic = true;
  float orthographicSize = 5;
  float fieldOfView = 60;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  float depth = 0;  // among main candidates the lowest depth wins
  Color backgroundColor = Color::Hex(0x6C5CE7);

  // The enabled camera on an active object tagged "MainCamera" (lowest depth), or none.
  static Camera* main();

  float aspect() const;  // width / height of the screen
  // screen.z is the distance in front of the camera.
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  Vec3 WorldToScreenPoint(Vec3 world) const;
  Ray ScreenPointToRay(Vec2 screen) const;
};

}  // namespace mh
