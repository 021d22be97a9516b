#pragma once
// Owners for the Bullet objects the 3D physics system makes on behalf of components (a
// body and its compound shape, a collider's shape and its own collision object). Each is
// freed once, with its owner; the system takes objects out of the Bullet world before it
// lets an owner go.
#include <memory>

class btCollisionObject;
class btCollisionShape;
class btCompoundShape;
class btRigidBody;

namespace mh {

// One overload per kind held, so that owners can be destroyed where Bullet's headers are
// not included.
struct BulletDelete {
  void operator()(btCollisionObject* object) const;
  void operator()(btRigidBody* body) const;
  void operator()(btCollisionShape* shape) const;
  void operator()(btCompoundShape* shape) const;
};

template <class T>
using BulletPtr = std::unique_ptr<T, BulletDelete>;

}  // namespace mh
