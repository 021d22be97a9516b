#pragma once
// Small builders the level templates share: a named child at a local position, and a
// picture drawn on an object at a world size.
#include <string>

#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"

namespace mh::level_parts {

GameObject& Child(GameObject& parent, const std::string& name, Vec3 at = {});
// An empty art name draws a plain rectangle of the colour.
SpriteRenderer& Draw(GameObject& g, const std::string& art, Vec2 size, int order, Color color = Color::White());

}  // namespace mh::level_parts
