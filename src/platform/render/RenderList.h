#pragma once
// What one frame shows, as a flat list of draw commands in reference-canvas pixels
// (1080 x 1920, origin bottom-left), back to front: the main camera's view of sprites,
// lines, particles and solid shapes, then the UI canvases. No window library is involved: a backend
// only has to draw the commands in order.
#include <array>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"

namespace mh {

class World;

enum class DrawKind { Quad, Line, Text };
enum class DrawSpace { World, Screen };

struct DrawCommand {
  DrawKind kind = DrawKind::Quad;
  DrawSpace space = DrawSpace::Screen;
  // Quad and text: the corners bottom-left, bottom-right, top-right, top-left (a rotated
  // object gives a rotated box; text is laid out in it).
  std::array<Vec2, 4> corners{};
  Color color = Color::White();
  // Quad: the picture ("" = plain colour), the part of it (0..1, origin bottom-left;
  // xMin > xMax mirrors), rounded corners of a plain quad, and a radial fill (< 1 keeps
  // only that share of a turn, clockwise from the top).
  std::string image;
  Rect uv{0, 0, 1, 1};
  float cornerRadius = 0;
  float radialFill = 1;
  // Line: points, widths at both ends, the end colour (color is the start colour).
  std::vector<Vec2> points;
  float startWidth = 0, endWidth = 0;
  Color endColor = Color::White();
  bool loop = false;
  // Text.
  std::string text;
  float fontSize = 36;
  bool bold = false;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  // The object that asked for it (for tests and diagnostics).
  std::string source;

  Rect Bounds() const;  // axis-aligned box around corners (or points)
};

// An upright quad over a canvas rectangle (plain colour, or a picture).
DrawCommand BoxCommand(const Rect& r, Color color, float cornerRadius = 0, std::string image = {});

struct RenderList {
  Color clearColor = Color::Hex(0x6C5CE7);
  std::vector<DrawCommand> commands;
};

// Builds the list for the world's current state.
RenderList BuildRenderList(World& world);

}  // namespace mh
