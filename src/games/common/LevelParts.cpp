/*
 * Builds the objects that level templates are made of. Child creates a named object under a
 * parent, and the other builders add to such objects: Draw a sprite, the UI helpers a rectangle
 * and then an image or a label. EachLevel and EachWinPicture instead call a function per index and
 * collect the results in order.
 */
#include "games/common/LevelParts.h"

#include "platform/ui/RectTransform.h"

namespace mh::level_parts {

namespace {

GameObject& UiRect(GameObject& parent, const std::string& name, Vec2 centre, Vec2 size) {
  GameObject& g = Child(parent, name, {centre.x, centre.y, 0});
  g.AddComponent<RectTransform>()->size = size;
  return g;
}

Image& UiPanel(GameObject& parent, const std::string& name, Vec2 centre, Vec2 size, Color color) {
  auto* img = UiRect(parent, name, centre, size).AddComponent<Image>();
  img->color = color;
  // Half the height rounds the ends fully: a bar 40 high gets a radius of 20.
  img->cornerRadius = size.y / 2;
  img->raycastTarget = false;
  return *img;
}

}  // namespace

std::vector<Prefab> EachLevel(int count, const std::function<Prefab(int)>& level) {
  std::vector<Prefab> out;
  for (int i = 0; i < count; ++i) out.push_back(level(i));
  return out;
}

std::vector<std::string> EachWinPicture(int count, const std::function<std::string(int)>& picture) {
  std::vector<std::string> out;
  for (int i = 0; i < count; ++i) out.push_back(picture(i));
  return out;
}

GameObject& Child(GameObject& parent, const std::string& name, Vec3 at) {
  GameObject* g = parent.world().CreateObject(name, &parent.transform);
  // The position is local, so it moves and turns with the parent.
  g->transform.SetLocalPosition(at);
  return *g;
}

SpriteRenderer& Draw(GameObject& obj, const std::string& art, Vec2 size, int order, Color color) {
  auto* sr = obj.AddComponent<SpriteRenderer>();
  sr->sprite = Sprite(art);
  sr->size = size;
  sr->sortingOrder = order;
  sr->color = color;
  return *sr;
}

void Backdrop(GameObject& root, const std::string& art, Vec2 size) {
  // Drawn at order -900, far below the orders levels use for their own pictures, such as 1 to 5.
  Draw(Child(root, "Background", {0, 0, 5}), art, size, -900);
}

GameObject& UiLayer(GameObject& root) {
  GameObject& layer = Child(root, "LevelUI");
  layer.AddComponent<Canvas>()->sortingOrder = 1;
  return layer;
}

Image& UiBar(GameObject& layer, const std::string& name, Vec2 centre, Vec2 size, Color track, Color fill) {
  Image& back = UiPanel(layer, name, centre, size, track);
  // The fill is a child of the track at offset zero and has the same size, so a full bar covers
  // the track exactly.
  Image& bar = UiPanel(back.gameObject(), "Fill", {0, 0}, size, fill);
  bar.type = ImageType::Filled;
  bar.fillMethod = FillMethod::Horizontal;
  return bar;
}

Text& UiLabel(GameObject& layer, const std::string& name, Vec2 centre, Vec2 size, float fontSize, Color color) {
  auto* t = UiRect(layer, name, centre, size).AddComponent<Text>();
  t->fontSize = fontSize;
  t->color = color;
  t->bold = true;
  return *t;
}

}  // namespace mh::level_parts
