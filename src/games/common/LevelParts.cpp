#include "games/common/LevelParts.h"

#include "platform/core/World.h"

namespace mh::level_parts {

GameObject& Child(GameObject& parent, const std::string& name, Vec3 at) {
  GameObject* g = parent.world().CreateObject(name, &parent.transform);
  g->transform.localPosition = at;
  return *g;
}

SpriteRenderer& Draw(GameObject& g, const std::string& art, Vec2 size, int order, Color color) {
  auto* sr = g.AddComponent<SpriteRenderer>();
  sr->sprite = Sprite(art);
  sr->size = size;
  sr->sortingOrder = order;
  sr->color = color;
  return *sr;
}

}  // namespace mh::level_parts
