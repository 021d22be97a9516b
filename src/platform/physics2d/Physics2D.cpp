/*
 * Passes each static call on to the physics system of the world that is current at that moment;
 * nothing is kept between calls, and a current world must exist.
 */
#include "platform/physics2d/Physics2D.h"

#include "platform/core/World.h"

namespace mh {

namespace {
Physics2DSystem& Sys() { return World::Current()->System<Physics2DSystem>(); }
}  // namespace

Vec2 Physics2D::gravity() { return Sys().gravity(); }
void Physics2D::SetGravity(Vec2 g) { Sys().SetGravity(g); }
RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance) {
  return Sys().Raycast(origin, direction, distance);
}
Collider2D* Physics2D::OverlapPoint(Vec2 point) { return Sys().OverlapPoint(point); }
std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 point) { return Sys().OverlapPointAll(point); }

}  // namespace mh
