#pragma once
// The level templates of the line-wrap game: one target shape each (circle, square,
// triangle, star, rounded rectangle, heart), drawn as a clear outline in the middle of the
// board, the line's track round it, and their win pictures.
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Prefab.h"

namespace mh::line_wrap {

struct ShapeLevel {
  const char* name;
  std::vector<Vec2> outline;  // closed, about the shape's centre, world units
  float drawSpeed;
  const char* winPicture;
};

const std::vector<ShapeLevel>& Levels();
std::vector<Prefab> LevelTemplates();
std::vector<std::string> WinPictures();  // one per template, same order

// The outline's length, closing edge included.
float OutlineLength(const std::vector<Vec2>& outline);

}  // namespace mh::line_wrap
