#include "platform/backend/sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>

namespace mh::sdl {

namespace {
Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }
SDL_Color ToSdl(Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

// A point of the quad by its 0..1 coordinates (bilinear over the corners).
Vec2 At(const std::array<Vec2, 4>& c, float s, float t) {
  Vec2 bottom = c[0] + (c[1] - c[0]) * s;
  Vec2 top = c[3] + (c[2] - c[3]) * s;
  return bottom + (top - bottom) * t;
}

int ArcSteps(float radiusPx) { return std::clamp(static_cast<int>(radiusPx / 3), 3, 16); }
}  // namespace

CanvasView SdlRenderer::view() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return CanvasView::Fit(w, h);
}

SDL_Vertex SdlRenderer::Vertex(Vec2 canvas, SDL_Color col, float u, float v) const {
  Vec2 w = view_.ToWindow(canvas);
  return SDL_Vertex{SDL_FPoint{w.x, w.y}, col, SDL_FPoint{u, 1 - v}};
}

void SdlRenderer::Use(SDL_Texture* tex) {
  if (tex != batchTexture_) Flush();
  batchTexture_ = tex;
}

void SdlRenderer::Flush() {
  if (!indices_.empty()) {
    SDL_RenderGeometry(renderer_, batchTexture_, verts_.data(), static_cast<int>(verts_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
    ++drawCalls_;
  }
  verts_.clear();
  indices_.clear();
}

void SdlRenderer::Draw(const RenderList& list) {
  view_ = view();
  drawCalls_ = 0;
  SDL_Color bg = ToSdl(list.clearColor);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
  SDL_RenderClear(renderer_);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);  // untextured geometry blends by this
  batchTexture_ = nullptr;
  for (const DrawCommand& c : list.commands) {
    switch (c.kind) {
      case DrawKind::Quad: Quad(c); break;
      case DrawKind::Line: Line(c); break;
      case DrawKind::Text: Text(c); break;
    }
  }
  Flush();
  assets_.EndFrame();
}

void SdlRenderer::Quad(const DrawCommand& c) {
  SDL_Color col = ToSdl(c.color);
  float wpx = (c.corners[1] - c.corners[0]).Magnitude() * view_.scale;
  float hpx = (c.corners[3] - c.corners[0]).Magnitude() * view_.scale;
  SDL_Texture* tex = c.image.empty() ? nullptr : assets_.Picture(c.image, wpx, hpx);
  Use(tex);
  const Rect& uv = c.uv;
  auto texAt = [&](float s, float t) {
    return Vertex(At(c.corners, s, t), col, uv.xMin + (uv.xMax - uv.xMin) * s, uv.yMin + (uv.yMax - uv.yMin) * t);
  };
  int base = static_cast<int>(verts_.size());
  if (c.radialFill < 1) {
    // A pie from the top, clockwise, cut by the rectangle's edges.
    verts_.push_back(texAt(0.5f, 0.5f));
    int steps = std::max(2, static_cast<int>(std::ceil(64 * c.radialFill)));
    for (int i = 0; i <= steps; ++i) {
      float a = 2 * kPi * c.radialFill * static_cast<float>(i) / static_cast<float>(steps);
      float dx = std::sin(a), dy = std::cos(a);
      float k = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
      verts_.push_back(texAt(0.5f + dx * k, 0.5f + dy * k));
      if (i > 0) indices_.insert(indices_.end(), {base, base + i, base + i + 1});
    }
    return;
  }
  float wc = (c.corners[1] - c.corners[0]).Magnitude(), hc = (c.corners[3] - c.corners[0]).Magnitude();
  float r = std::min({c.cornerRadius, wc / 2, hc / 2});
  if (tex || r * view_.scale < 0.75f || wc <= 0 || hc <= 0) {
    verts_.push_back(texAt(0, 0));
    verts_.push_back(texAt(1, 0));
    verts_.push_back(texAt(1, 1));
    verts_.push_back(texAt(0, 1));
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    return;
  }
  // Rounded: a fan from the centre round four corner arcs.
  float rs = r / wc, rt = r / hc;
  int n = ArcSteps(r * view_.scale);
  verts_.push_back(texAt(0.5f, 0.5f));
  const float cx[4] = {1 - rs, rs, rs, 1 - rs}, cy[4] = {1 - rt, 1 - rt, rt, rt};
  int count = 0;
  for (int k = 0; k < 4; ++k) {
    for (int i = 0; i <= n; ++i) {
      float a = (static_cast<float>(k) + static_cast<float>(i) / static_cast<float>(n)) * kPi / 2;
      verts_.push_back(texAt(cx[k] + std::cos(a) * rs, cy[k] + std::sin(a) * rt));
      ++count;
    }
  }
  for (int i = 0; i < count; ++i) indices_.insert(indices_.end(), {base, base + 1 + i, base + 1 + (i + 1) % count});
}

void SdlRenderer::Disc(Vec2 centre, float radius, SDL_Color col) {
  int n = std::clamp(static_cast<int>(radius * view_.scale), 6, 24);
  int base = static_cast<int>(verts_.size());
  verts_.push_back(Vertex(centre, col));
  for (int i = 0; i < n; ++i) {
    float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(n);
    verts_.push_back(Vertex(centre + Vec2{std::cos(a), std::sin(a)} * radius, col));
    indices_.insert(indices_.end(), {base, base + 1 + i, base + 1 + (i + 1) % n});
  }
}

void SdlRenderer::Line(const DrawCommand& c) {
  Use(nullptr);
  std::vector<Vec2> pts = c.points;
  if (c.loop && pts.size() > 2) pts.push_back(pts.front());
  float total = 0;
  for (std::size_t i = 1; i < pts.size(); ++i) total += Vec2::Distance(pts[i - 1], pts[i]);
  float along = 0;
  auto widthAt = [&](float d) { return mathf::Lerp(c.startWidth, c.endWidth, total > 0 ? d / total : 0); };
  auto colorAt = [&](float d) { return ToSdl(Color::Lerp(c.color, c.endColor, total > 0 ? d / total : 0)); };
  for (std::size_t i = 1; i < pts.size(); ++i) {
    Vec2 p = pts[i - 1], q = pts[i];
    float len = Vec2::Distance(p, q);
    if (len <= 1e-4f) continue;
    Vec2 d = (q - p) / len, nrm{-d.y, d.x};
    float wa = widthAt(along) / 2, wb = widthAt(along + len) / 2;
    SDL_Color ca = colorAt(along), cb = colorAt(along + len);
    int base = static_cast<int>(verts_.size());
    verts_.push_back(Vertex(p + nrm * wa, ca));
    verts_.push_back(Vertex(p - nrm * wa, ca));
    verts_.push_back(Vertex(q - nrm * wb, cb));
    verts_.push_back(Vertex(q + nrm * wb, cb));
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    // Round joints and caps.
    if (i == 1 && !c.loop) Disc(p, wa, ca);
    Disc(q, wb, cb);
    along += len;
  }
}

void SdlRenderer::Text(const DrawCommand& c) {
  Vec2 ax = c.corners[1] - c.corners[0], ay = c.corners[3] - c.corners[0];
  float boxW = ax.Magnitude(), boxH = ay.Magnitude();
  if (boxW <= 0 || boxH <= 0) return;
  Vec2 ux = ax / boxW, uy = ay / boxH;
  int col = static_cast<int>(c.alignment) % 3, row = static_cast<int>(c.alignment) / 3;
  int px = std::max(4, static_cast<int>(std::lround(c.fontSize * view_.scale)));
  int wrapPx = static_cast<int>(boxW * view_.scale);
  AssetSet::TextTexture t;
  // One line when it fits; else wrapped at the box, smaller while it overflows the height.
  for (int tries = 0; tries < 8; ++tries) {
    int w = 0, h = 0;
    bool oneLine = c.text.find('\n') == std::string::npos && assets_.MeasureLine(c.text, px, c.bold, &w, &h) &&
                   w <= wrapPx;
    t = assets_.Text(c.text, px, c.bold, oneLine ? 0 : wrapPx, col);
    bool fits = t.width <= wrapPx + 1 && t.height <= boxH * view_.scale * 1.15f;
    if (fits || px <= 8 || oneLine) break;
    px = std::max(8, static_cast<int>(px * 0.88f));
  }
  if (!t.texture) return;
  float tw = static_cast<float>(t.width) / view_.scale, th = static_cast<float>(t.height) / view_.scale;
  float x0 = col == 0 ? 0 : col == 1 ? (boxW - tw) / 2 : boxW - tw;
  float y0 = row == 0 ? boxH - th : row == 1 ? (boxH - th) / 2 : 0;
  std::array<Vec2, 4> q{c.corners[0] + ux * x0 + uy * y0, c.corners[0] + ux * (x0 + tw) + uy * y0,
                        c.corners[0] + ux * (x0 + tw) + uy * (y0 + th), c.corners[0] + ux * x0 + uy * (y0 + th)};
  Use(t.texture);
  SDL_Color sc = ToSdl(c.color);
  int base = static_cast<int>(verts_.size());
  verts_.push_back(Vertex(q[0], sc, 0, 0));
  verts_.push_back(Vertex(q[1], sc, 1, 0));
  verts_.push_back(Vertex(q[2], sc, 1, 1));
  verts_.push_back(Vertex(q[3], sc, 0, 1));
  indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

}  // namespace mh::sdl
