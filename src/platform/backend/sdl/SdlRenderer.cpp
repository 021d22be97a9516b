/*
 * Turns a list of draw commands into SDL draws in the list's order. Triangles gather in one batch
 * for as long as the texture stays the same. Axis-aligned pictures and upright plain fills leave
 * the batch for SDL's copy and fill calls, after flushing what was queued, so that later commands
 * still cover earlier ones. Commands are in canvas units with y up; view_, set at the start of a
 * draw, carries them to window pixels with y down. A quad's corners run bottom left, bottom right,
 * top right, top left.
 */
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

// One step for every 3 pixels of radius: 30 pixels give 10 steps for a quarter circle.
int ArcSteps(float radiusPx) { return std::clamp(static_cast<int>(radiusPx / 3), 3, 16); }

// A quad that is a (possibly turned) rectangle, not mirrored by its corners.
bool IsRectangle(const std::array<Vec2, 4>& c) {
  Vec2 a = c[1] - c[0], b = c[3] - c[0];
  float la = a.Magnitude(), lb = b.Magnitude();
  if (la < 1e-3f || lb < 1e-3f) return false;
  // The dot product is held against both lengths, so the same small lean from a right angle passes
  // at any size.
  if (std::fabs(Vec2::Dot(a, b)) > 1e-3f * la * lb) return false;
  if ((c[0] + a + b - c[2]).Magnitude() > 1e-2f) return false;
  // The cross product is positive only when the corners run counter-clockwise, which turns
  // mirrored quads away.
  return a.x * b.y - a.y * b.x > 0;
}
// A rectangle whose sides run along the window's axes (turned by 0, 90, 180 or 270 degrees).
bool QuarterTurned(const std::array<Vec2, 4>& c) {
  Vec2 a = c[1] - c[0];
  return std::fabs(a.y) <= 1e-3f * a.Magnitude() || std::fabs(a.x) <= 1e-3f * a.Magnitude();
}
}  // namespace

CanvasView SdlRenderer::view() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return CanvasView::Fit(w, h);
}

SDL_Vertex SdlRenderer::Vertex(Vec2 canvas, SDL_Color col, float u, float v) const {
  Vec2 w = view_.ToWindow(canvas);
  // v counts up from the picture's bottom, SDL's texture rows count down from the top.
  return SDL_Vertex{SDL_FPoint{w.x, w.y}, col, SDL_FPoint{u, 1 - v}};
}

void SdlRenderer::Use(SDL_Texture* tex) {
  // The flush comes before the change because it draws with batchTexture_. It also empties the
  // vertices, so callers read their base index only after this call.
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

bool SdlRenderer::CoveredByFirst(const RenderList& list) {
  // An opaque upright picture over the whole output (a background) makes the clear redundant.
  if (list.commands.empty()) return false;
  const DrawCommand& c = list.commands.front();
  if (c.kind != DrawKind::Quad || c.image.empty() || c.color.a < 1 || c.radialFill < 1 || !IsRectangle(c.corners) ||
      std::fabs(c.corners[1].y - c.corners[0].y) > 1e-3f || c.uv.xMin != 0 || c.uv.yMin != 0 || c.uv.xMax != 1 ||
      c.uv.yMax != 1)
    return false;
  // Corners 3 and 1 are the top left and bottom right in the window. Half a pixel short of an edge
  // still counts as covering it.
  Vec2 tl = view_.ToWindow(c.corners[3]), br = view_.ToWindow(c.corners[1]);
  if (tl.x > 0.5f || tl.y > 0.5f || br.x < static_cast<float>(view_.width) - 0.5f ||
      br.y < static_cast<float>(view_.height) - 0.5f)
    return false;
  // The same size and whole-picture flag that Quad will ask for. A placeholder, or a texture with
  // see-through pixels, still needs the clear beneath it.
  SDL_Texture* tex = assets_.Picture(c.image, br.x - tl.x, br.y - tl.y, true);
  return tex != assets_.placeholder() && assets_.IsOpaque(tex);
}

void SdlRenderer::Draw(const RenderList& list) {
  // Set before anything else, since the background test and all the drawing below convert through
  // it.
  view_ = view();
  drawCalls_ = 0;
  if (!CoveredByFirst(list)) {
    SDL_Color bg = ToSdl(list.clearColor);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
    SDL_RenderClear(renderer_);
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);  // untextured geometry blends by this
  batchTexture_ = nullptr;
  for (const DrawCommand& c : list.commands) {
    switch (c.kind) {
      case DrawKind::Quad:
        Quad(c);
        break;
      case DrawKind::Line:
        Line(c);
        break;
      case DrawKind::Text:
        Text(c);
        break;
    }
  }
  // The last batch has had no texture change to push it out, and it must be drawn before the asset
  // set closes the frame.
  Flush();
  assets_.EndFrame();
}

bool SdlRenderer::Copy(SDL_Texture* tex, const std::array<Vec2, 4>& corners, Rect uv, SDL_Color col) {
  // Pictures turned by other than quarter turns go through the triangles: a software copy would
  // turn a whole surface. Quarter turns must not: SDL's software geometry takes two triangles
  // that cover an upright rectangle for a plain copy and drops the turn of their coordinates.
  if (!IsRectangle(corners) || !QuarterTurned(corners)) return false;
  // The copy goes straight to the renderer, so geometry queued earlier has to be drawn first or it
  // would land on top.
  Flush();
  batchTexture_ = nullptr;
  int tw = 0, th = 0;
  SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
  int flip = SDL_FLIP_NONE;
  // Reversed coordinates mean a mirrored picture. SDL wants a source rectangle of positive size,
  // so the order is put right and the mirroring becomes a flip.
  if (uv.xMin > uv.xMax) {
    std::swap(uv.xMin, uv.xMax);
    flip |= SDL_FLIP_HORIZONTAL;
  }
  if (uv.yMin > uv.yMax) {
    std::swap(uv.yMin, uv.yMax);
    flip |= SDL_FLIP_VERTICAL;
  }
  // Rows are counted from the top: the upper half of a 100-pixel-high picture, yMin 0.5 to yMax 1,
  // starts at row 0 and is 50 high.
  SDL_Rect src{static_cast<int>(std::lround(uv.xMin * static_cast<float>(tw))),
               static_cast<int>(std::lround((1 - uv.yMax) * static_cast<float>(th))), 0, 0};
  // The size is the distance between two rounded edges, so neighbouring cuts of one picture share
  // their edge without gap or overlap. A sliver still keeps one pixel.
  src.w = std::max(1, static_cast<int>(std::lround(uv.xMax * static_cast<float>(tw))) - src.x);
  src.h = std::max(1, static_cast<int>(std::lround((1 - uv.yMin) * static_cast<float>(th))) - src.y);
  Vec2 a = corners[1] - corners[0], b = corners[3] - corners[0];
  // SDL turns the destination about its middle when no pivot is given, so the unturned box is laid
  // round the quad's centre.
  Vec2 centre = view_.ToWindow(corners[0] + (a + b) / 2);
  float w = a.Magnitude() * view_.scale, h = b.Magnitude() * view_.scale;
  SDL_FRect dst{centre.x - w / 2, centre.y - h / 2, w, h};
  double angle = -std::atan2(a.y, a.x) * kRad2Deg;  // the window's y points down: clockwise
  if (col.r != 255 || col.g != 255 || col.b != 255) {
    // A tinted texture already holds the colour, so the modulation goes back to white or the tint
    // would apply twice. When the same texture comes back, the modulation below does the tinting.
    SDL_Texture* baked = assets_.Tinted(tex, col.r, col.g, col.b);
    if (baked != tex) {
      tex = baked;
      col.r = col.g = col.b = 255;
    }
  }
  // A texture keeps its modulation and blend mode from one copy to the next, so they are set anew
  // for each.
  SDL_SetTextureColorMod(tex, col.r, col.g, col.b);
  SDL_SetTextureAlphaMod(tex, col.a);
  SDL_SetTextureBlendMode(tex, col.a == 255 && assets_.IsOpaque(tex) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_RenderCopyExF(renderer_, tex, &src, &dst, angle, nullptr, static_cast<SDL_RendererFlip>(flip));
  ++drawCalls_;
  return true;
}

void SdlRenderer::Quad(const DrawCommand& c) {
  SDL_Color col = ToSdl(c.color);
  float wpx = (c.corners[1] - c.corners[0]).Magnitude() * view_.scale;
  float hpx = (c.corners[3] - c.corners[0]).Magnitude() * view_.scale;
  bool rect = IsRectangle(c.corners);
  bool upright = rect && std::fabs(c.corners[1].y - c.corners[0].y) < 1e-3f;
  bool whole = c.uv.xMin == 0 && c.uv.yMin == 0 && c.uv.xMax == 1 && c.uv.yMax == 1;
  SDL_Texture* tex = c.image.empty() ? nullptr : assets_.Picture(c.image, wpx, hpx, upright && whole);
  // Rectangles take the renderer's copy and fill paths (much faster in software).
  if (tex && c.radialFill >= 1 && Copy(tex, c.corners, c.uv, col)) return;
  if (!tex && c.radialFill >= 1 && upright && Fill(c, col)) return;
  Use(tex);
  const Rect& uv = c.uv;
  auto texAt = [&](float s, float t) {
    return Vertex(At(c.corners, s, t), col, uv.xMin + (uv.xMax - uv.xMin) * s, uv.yMin + (uv.yMax - uv.yMin) * t);
  };
  // Read after Use, which may have emptied the batch.
  int base = static_cast<int>(verts_.size());
  if (c.radialFill < 1) {
    // A pie from the top, clockwise, cut by the rectangle's edges.
    verts_.push_back(texAt(0.5f, 0.5f));
    // A full turn takes 64 steps and a quarter 16.
    int steps = std::max(2, static_cast<int>(std::ceil(64 * c.radialFill)));
    for (int i = 0; i <= steps; ++i) {
      float a = 2 * kPi * c.radialFill * static_cast<float>(i) / static_cast<float>(steps);
      float dx = std::sin(a), dy = std::cos(a);
      // Stretches the direction until it meets the edge of the unit square: at 45 degrees both
      // parts are 0.707, k is 0.707 too, and the point lands on the corner at (1, 1).
      float k = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
      verts_.push_back(texAt(0.5f + dx * k, 0.5f + dy * k));
      // The centre sits at base and rim point i at base + 1 + i, so each triangle joins the centre
      // to the previous rim point and this one.
      if (i > 0) indices_.insert(indices_.end(), {base, base + i, base + i + 1});
    }
    return;
  }
  float wc = (c.corners[1] - c.corners[0]).Magnitude(), hc = (c.corners[3] - c.corners[0]).Magnitude();
  float r = std::min({c.cornerRadius, wc / 2, hc / 2});
  // Pictures ignore the corner radius, and a radius under three quarters of a pixel would not
  // show. Quads without width or height stop here, before the divisions below.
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
  // Arc centres from the top right, counter-clockwise, so that corner k sweeps the quarter turn
  // starting at k times 90 degrees.
  const float cx[4] = {1 - rs, rs, rs, 1 - rs}, cy[4] = {1 - rt, 1 - rt, rt, rt};
  int count = 0;
  for (int k = 0; k < 4; ++k) {
    for (int i = 0; i <= n; ++i) {
      float a = (static_cast<float>(k) + static_cast<float>(i) / static_cast<float>(n)) * kPi / 2;
      verts_.push_back(texAt(cx[k] + std::cos(a) * rs, cy[k] + std::sin(a) * rt));
      ++count;
    }
  }
  // The modulo joins the last rim point to the first; the straight sides come from the triangles
  // between two arcs.
  for (int i = 0; i < count; ++i) indices_.insert(indices_.end(), {base, base + 1 + i, base + 1 + (i + 1) % count});
}

bool SdlRenderer::Fill(const DrawCommand& c, SDL_Color col) {
  // Whole window pixels, so the strips and the corners meet without seams.
  Vec2 tl = view_.ToWindow(c.corners[3]), br = view_.ToWindow(c.corners[1]);
  float x0 = std::round(tl.x), y0 = std::round(tl.y), x1 = std::round(br.x), y1 = std::round(br.y);
  // Nothing to fill counts as done, which keeps Quad from sending it through the triangles.
  if (x1 <= x0 || y1 <= y0) return true;
  // Rounds to whole pixels but never past half a side: 7.6 becomes 8, yet a bar 15 pixels high
  // gets 7.
  float r = std::floor(std::min({c.cornerRadius * view_.scale + 0.5f, (x1 - x0) / 2, (y1 - y0) / 2}));
  Flush();
  batchTexture_ = nullptr;
  SDL_SetRenderDrawBlendMode(renderer_, col.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, col.r, col.g, col.b, col.a);
  if (r < 1) {
    SDL_FRect all{x0, y0, x1 - x0, y1 - y0};
    SDL_RenderFillRectF(renderer_, &all);
  } else {
    // A full-height middle and two side strips between the corners. They do not overlap, so a
    // see-through colour blends once everywhere.
    SDL_FRect strips[3] = {
        {x0 + r, y0, x1 - x0 - 2 * r, y1 - y0}, {x0, y0 + r, r, y1 - y0 - 2 * r}, {x1 - r, y0 + r, r, y1 - y0 - 2 * r}};
    // Empty strips are left out: the software renderer fills a row for a rectangle of height 0,
    // which blends twice under the corners of a see-through pill.
    SDL_RenderFillRectsF(renderer_, strips, strips[1].h > 0 ? 3 : 1);
    // Smooth quarter discs in the corners.
    int ri = static_cast<int>(r);
    if (SDL_Texture* corner = assets_.Corner(ri)) {
      SDL_SetTextureColorMod(corner, col.r, col.g, col.b);
      SDL_SetTextureAlphaMod(corner, col.a);
      const SDL_FRect at[4] = {{x0, y0, r, r}, {x1 - r, y0, r, r}, {x0, y1 - r, r, r}, {x1 - r, y1 - r, r, r}};
      // The corner texture is used as it is at the top left and flipped into the other three
      // places.
      const int flips[4] = {SDL_FLIP_NONE, SDL_FLIP_HORIZONTAL, SDL_FLIP_VERTICAL,
                            SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL};
      for (int k = 0; k < 4; ++k)
        SDL_RenderCopyExF(renderer_, corner, nullptr, &at[k], 0, nullptr, static_cast<SDL_RendererFlip>(flips[k]));
    }
  }
  // Back to blending, which untextured batches drawn later rely on.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  ++drawCalls_;
  return true;
}

// Adds to the current batch without choosing a texture, so the caller must have called
// Use(nullptr) first.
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
  // Round joints over both segments blend a see-through line twice at every point: a string
  // of beads instead of a faint line.
  if (c.color.a < 1 || c.endColor.a < 1) return SeeThroughLine(c, pts);
  // Repeating the first point makes the closing side an ordinary segment.
  if (c.loop && pts.size() > 2) pts.push_back(pts.front());
  float total = 0;
  for (std::size_t i = 1; i < pts.size(); ++i) total += Vec2::Distance(pts[i - 1], pts[i]);
  float along = 0;
  // Width and colour follow the distance along the whole line: from 4 to 8 over two equal
  // segments, the joint is 6 wide. A line of no length keeps its start values.
  auto widthAt = [&](float d) { return mathf::Lerp(c.startWidth, c.endWidth, total > 0 ? d / total : 0); };
  auto colorAt = [&](float d) { return ToSdl(Color::Lerp(c.color, c.endColor, total > 0 ? d / total : 0)); };
  for (std::size_t i = 1; i < pts.size(); ++i) {
    Vec2 p = pts[i - 1], q = pts[i];
    float len = Vec2::Distance(p, q);
    // Repeated points have no direction to divide out.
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
    // Fills the wedge left open at a turn. An open line also needs a disc at its start, while on a
    // loop the last disc lands there.
    Disc(q, wb, cb);
    along += len;
  }
}

void SdlRenderer::SeeThroughLine(const DrawCommand& c, const std::vector<Vec2>& points) {
  std::vector<Vec2> pts;
  for (Vec2 p : points)
    if (pts.empty() || Vec2::Distance(pts.back(), p) > 1e-4f) pts.push_back(p);
  const bool closed = c.loop && pts.size() > 2;
  // A loop whose last point repeats its first would otherwise close with a segment of no length.
  if (closed && Vec2::Distance(pts.back(), pts.front()) <= 1e-4f) pts.pop_back();
  const std::size_t n = pts.size();
  if (n < 2) return;
  const std::size_t segments = closed ? n : n - 1;
  auto normal = [&](std::size_t seg) {
    const Vec2 d = (pts[(seg + 1) % n] - pts[seg]).Normalized();
    return Vec2{-d.y, d.x};
  };
  float total = 0;
  for (std::size_t i = 0; i < segments; ++i) total += Vec2::Distance(pts[i], pts[(i + 1) % n]);
  const int base = static_cast<int>(verts_.size());
  float along = 0;
  // One pass more than there are segments. A loop thus comes back to point 0 and gives it a second
  // pair of vertices with the end width and colour.
  for (std::size_t i = 0; i <= segments; ++i) {
    const std::size_t at = i % n;
    // The joint's offset along the mean of the two segments' normals, long enough that both
    // edges meet there (capped at twice the half width, where a sharp turn would spike).
    const bool hasIn = closed || at > 0, hasOut = closed || at < n - 1;
    // On a loop, point 0 takes the last segment as its incoming one. The ends of an open line have
    // one segment and use its normal for both.
    const Vec2 in = hasIn ? normal((at + segments - 1) % segments) : normal(0);
    const Vec2 out = hasOut ? normal(at % segments) : in;
    Vec2 mitre = in + out;
    // Where the line doubles straight back the two normals cancel out, and the outgoing one stands
    // in.
    mitre = mitre.Magnitude() > 1e-4f ? mitre.Normalized() : out;
    const float u = total > 0 ? along / total : 0;
    const float half = mathf::Lerp(c.startWidth, c.endWidth, u) / 2;
    // At a right angle the dot product is 0.707, so a half width of 2 reaches 2.83 along the
    // mitre.
    const Vec2 offset = mitre * (half / std::max(Vec2::Dot(mitre, out), 0.5f));
    const SDL_Color col = ToSdl(Color::Lerp(c.color, c.endColor, u));
    verts_.push_back(Vertex(pts[at] + offset, col));
    verts_.push_back(Vertex(pts[at] - offset, col));
    if (i > 0) {
      // k is this point's left vertex; the pair before it is k - 2 and k - 1, and two triangles
      // span the four.
      const int k = base + 2 * static_cast<int>(i);
      indices_.insert(indices_.end(), {k - 2, k - 1, k + 1, k - 2, k + 1, k});
    }
    if (i < segments) along += Vec2::Distance(pts[at], pts[(at + 1) % n]);
  }
}

void SdlRenderer::Text(const DrawCommand& c) {
  Vec2 ax = c.corners[1] - c.corners[0], ay = c.corners[3] - c.corners[0];
  float boxW = ax.Magnitude(), boxH = ay.Magnitude();
  if (boxW <= 0 || boxH <= 0) return;
  Vec2 ux = ax / boxW, uy = ay / boxH;
  // Alignments count in rows of three from the top left: 5 is column 2, row 1, the middle of the
  // right side.
  int col = static_cast<int>(c.alignment) % 3, row = static_cast<int>(c.alignment) / 3;
  int px = std::max(4, static_cast<int>(std::lround(c.fontSize * view_.scale)));
  int wrapPx = static_cast<int>(boxW * view_.scale);
  AssetSet::TextTexture t;
  // One line when it fits; else wrapped at the box, smaller while it overflows the height.
  for (int tries = 0; tries < 8; ++tries) {
    int w = 0, h = 0;
    bool oneLine =
        c.text.find('\n') == std::string::npos && assets_.MeasureLine(c.text, px, c.bold, &w, &h) && w <= wrapPx;
    // A wrap width of 0 asks for a single line. Text that has a line break or cannot be measured
    // goes the wrapping way.
    t = assets_.Text(c.text, px, c.bold, oneLine ? 0 : wrapPx, col);
    bool fits = t.width <= wrapPx + 1 && t.height <= boxH * view_.scale * 1.15f;
    // A single line is never shrunk, even when it is taller than the box. Wrapped text goes from
    // 40 pixels to 35, 30, 26 and so on, for at most eight tries or down to 8.
    if (fits || px <= 8 || oneLine) break;
    px = std::max(8, static_cast<int>(px * 0.88f));
  }
  if (!t.texture) return;
  // Back to canvas units, so the text's quad passes through the same conversion as the others.
  float tw = static_cast<float>(t.width) / view_.scale, th = static_cast<float>(t.height) / view_.scale;
  float x0 = col == 0 ? 0 : col == 1 ? (boxW - tw) / 2 : boxW - tw;
  float y0 = row == 0 ? boxH - th : row == 1 ? (boxH - th) / 2 : 0;
  // Offsets run along the box's own sides, so the text turns with it.
  std::array<Vec2, 4> q{c.corners[0] + ux * x0 + uy * y0, c.corners[0] + ux * (x0 + tw) + uy * y0,
                        c.corners[0] + ux * (x0 + tw) + uy * (y0 + th), c.corners[0] + ux * x0 + uy * (y0 + th)};
  SDL_Color sc = ToSdl(c.color);
  if (Copy(t.texture, q, {0, 0, 1, 1}, sc)) return;
  // Reached when the box is turned by other than quarter turns.
  Use(t.texture);
  int base = static_cast<int>(verts_.size());
  verts_.push_back(Vertex(q[0], sc, 0, 0));
  verts_.push_back(Vertex(q[1], sc, 1, 0));
  verts_.push_back(Vertex(q[2], sc, 1, 1));
  verts_.push_back(Vertex(q[3], sc, 0, 1));
  indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

}  // namespace mh::sdl
