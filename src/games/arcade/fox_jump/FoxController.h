#pragma once
// The fox: stands at x = 0 and moves only up and down. A tap while it stands on something
// jumps; landing on a brick scores; a brick that meets it from the side ends the game and
// knocks it aside. The main camera follows its height, at the same pace whatever the step.
#include "platform/core/Component.h"
#include "platform/render/Camera.h"

namespace mh {

class Rigidbody2D;
class FoxJumpManager;

class FoxController : public Component {
 public:
  // Settings (scene data).
  float jumpForce = 10;        // vertical speed of a jump
  float smoothSpeed = 0.125f;  // share of the way the camera goes in each 1/60 s
  float yOffset = 2;           // camera height above the fox
  float pushbackForce = 5;     // impulse when a brick hits the fox from the side

  // State.
  Ref<Rigidbody2D> rb;
  Ref<FoxJumpManager> gameManager;
  Ref<Camera> mainCamera;
  bool isGrounded = false;

  // A contact normal with a larger sideways part than this is a hit from the side.
  static constexpr float kSideNormal = 0.5f;

  void OnEnable() override;
  // Puts the camera back where the fox found it: the hub's background stays in view.
  void OnDestroy() override;
  void Update() override;
  void OnCollisionEnter2D(const Collision2D& collision) override;
  void OnCollisionExit2D(const Collision2D& collision) override;

 private:
  void KnockAside(float normalX);

  Vec3 cameraHome_{};
};

}  // namespace mh
