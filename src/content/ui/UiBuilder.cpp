/*
 * Builds the screens' widgets as child objects with their components already set. Rect makes the
 * sized object that the image and text helpers add to, and MakeButton and Bar are composed from
 * those helpers. Centres are local to the parent, so nested parts move with it.
 */
#include "content/ui/UiBuilder.h"

#include "content/ui/PressFeedback.h"
#include "platform/ui/RectTransform.h"

namespace mh::content {

GameObject* Canvas(World& world, const std::string& name, int sortingOrder) {
  GameObject* root = world.CreateObject(name);
  // The qualifier is needed because this function's own name hides the component class.
  root->AddComponent<mh::Canvas>()->sortingOrder = sortingOrder;
  return root;
}

GameObject* Rect(GameObject& parent, const std::string& name, Vec2 center, Vec2 size) {
  GameObject* g = parent.world().CreateObject(name, &parent.transform);
  g->transform.SetLocalPosition(center);
  g->AddComponent<RectTransform>()->size = size;
  return g;
}

Image* Panel(GameObject& parent, const std::string& name, Vec2 center, Vec2 size, Color color, float radius,
             const std::string& sprite) {
  auto* img = Rect(parent, name, center, size)->AddComponent<Image>();
  img->color = color;
  img->cornerRadius = radius;
  img->sprite = sprite;
  return img;
}

// Ignores raycasts, so a picture laid over a button does not take its presses.
Image* Picture(GameObject& parent, const std::string& name, Vec2 center, Vec2 size, const std::string& sprite) {
  auto* img = Rect(parent, name, center, size)->AddComponent<Image>();
  img->sprite = sprite;
  img->preserveAspect = true;
  img->raycastTarget = false;
  return img;
}

Text* Label(GameObject& parent, const std::string& name, Vec2 center, Vec2 size, const std::string& text,
            float fontSize, Color color, bool bold, TextAnchor align) {
  auto* t = Rect(parent, name, center, size)->AddComponent<Text>();
  t->text = text;
  t->fontSize = fontSize;
  t->color = color;
  t->bold = bold;
  t->alignment = align;
  return t;
}

Button* MakeButton(GameObject& parent, const std::string& name, Vec2 center, Vec2 size, Color color,
                   const std::string& label, float fontSize) {
  // The corner radius follows the height: a button 100 high gets 30.
  Image* bg = Panel(parent, name, center, size, color, size.y * 0.3f);
  // Added before PressFeedback, which looks up its Button in Awake.
  auto* b = bg->gameObject().AddComponent<Button>();
  bg->gameObject().AddComponent<PressFeedback>();
  if (!label.empty())
    Label(bg->gameObject(), "Label", {0, 0}, size, label, fontSize, palette::kTextLight, true)->raycastTarget = false;
  return b;
}

// Returns the fill, not the track, so callers change the shown amount on the result; the track is
// its parent. Half the height as radius gives both round ends.
Image* Bar(GameObject& parent, const std::string& name, Vec2 center, Vec2 size, Color track, Color fill) {
  Image* back = Panel(parent, name, center, size, track, size.y / 2);
  back->raycastTarget = false;
  Image* f = Panel(back->gameObject(), "Fill", {0, 0}, size, fill, size.y / 2);
  f->type = ImageType::Filled;
  f->fillMethod = FillMethod::Horizontal;
  f->raycastTarget = false;
  return f;
}

}  // namespace mh::content
