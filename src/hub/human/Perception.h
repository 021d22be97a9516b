#pragma once
// What a player sees: the frame as the renderer draws it (positions in canvas pixels, sprites,
// colours, texts), looked up by the object that drew each piece. The human player model reads
// only this, never a game's own fields.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/RenderList.h"

namespace mh {
class World;
}

namespace mh::human {

struct Seen {
  DrawKind kind = DrawKind::Quad;
  std::string source;  // the object that drew it
  std::string image;   // sprite name; "" for a plain colour
  std::string text;
  Color color = Color::White();
  Rect bounds;                  // canvas pixels, origin bottom-left
  std::array<Vec2, 4> corners;  // bottom-left, bottom-right, top-right, top-left: how it is turned
  std::vector<Vec2> points;     // lines

  Vec2 center() const { return bounds.center(); }
};

// The number a sprite's name ends with, as its picture shows it ("balloon_darts_dart_2" shows 2),
// or `none` when the name ends with no digit.
int NumberInImage(std::string_view image, int none);

class Perception {
 public:
  static Perception Of(World& world);
  static Perception Of(const RenderList& list);

  const std::vector<Seen>& items() const { return items_; }
  // The pieces drawn by objects whose name starts with `prefix`, back to front.
  std::vector<const Seen*> Named(std::string_view prefix) const;
  const Seen* First(std::string_view prefix) const;
  // The pieces showing a sprite whose name starts with `prefix`.
  std::vector<const Seen*> WithImage(std::string_view prefix) const;
  // The text drawn by the object of that name ("" when none is drawn).
  std::string TextOf(std::string_view source) const;
  // A text anywhere on screen that contains `part`.
  bool ShowsText(std::string_view part) const;

 private:
  std::vector<Seen> items_;
};

}  // namespace mh::human
