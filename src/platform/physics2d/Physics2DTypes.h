#pragma once
// Plain 2D physics records: body kinds, force modes, constraints, contacts and hits.
#include <vector>

#include "platform/core/Math.h"

namespace mh {

class Collider2D;
class Rigidbody2D;
class GameObject;
class Transform;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

// Force: a continuous force, adding F·dt/m to the velocity in the next step (apply it every
// step it should act). Impulse: adds I/m to the velocity at once.
enum class ForceMode2D { Force, Impulse };

enum class RigidbodyConstraints2D : unsigned {
  None = 0,
  FreezePositionX = 1,
  FreezePositionY = 2,
  FreezeRotation = 4,
  FreezePosition = 3,
  FreezeAll = 7,
};
constexpr RigidbodyConstraints2D operator|(RigidbodyConstraints2D a, RigidbodyConstraints2D b) {
  return static_cast<RigidbodyConstraints2D>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool HasFlag(RigidbodyConstraints2D set, RigidbodyConstraints2D flag) {
  return (static_cast<unsigned>(set) & static_cast<unsigned>(flag)) == static_cast<unsigned>(flag);
}

struct ContactPoint2D {
  Vec2 point;
  Vec2 normal;  // from the other collider towards the receiving one
  float separation = 0;
};

// What a receiver learns about a contact. `collider` is the other one, `otherCollider` the
// receiver's own; the pointers are valid during the callback.
struct Collision2D {
  Collider2D* collider = nullptr;
  Collider2D* otherCollider = nullptr;
  Rigidbody2D* rigidbody = nullptr;       // the other collider's body, if it has one
  Rigidbody2D* otherRigidbody = nullptr;  // the receiver's body, if it has one
  GameObject* gameObject = nullptr;       // the other collider's object
  Transform* transform = nullptr;         // its transform
  Vec2 relativeVelocity;                  // the other body's velocity minus the receiver's
  std::vector<ContactPoint2D> contacts;   // empty when the contact ended

  int contactCount() const { return static_cast<int>(contacts.size()); }
  const ContactPoint2D& GetContact(int i) const { return contacts.at(static_cast<std::size_t>(i)); }
};

struct RaycastHit2D {
  Collider2D* collider = nullptr;  // none when nothing was hit
  Vec2 point;
  Vec2 normal;
  float distance = 0;
  float fraction = 0;
  explicit operator bool() const { return collider != nullptr; }
};

}  // namespace mh
