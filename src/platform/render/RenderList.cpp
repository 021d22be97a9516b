/*
 * Turns the live object tree into a flat list of canvas-space draw commands, in the order they are
 * to be painted. The world pass walks the active objects, projects each drawable component through
 * the main camera into WorldItems, sorts them and moves their commands into the list. The UI pass
 * then appends graphics in the order UiSystem gives, and the focus ring comes last so that it lies
 * on top. Items that are transparent, behind a perspective camera's near plane or off the canvas
 * are dropped on the way in the world pass.
 */
#include "platform/render/RenderList.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Contrast.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/UiParticles.h"
#include "platform/ui/KeyboardFocus.h"
#include "platform/ui/UiSystem.h"

namespace mh {

Rect DrawCommand::Bounds() const {
  // Starts inside out, so the first point sets all four sides. A line without points keeps this
  // inverted box, which OnCanvas rejects.
  Rect r{1e30f, 1e30f, -1e30f, -1e30f};
  auto add = [&r](Vec2 p) {
    r.xMin = std::min(r.xMin, p.x);
    r.yMin = std::min(r.yMin, p.y);
    r.xMax = std::max(r.xMax, p.x);
    r.yMax = std::max(r.yMax, p.y);
  };
  if (kind == DrawKind::Line) {
    // Pads each point by half the greater width, so the box covers the stroke at either end:
    // widths 4 and 10 pad by 5.
    float w = std::max(startWidth, endWidth) / 2;
    for (Vec2 p : points) {
      add(p - Vec2{w, w});
      add(p + Vec2{w, w});
    }
  } else {
    for (Vec2 p : corners) add(p);
  }
  return r;
}

DrawCommand BoxCommand(const Rect& r, Color color, float cornerRadius, std::string image) {
  DrawCommand d;
  // The corner order is the one DrawCommand documents; the space stays Screen and uv the whole
  // picture, both by default.
  d.corners = {Vec2{r.xMin, r.yMin}, Vec2{r.xMax, r.yMin}, Vec2{r.xMax, r.yMax}, Vec2{r.xMin, r.yMax}};
  d.color = color;
  d.cornerRadius = cornerRadius;
  d.image = std::move(image);
  return d;
}

namespace {

bool OnCanvas(const Rect& r) { return r.xMax >= 0 && r.yMax >= 0 && r.xMin <= kScreenWidth && r.yMin <= kScreenHeight; }

// World to canvas through one camera.
// Without a camera, positions already are canvas pixels.
class Projector {
 public:
  // Keeps only a pointer, so the camera must outlive the projector. Its right axis is stored for
  // Scale, which projects a step of one unit along it: the step stays at the same depth, so the
  // measured length is the true size there. With orthographicSize 5, ten units fill 1920 pixels
  // and the scale is 192.
  explicit Projector(const Camera* cam) : cam_(cam), right_(cam ? cam->transform().right() : Vec3{1, 0, 0}) {}
  Vec2 ToScreen(Vec3 w) const { return cam_ ? Vec2(cam_->WorldToScreenPoint(w)) : Vec2{w.x, w.y}; }
  float Depth(Vec3 w) const { return cam_ ? cam_->WorldToScreenPoint(w).z : 0; }
  // Only a perspective camera needs this test: its projection breaks down for points at or behind
  // the eye.
  bool InFront(Vec3 w) const { return !cam_ || cam_->orthographic || Depth(w) > cam_->nearClipPlane; }
  // Canvas pixels per world unit at a point.
  float Scale(Vec3 at) const { return cam_ ? (ToScreen(at + right_) - ToScreen(at)).Magnitude() : 1; }

 private:
  const Camera* cam_;
  Vec3 right_;
};

// The command together with its sort keys: order from the component, depth from the camera, and
// seq as the component's place in the tree walk.
struct WorldItem {
  int order;
  float depth;
  std::size_t seq;
  DrawCommand cmd;
};

// Parents come before their children, and an inactive object takes its whole subtree out. The
// order of out later decides ties between world items.
void Walk(const GameObject& g, std::vector<const GameObject*>& out) {
  if (!g.IsAlive() || !g.activeInHierarchy()) return;
  out.push_back(&g);
  for (auto& child : g.transform.children()) Walk(*child, out);
}

// A quad of the given world size around the pivot, through the object's transform.
std::array<Vec3, 4> LocalQuad(const Transform& t, Vec2 size, Vec2 pivot) {
  // The pivot is a share of the size, and lands on the local origin: size 2 x 1 with pivot (0.5,
  // 0.5) spans -1..1 by -0.5..0.5.
  float x0 = -pivot.x * size.x, y0 = -pivot.y * size.y, x1 = x0 + size.x, y1 = y0 + size.y;
  return {t.TransformPoint({x0, y0, 0}), t.TransformPoint({x1, y0, 0}), t.TransformPoint({x1, y1, 0}),
          t.TransformPoint({x0, y1, 0})};
}

// A quad is not clipped: one corner that fails InFront drops all of it. On false, cmd may hold
// only some of its corners and must be thrown away.
bool Project(const Projector& p, const std::array<Vec3, 4>& w, DrawCommand& cmd) {
  for (int i = 0; i < 4; ++i) {
    if (!p.InFront(w[static_cast<std::size_t>(i)])) return false;
    cmd.corners[static_cast<std::size_t>(i)] = p.ToScreen(w[static_cast<std::size_t>(i)]);
  }
  return OnCanvas(cmd.Bounds());
}

void AddSprite(const Projector& p, const SpriteRenderer& sr, std::size_t seq, std::vector<WorldItem>& out) {
  if (sr.color.a <= 0) return;
  DrawCommand cmd;
  cmd.space = DrawSpace::World;
  cmd.image = sr.sprite.image;
  cmd.color = sr.color;
  cmd.source = sr.gameObject().name;
  Rect uv = sr.sprite.uv();
  // Swapped uv ends mirror the picture while the corners stay put, so the bounds and the pivot do
  // not move.
  if (sr.flipX) std::swap(uv.xMin, uv.xMax);
  if (sr.flipY) std::swap(uv.yMin, uv.yMax);
  cmd.uv = uv;
  const Transform& t = sr.transform();
  if (!Project(p, LocalQuad(t, sr.drawSize(), sr.sprite.pivot), cmd)) return;
  Vec3 centre = t.position();
  // The radius is in local units, so it takes both the object's scale and the camera's: 0.1 at
  // scale 2 and 192 pixels per unit gives 38.4 pixels.
  if (sr.cornerRadius > 0) cmd.cornerRadius = sr.cornerRadius * p.Scale(centre) * std::fabs(t.lossyScale().x);
  out.push_back({sr.sortingOrder, p.Depth(centre), seq, std::move(cmd)});
}

void AddLine(const Projector& p, const LineRenderer& lr, std::size_t seq, std::vector<WorldItem>& out) {
  auto pts = lr.WorldPoints();
  if (pts.size() < 2) return;
  DrawCommand cmd;
  cmd.kind = DrawKind::Line;
  cmd.space = DrawSpace::World;
  cmd.color = lr.startColor;
  cmd.endColor = lr.endColor;
  cmd.loop = lr.loop;
  cmd.source = lr.gameObject().name;
  float depth = 0;
  for (const Vec3& w : pts) {
    // As with quads, a single point that fails the test drops the whole line.
    if (!p.InFront(w)) return;
    cmd.points.push_back(p.ToScreen(w));
    depth += p.Depth(w);
  }
  // The scale at the first point sets the width of the entire line, while the depth used for
  // sorting is the mean over its points.
  float scale = p.Scale(pts.front());
  cmd.startWidth = lr.startWidth * scale;
  cmd.endWidth = lr.endWidth * scale;
  if (!OnCanvas(cmd.Bounds())) return;
  out.push_back({lr.sortingOrder, depth / static_cast<float>(pts.size()), seq, std::move(cmd)});
}

// Light falls from above, slightly from the camera's side; faces turned away get 0.55.
Color Shade(Color c, Vec3 normal, bool lit) {
  if (!lit) return c;
  const Vec3 light = Vec3{0.3f, 0.8f, -0.5f}.Normalized();
  // The factor runs from 0.55 to 1. For an upright cube the top face has a dot product of about
  // 0.81 and gets 0.91, and the front face about 0.51 and gets 0.78.
  float k = 0.55f + 0.45f * std::max(0.0f, Vec3::Dot(normal, light));
  return {c.r * k, c.g * k, c.b * k, c.a};
}

// Cubes and quads go through the face lambda, one command for each face turned to the viewer; a
// sphere is drawn as a disc with an optional highlight. All commands of one mesh share its seq.
void AddMesh(const Projector& p, const Camera& cam, const MeshRenderer& mr, std::size_t seq,
             std::vector<WorldItem>& out) {
  if (mr.color.a <= 0) return;
  const Transform& t = mr.transform();
  Vec3 eye = cam.transform().position();
  Vec3 forward = cam.transform().forward();
  auto visibleFrom = [&](Vec3 centre, Vec3 normal) {
    // Orthographic rays all run along forward, whereas in perspective the ray depends on where the
    // face lies. A negative dot product means that the face looks back at the viewer.
    Vec3 toFace = cam.orthographic ? forward : (centre - eye);
    return Vec3::Dot(normal, toFace) < 0;
  };
  auto face = [&](const std::array<Vec3, 4>& w, Vec3 normal) {
    Vec3 centre = (w[0] + w[1] + w[2] + w[3]) * 0.25f;
    if (!visibleFrom(centre, normal)) return;
    DrawCommand cmd;
    cmd.space = DrawSpace::World;
    cmd.color = Shade(mr.color, normal, mr.lit);
    cmd.source = mr.gameObject().name;
    if (!Project(p, w, cmd)) return;
    out.push_back({mr.sortingOrder, p.Depth(centre), seq, std::move(cmd)});
  };
  if (mr.mesh == PrimitiveType::Sphere) {
    Vec3 centre = t.position();
    Vec3 s = t.lossyScale();
    // The largest axis decides, so an unevenly scaled sphere still shows as a circle and not as an
    // ellipse.
    float radius = 0.5f * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    if (!p.InFront(centre)) return;
    DrawCommand cmd;
    cmd.space = DrawSpace::World;
    cmd.color = mr.color;
    cmd.source = mr.gameObject().name;
    Vec2 c = p.ToScreen(centre);
    float r = radius * p.Scale(centre);
    cmd.corners = {c + Vec2{-r, -r}, c + Vec2{r, -r}, c + Vec2{r, r}, c + Vec2{-r, r}};
    // A corner radius of half the side turns the square into a disc.
    cmd.cornerRadius = r;
    if (!OnCanvas(cmd.Bounds())) return;
    float depth = p.Depth(centre);
    // Copied, not moved, because the highlight below starts from the same command.
    out.push_back({mr.sortingOrder, depth, seq, cmd});
    if (mr.lit) {  // a soft highlight towards the light
      DrawCommand hi = cmd;
      Vec2 hc = c + Vec2{-0.3f * r, 0.35f * r};
      float hr = 0.35f * r;
      hi.corners = {hc + Vec2{-hr, -hr}, hc + Vec2{hr, -hr}, hc + Vec2{hr, hr}, hc + Vec2{-hr, hr}};
      hi.cornerRadius = hr;
      hi.color = Color::Lerp(mr.color, Color::White(), 0.45f);
      // The highlight must come out nearer than its disc. The step of 1e-3 is larger than the 1e-4
      // within which the sort takes depths as equal, so the highlight is painted after the disc.
      out.push_back({mr.sortingOrder, depth - 1e-3f, seq, std::move(hi)});
    }
    return;
  }
  auto at = [&](float x, float y, float z) { return t.TransformPoint({x, y, z}); };
  // Only the rotation turns a normal; position and scale are left out, and the length is brought
  // back to 1 for Shade.
  auto normal = [&](Vec3 local) { return (t.rotation() * local).Normalized(); };
  if (mr.mesh == PrimitiveType::Quad) {
    // There is one face only, so a quad seen from behind adds nothing.
    face({at(-0.5f, -0.5f, 0), at(0.5f, -0.5f, 0), at(0.5f, 0.5f, 0), at(-0.5f, 0.5f, 0)}, normal({0, 0, -1}));
    return;
  }
  const float h = 0.5f;
  face({at(-h, -h, -h), at(h, -h, -h), at(h, h, -h), at(-h, h, -h)}, normal({0, 0, -1}));  // front
  face({at(h, -h, h), at(-h, -h, h), at(-h, h, h), at(h, h, h)}, normal({0, 0, 1}));       // back
  face({at(-h, -h, h), at(-h, -h, -h), at(-h, h, -h), at(-h, h, h)}, normal({-1, 0, 0}));  // left
  face({at(h, -h, -h), at(h, -h, h), at(h, h, h), at(h, h, -h)}, normal({1, 0, 0}));       // right
  face({at(-h, h, -h), at(h, h, -h), at(h, h, h), at(-h, h, h)}, normal({0, 1, 0}));       // top
  face({at(-h, -h, h), at(h, -h, h), at(h, -h, -h), at(-h, -h, -h)}, normal({0, -1, 0}));  // bottom
}

// Serves both passes: with a camera the positions are world units, and with a projector without
// one they are canvas pixels and the scale is 1.
void AddParticles(const Projector& p, const ParticleSystem& ps, std::size_t seq, std::vector<WorldItem>& out) {
  for (const auto& part : ps.particles()) {
    // The share of life used up, with a zero lifetime counting as over. At age 0.5 of 2 seconds u
    // is 0.25, so an endSize of 0 leaves 75% of the size.
    float u = part.lifetime > 0 ? part.age / part.lifetime : 1;
    Color c = ps.colorOverLifetime ? Color::Lerp(part.color, ps.endColor, u) : part.color;
    if (c.a <= 0) continue;
    float size = part.size * mathf::Lerp(1, ps.endSize, u);
    if (!p.InFront(part.position)) continue;
    DrawCommand cmd;
    cmd.space = DrawSpace::World;
    cmd.image = ps.sprite.image;
    cmd.uv = ps.sprite.uv();
    cmd.color = c;
    cmd.source = ps.gameObject().name;
    Vec2 centre = p.ToScreen(part.position);
    float half = size * p.Scale(part.position) / 2;
    // The turn happens on the canvas after projection, so particles always face the viewer
    // whatever the camera's angle.
    float rad = part.rotation * kDeg2Rad, cs = std::cos(rad), sn = std::sin(rad);
    const Vec2 offs[4] = {{-half, -half}, {half, -half}, {half, half}, {-half, half}};
    for (std::size_t i = 0; i < 4; ++i)
      cmd.corners[i] = centre + Vec2{offs[i].x * cs - offs[i].y * sn, offs[i].x * sn + offs[i].y * cs};
    if (!OnCanvas(cmd.Bounds())) continue;
    if (cmd.image.empty()) cmd.cornerRadius = half;  // a round dot
    out.push_back({ps.sortingOrder, p.Depth(part.position), seq, std::move(cmd)});
  }
}

void AddWorld(World& world, RenderList& list) {
  Camera* cam = Camera::main();
  // Without a main camera the list keeps its default clear colour and the world adds nothing; the
  // UI pass still runs.
  if (!cam) return;
  list.clearColor = cam->backgroundColor;
  Projector proj(cam);
  std::vector<const GameObject*> objects;
  for (auto& r : world.roots()) Walk(*r, objects);
  std::vector<WorldItem> items;
  std::size_t seq = 0;
  for (const GameObject* g : objects)
    for (auto& c : g->components()) {
      if (!c->IsAlive() || !c->enabled()) continue;
      Component* comp = c.get();
      // The first matching type wins. A particle system marked drawnInUi adds nothing here,
      // because AddUiParticles draws it at its view's place in the UI order.
      if (auto* sr = comp->As<SpriteRenderer>())
        AddSprite(proj, *sr, seq++, items);
      else if (auto* lr = comp->As<LineRenderer>())
        AddLine(proj, *lr, seq++, items);
      else if (auto* ps = comp->As<ParticleSystem>(); ps && !ps->drawnInUi)
        AddParticles(proj, *ps, seq++, items);
      else if (auto* mr = comp->As<MeshRenderer>())
        AddMesh(proj, *cam, *mr, seq++, items);
    }
  // Sorting order first; within one order the farther draws first, then tree order.
  std::stable_sort(items.begin(), items.end(), [](const WorldItem& a, const WorldItem& b) {
    if (a.order != b.order) return a.order < b.order;
    if (std::fabs(a.depth - b.depth) > 1e-4f) return a.depth > b.depth;
    return a.seq < b.seq;
  });
  for (auto& it : items) list.commands.push_back(std::move(it.cmd));
}

// The rectangle's corners, turned with the object about its pivot point.
std::array<Vec2, 4> UiCorners(const Transform& t, const Rect& r) {
  std::array<Vec2, 4> c{Vec2{r.xMin, r.yMin}, Vec2{r.xMax, r.yMin}, Vec2{r.xMax, r.yMax}, Vec2{r.xMin, r.yMax}};
  Quat q = t.rotation();
  // Most work is saved for unrotated elements: their corners are the rectangle's own.
  if (q == Quat::Identity()) return c;
  Vec3 pivot = t.position();
  for (Vec2& p : c) {
    Vec3 d = q * Vec3{p.x - pivot.x, p.y - pivot.y, 0};
    // The z part is dropped, so a tilt about x or y narrows the box without any perspective.
    p = {pivot.x + d.x, pivot.y + d.y};
  }
  return c;
}

// Takes r by value because it shrinks it twice: first to the picture's proportions, then to the
// filled share, so a fill is measured on the fitted picture and not on the full rectangle.
void AddImage(const Image& img, Rect r, Color color, RenderList& list) {
  DrawCommand cmd;
  cmd.image = img.sprite;
  cmd.color = color;
  cmd.source = img.gameObject().name;
  cmd.cornerRadius = img.cornerRadius * std::fabs(img.transform().lossyScale().x);
  Vec2 native;
  if (img.preserveAspect && !img.sprite.empty() && LookupSpriteSize(img.sprite, &native) && native.x > 0 &&
      native.y > 0 && r.width() > 0 && r.height() > 0) {
    // The smaller ratio fits the picture inside and keeps it centred: 200 x 100 in a 300 x 300 box
    // gives k = 1.5 and 300 x 150. When the size is unknown the picture is stretched over the box.
    float k = std::min(r.width() / native.x, r.height() / native.y);
    Vec2 c = r.center(), h{native.x * k / 2, native.y * k / 2};
    r = {c.x - h.x, c.y - h.y, c.x + h.x, c.y + h.y};
  }
  if (img.type == ImageType::Filled) {
    float f = img.fillAmount();
    if (f <= 0) return;
    if (img.fillMethod == FillMethod::Horizontal) {
      // Box and uv are cut by the same share, so the picture is cropped and not squeezed: at 0.25
      // a box 400 wide becomes 100 wide and shows the left quarter.
      r.xMax = r.xMin + r.width() * f;
      cmd.uv.xMax = f;
    } else if (img.fillMethod == FillMethod::Vertical) {
      r.yMax = r.yMin + r.height() * f;
      cmd.uv.yMax = f;
    } else {
      // The box stays whole here; cutting out the sector is left to the backend.
      cmd.radialFill = f;
    }
  }
  cmd.corners = UiCorners(img.transform(), r);
  list.commands.push_back(std::move(cmd));
}

void AddText(const Text& txt, const Rect& r, Color color, RenderList& list) {
  if (txt.text.empty()) return;
  DrawCommand cmd;
  cmd.kind = DrawKind::Text;
  cmd.corners = UiCorners(txt.transform(), r);
  cmd.color = color;
  cmd.text = txt.text;
  // Size follows the vertical scale alone: 36 at scale 0.5 becomes 18.
  cmd.fontSize = txt.fontSize * std::fabs(txt.transform().lossyScale().y);
  cmd.bold = txt.bold;
  cmd.alignment = txt.alignment;
  cmd.source = txt.gameObject().name;
  list.commands.push_back(std::move(cmd));
}

void AddUiParticles(const UiParticles& view, RenderList& list) {
  const ParticleSystem* ps = view.shown();
  Camera* cam = view.canvasSpace ? nullptr : Camera::main();
  if (!ps || (!view.canvasSpace && !cam)) return;
  // These items are not sorted. They keep the order of the particle list, and their sorting order
  // and depth are ignored, since the view's place among the graphics decides what they cover.
  std::vector<WorldItem> items;
  AddParticles(Projector(cam), *ps, 0, items);
  for (auto& it : items) {
    // AddParticles marks its commands as World, so they are relabelled for the UI pass.
    it.cmd.space = DrawSpace::Screen;
    list.commands.push_back(std::move(it.cmd));
  }
}

void AddUi(World& world, RenderList& list) {
  auto* ui = world.FindSystem<UiSystem>();
  if (!ui) return;
  for (Graphic* g : ui->DrawOrder()) {
    // Handled before the rectangle checks, because the particles bring their own positions.
    if (auto* up = g->As<UiParticles>()) {
      AddUiParticles(*up, list);
      continue;
    }
    auto* rt = g->rect();
    if (!rt) continue;
    Color c = g->color;
    // Group alpha multiplies the graphic's own: 0.8 in a group at 0.5 draws at 0.4.
    c.a *= UiSystem::GroupAlpha(g->gameObject());
    if (c.a <= 0.001f) continue;
    Rect r = rt->WorldRect();
    if (r.width() <= 0 || r.height() <= 0) continue;
    if (auto* img = g->As<Image>())
      AddImage(*img, r, c, list);
    else if (auto* txt = g->As<Text>())
      AddText(*txt, r, c, list);
  }
}

// What the focused element stands on: the colour of the first opaque picture among its parents
// (a result panel's card, the settings card); none for the hub's cards and a game's pieces,
// which stand on a backdrop of the game's or the hub's mid-dark tint.
std::optional<Color> BackdropOf(const GameObject& focused) {
  // Starts at the parent, so the focused element's own picture is not taken for its backdrop.
  for (Transform* t = focused.transform.parent(); t; t = t->parent()) {
    auto* img = t->gameObject().GetComponent<Image>();
    // The effective alpha counts: an opaque picture in a group at 0.5 is passed over and the
    // search goes on upwards.
    if (img && img->isActiveAndEnabled() && img->color.a * UiSystem::GroupAlpha(t->gameObject()) >= 0.9f)
      return img->color;
  }
  return std::nullopt;
}

// The keyboard focus over everything: one rounded ring a little outside the focused element,
// following its corners, in whichever of the two text colours reads better on what it stands on
// (dark on a white card, white on the hub's or a game's tint).
void AddFocusRing(World& world, RenderList& list) {
  auto* focus = world.FindSystem<KeyboardFocus>();
  std::optional<Rect> ring = focus ? focus->Ring() : std::nullopt;
  GameObject* focused = focus ? focus->focused() : nullptr;
  if (!ring || !focused) return;
  constexpr float kGrow = 12, kWidth = 8;
  const Color dark = Color::Hex(0x2D3436), light = Color::White();
  const std::optional<Color> behind = BackdropOf(*focused);
  // No backdrop found means white. On a white card the dark colour reaches about 12.7:1 against
  // 1:1 for white, so dark wins.
  const bool onLight = behind && ContrastRatio(dark, *behind) > ContrastRatio(light, *behind);
  const Color color = onLight ? dark : light;
  const Rect r{ring->xMin - kGrow, ring->yMin - kGrow, ring->xMax + kGrow, ring->yMax + kGrow};
  auto* img = focused->GetComponent<Image>();
  // Adding kGrow to the element's radius keeps both curves concentric. The cap at half a side
  // stops the corner centres from crossing: a 100 x 60 element with radius 40 grows to 124 x 84,
  // and 52 is cut to 42.
  const float radius = std::min({(img ? img->cornerRadius : 0) + kGrow, r.width() / 2, r.height() / 2});
  DrawCommand cmd;
  cmd.kind = DrawKind::Line;
  cmd.loop = true;
  // A quarter circle at each corner, counter-clockwise from the bottom-left one.
  const std::array<Vec2, 4> centres{Vec2{r.xMin + radius, r.yMin + radius}, Vec2{r.xMax - radius, r.yMin + radius},
                                    Vec2{r.xMax - radius, r.yMax - radius}, Vec2{r.xMin + radius, r.yMax - radius}};
  constexpr int kSteps = 6;
  for (int corner = 0; corner < 4; ++corner)
    for (int i = 0; i <= kSteps; ++i) {
      // Corner 0 sweeps from pi to 1.5 pi, left to down, and each next corner starts where the
      // last one ended. That gives 7 points a corner, 28 in all; the straight sides are the
      // segments between corners, and loop closes the last one.
      const float a = kPi * (1 + 0.5f * static_cast<float>(corner) + 0.5f * static_cast<float>(i) / kSteps);
      cmd.points.push_back(centres[static_cast<std::size_t>(corner)] + Vec2{std::cos(a), std::sin(a)} * radius);
    }
  cmd.source = "FocusRing";
  if (!onLight) {
    // A white line on the light end of a tint gets a faint dark edge under it, a shadow
    // rather than a second ring.
    DrawCommand halo = cmd;
    // At 16 wide against 8, the halo shows 4 pixels on either side of the ring. It has to be
    // pushed first so that the ring is painted over it.
    halo.startWidth = halo.endWidth = kWidth + 8;
    halo.color = halo.endColor = Color::Hex(0x2D3436, 0.3f);
    list.commands.push_back(std::move(halo));
  }
  cmd.startWidth = cmd.endWidth = kWidth;
  cmd.color = cmd.endColor = color;
  list.commands.push_back(std::move(cmd));
}

}  // namespace

RenderList BuildRenderList(World& world) {
  RenderList list;
  AddWorld(world, list);
  AddUi(world, list);
  AddFocusRing(world, list);
  return list;
}

}  // namespace mh
