#pragma once
// Draws a render list with an SDL_Renderer: textured, turned and scaled quads, rounded and
// radial-filled plain shapes and thick lines through SDL_RenderGeometry, and text.
#include <SDL.h>

#include <vector>

#include "platform/backend/sdl/AssetSet.h"
#include "platform/backend/sdl/CanvasView.h"
#include "platform/render/RenderList.h"

namespace mh::sdl {

class SdlRenderer {
 public:
  SdlRenderer(SDL_Renderer* renderer, AssetSet& assets) : renderer_(renderer), assets_(assets) {}

  // Clears the whole output with the list's clear colour and draws every command.
  void Draw(const RenderList& list);
  CanvasView view() const;
  int drawCalls() const { return drawCalls_; }

 private:
  bool CoveredByFirst(const RenderList& list);
  void Quad(const DrawCommand& c);
  void Line(const DrawCommand& c);
  // A see-through line as one strip of mitred joints, so that no pixel is blended twice.
  void SeeThroughLine(const DrawCommand& c, const std::vector<Vec2>& pts);
  void Text(const DrawCommand& c);
  void Disc(Vec2 centre, float radius, SDL_Color col);
  // Draws a rectangle of a texture with the renderer's copy; false when the quad is not one.
  bool Copy(SDL_Texture* tex, const std::array<Vec2, 4>& corners, Rect uv, SDL_Color col);
  // Fills an upright plain rectangle (rounded or not) with the renderer's fills.
  bool Fill(const DrawCommand& c, SDL_Color col);
  SDL_Vertex Vertex(Vec2 canvas, SDL_Color col, float u = 0, float v = 0) const;
  void Use(SDL_Texture* tex);
  void Flush();

  SDL_Renderer* renderer_;
  AssetSet& assets_;
  CanvasView view_;
  SDL_Texture* batchTexture_ = nullptr;
  std::vector<SDL_Vertex> verts_;
  std::vector<int> indices_;
  int drawCalls_ = 0;
};

}  // namespace mh::sdl
