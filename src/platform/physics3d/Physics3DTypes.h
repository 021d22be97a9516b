#pragma once
// Plain 3D physics records: force modes, constraints, contacts and ray hits.
#include <vector>

#include "platform/core/Math.h"

namespace mh {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

// Force: F·dt/m per step. Acceleration: a·dt. Impulse: I/m at once. VelocityChange: Δv at once.
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

enum class RigidbodyConstraints : unsigned {
  None = 0,
  FreezePositionX = 2,
  FreezePositionY = 4,
  FreezePositionZ = 8,
  FreezeRotationX = 16,
  FreezeRotationY = 32,
  FreezeRotationZ = 64,
  FreezePosition = 14,
  FreezeRotation = 112,
  FreezeAll = 126,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<unsigned>(a) & static_cast<unsigned>(b));
}
constexpr RigidbodyConstraints operator~(RigidbodyConstraints a) {
  return static_cast<RigidbodyConstraints>(~static_cast<unsigned>(a) & 126u);
}
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
  return (static_cast<unsigned>(set) & static_cast<unsigned>(flag)) == static_cast<unsigned>(flag);
}

struct ContactPoint {
  Vec3 point;
  Vec3 normal;  // from the other collider towards the receiving one
  float separation = 0;
};

// What a receiver learns about a contact; `collider` is the other one. The pointers are
// valid during the callback.
struct Collision {
  Collider* collider = nullptr;
  Collider* thisCollider = nullptr;
  Rigidbody* rigidbody = nullptr;  // the other collider's body, if it has one
  GameObject* gameObject = nullptr;
  Transform* transform = nullptr;
  Vec3 relativeVelocity;  // the other body's velocity minus the receiver's
  std::vector<ContactPoint> contacts;

  int contactCount() const { return static_cast<int>(contacts.size()); }
  const ContactPoint& GetContact(int i) const { return contacts.at(static_cast<std::size_t>(i)); }
};

struct RaycastHit {
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;
  GameObject* gameObject = nullptr;
  Transform* transform = nullptr;
  Vec3 point;
  Vec3 normal;
  float distance = 0;
};

}  // namespace mh
