/*
 * Turns one frame's render list into a list of Seen pieces and answers lookups on it by object
 * name, sprite name or text. Each Seen owns its strings, so the render list can be dropped once
 * the Perception is built. The lookups scan in draw order, and those returning pointers point into
 * items_, so the results must not outlive the Perception.
 */
#include "hub/human/Perception.h"

#include <cctype>
#include <cstdlib>
#include <string>

#include "platform/core/World.h"

namespace mh::human {

// Walks back from the end over the digits, so "card_12" gives 12 and "card_07" gives 7; digits
// earlier in the name are ignored. The cast keeps isdigit defined for negative char values.
int NumberInImage(std::string_view image, int none) {
  std::size_t i = image.size();
  while (i > 0 && std::isdigit(static_cast<unsigned char>(image[i - 1]))) --i;
  return i < image.size() ? std::atoi(std::string(image.substr(i)).c_str()) : none;
}

Perception Perception::Of(World& world) { return Of(BuildRenderList(world)); }

Perception Perception::Of(const RenderList& list) {
  Perception p;
  p.items_.reserve(list.commands.size());
  for (const DrawCommand& c : list.commands) {
    // What is fully transparent is not seen.
    if (c.color.a <= 0.01f && (c.kind != DrawKind::Line || c.endColor.a <= 0.01f)) continue;
    Seen s;
    s.kind = c.kind;
    s.source = c.source;
    s.image = c.image;
    s.text = c.text;
    s.color = c.color;
    s.bounds = c.Bounds();
    s.corners = c.corners;
    s.points = c.points;
    p.items_.push_back(std::move(s));
  }
  return p;
}

std::vector<const Seen*> Perception::Named(std::string_view prefix) const {
  std::vector<const Seen*> out;
  for (const Seen& s : items_)
    if (std::string_view(s.source).substr(0, prefix.size()) == prefix) out.push_back(&s);
  return out;
}

const Seen* Perception::First(std::string_view prefix) const {
  for (const Seen& s : items_)
    if (std::string_view(s.source).substr(0, prefix.size()) == prefix) return &s;
  return nullptr;
}

std::vector<const Seen*> Perception::WithImage(std::string_view prefix) const {
  std::vector<const Seen*> out;
  for (const Seen& s : items_)
    if (std::string_view(s.image).substr(0, prefix.size()) == prefix) out.push_back(&s);
  return out;
}

// Unlike Named and First this needs the whole name to match, and it skips pieces of other kinds
// drawn by the same object.
std::string Perception::TextOf(std::string_view source) const {
  for (const Seen& s : items_)
    if (s.kind == DrawKind::Text && s.source == source) return s.text;
  return {};
}

// An empty part is found in every string, so it asks whether any text is drawn at all.
bool Perception::ShowsText(std::string_view part) const {
  for (const Seen& s : items_)
    if (s.kind == DrawKind::Text && s.text.find(part) != std::string::npos) return true;
  return false;
}

}  // namespace mh::human
