/*
 * Static shortcuts that forward each call to the 3D physics system of the current world, looked up
 * anew every time, so a current world must exist.
 */
#include "platform/physics3d/Physics.h"

#include "platform/core/World.h"

namespace mh {

namespace {
Physics3DSystem& Sys() { return World::Current()->System<Physics3DSystem>(); }
}  // namespace

Vec3 Physics::gravity() { return Sys().gravity(); }
void Physics::SetGravity(Vec3 g) { Sys().SetGravity(g); }
bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) {
  return Sys().Raycast(ray, hit, maxDistance);
}
bool Physics::Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance) {
  // Normalized here, unlike in the overload above, which passes the ray on as given.
  return Sys().Raycast(Ray{origin, direction.Normalized()}, hit, maxDistance);
}
bool Physics::ScreenRaycast(Vec2 screen, RaycastHit& hit) { return Sys().ScreenRaycast(screen, hit); }

}  // namespace mh
