/*
 * Builds small scenes and checks the draw commands that BuildRenderList makes of them: order,
 * canvas position, colour and what is left out. The fixture supplies a world with a tagged
 * orthographic camera, so expected pixels can be worked out by hand. Sprites, lines and meshes go
 * through the camera, while UI is laid out in canvas pixels and drawn after them. Each command
 * carries its object's name as its source, which is how the tests recognise it. The mesh test sets
 * up its own perspective camera.
 */
#include <gtest/gtest.h>

#include <map>

#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderList.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/UiSystem.h"

using namespace mh;

namespace {

// An orthographic camera of size 5 at the origin: 192 canvas pixels per world unit,
// world (0, 0) at the canvas centre (540, 960).
class RenderListTest : public ::testing::Test {
 protected:
  // The tag is what makes this the camera the list is built from; retagging it removes the world
  // drawing. It stands at z = -10 so that things at z = 0 are in front of it.
  RenderListTest() {
    auto* cam = world.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform.SetLocalPosition({0, 0, -10});
    camera = cam->AddComponent<Camera>();
    camera->backgroundColor = Color::Hex(0x123456);
  }
  // The name doubles as the image, so a command's source and picture can both be traced to the
  // sprite. The world owns the object; the returned pointer is for changing it before the list is
  // built.
  SpriteRenderer* AddSprite(const std::string& name, Vec3 at, int order = 0) {
    auto* g = world.CreateObject(name);
    g->transform.SetLocalPosition(at);
    auto* sr = g->AddComponent<SpriteRenderer>();
    sr->sprite.image = name;
    sr->sortingOrder = order;
    return sr;
  }
  std::vector<std::string> Sources(const RenderList& l) {
    std::vector<std::string> out;
    for (auto& c : l.commands) out.push_back(c.source);
    return out;
  }
  World world;
  // Points into the world above and owns nothing.
  Camera* camera;
};

// The hundredth of a pixel allows for float rounding in the projection.
void ExpectNear(Vec2 got, Vec2 want) {
  EXPECT_NEAR(got.x, want.x, 0.01f);
  EXPECT_NEAR(got.y, want.y, 0.01f);
}

TEST_F(RenderListTest, SpritesAreProjectedThroughTheMainCamera) {
  auto* a = AddSprite("a", {0, 0, 0});
  auto* b = AddSprite("b", {1, 1, 0});
  b->transform().SetLocalScale({2, 2, 1});
  b->color = Color::Red();
  b->sprite.pivot = {0, 0};
  auto* c = AddSprite("c", {0, -2, 0});
  c->transform().SetLocalEulerAngles({0, 0, 90});
  c->sprite.rect = {0, 0, 200, 100};  // 2 x 1 units, turned upright
  (void)a;

  RenderList l = BuildRenderList(world);
  EXPECT_EQ(l.clearColor, Color::Hex(0x123456));
  // An ASSERT, because the commands are indexed from here on.
  ASSERT_EQ(Sources(l), (std::vector<std::string>{"a", "b", "c"}));
  const auto& ca = l.commands[0];
  EXPECT_EQ(ca.kind, DrawKind::Quad);
  EXPECT_EQ(ca.space, DrawSpace::World);
  EXPECT_EQ(ca.image, "a");
  // With no known picture size a sprite is one unit wide, 96 pixels each side of its centre: 540 -
  // 96 = 444 and 960 - 96 = 864. Corner 0 is the bottom-left and corner 2 the top-right, with y
  // growing upwards.
  ExpectNear(ca.corners[0], {444, 864});
  ExpectNear(ca.corners[2], {636, 1056});
  // Pivot at the bottom-left corner, twice the size.
  ExpectNear(l.commands[1].corners[0], {732, 1152});
  // World (1, 1) lands at 540 + 192 = 732 and 960 + 192 = 1152. With the pivot in the corner, the
  // doubled size of 384 pixels extends right and up from there.
  ExpectNear(l.commands[1].corners[2], {732 + 384, 1152 + 384});
  EXPECT_EQ(l.commands[1].color, Color::Red());
  // Turned 90 degrees: the 2-unit width now runs vertically; bottom-left went to bottom-right.
  Rect rc = l.commands[2].Bounds();
  EXPECT_NEAR(rc.width(), 192, 0.1f);
  EXPECT_NEAR(rc.height(), 384, 0.1f);
  // The centre is at (540, 576). The unturned corner lies 1 unit left and 0.5 down; a quarter turn
  // makes that 0.5 right and 1 down, giving (636, 384).
  ExpectNear(l.commands[2].corners[0], {540 + 96, 960 - 384 - 192});
}

// Sprites are added out of order, so creation order alone cannot pass. Among the three with order
// 1, "far" at z = 5 is 15 units from the camera and goes before the two at 10, which tie and keep
// the order they were created in.
TEST_F(RenderListTest, OrderIsSortingOrderThenDistanceThenTree) {
  AddSprite("front-high", {0, 0, 0}, 2);
  AddSprite("near", {0, 0, 0}, 1);
  AddSprite("far", {0, 0, 5}, 1);
  AddSprite("near-later", {0, 0, 0}, 1);
  AddSprite("back", {0, 0, 0}, -1);
  RenderList l = BuildRenderList(world);
  EXPECT_EQ(Sources(l), (std::vector<std::string>{"back", "far", "near", "near-later", "front-high"}));
}

TEST_F(RenderListTest, HiddenThingsAreLeftOut) {
  AddSprite("shown", {0, 0, 0});
  AddSprite("inactive", {0, 0, 0})->gameObject().SetActive(false);
  AddSprite("disabled", {0, 0, 0})->SetEnabled(false);
  // 40 units are 7680 pixels right of the centre, where the canvas ends after 540.
  AddSprite("off-screen", {40, 0, 0});
  AddSprite("clear", {0, 0, 0})->color = Color::Clear();
  auto* parent = world.CreateObject("parent");
  // The child's own active flag stays on; it is the parent, switched off afterwards, that hides
  // it.
  AddSprite("child-of-inactive", {0, 0, 0})->transform().SetParent(&parent->transform);
  parent->SetActive(false);
  EXPECT_EQ(Sources(BuildRenderList(world)), (std::vector<std::string>{"shown"}));
  // Without a main camera only the UI draws.
  camera->gameObject().tag = "Untagged";
  EXPECT_TRUE(BuildRenderList(world).commands.empty());
}

// A flip swaps the two ends of a uv axis and leaves the corners' positions alone, so a min above
// its max is expected here.
TEST_F(RenderListTest, FlipsMirrorTheUvAndRectsPickAPart) {
  auto* s = AddSprite("s", {0, 0, 0});
  s->flipX = true;
  Rect uv = BuildRenderList(world).commands[0].uv;
  EXPECT_EQ(uv.xMin, 1);
  EXPECT_EQ(uv.xMax, 0);
  s->flipX = false;
  s->flipY = true;
  uv = BuildRenderList(world).commands[0].uv;
  EXPECT_EQ(uv.yMin, 1);
  EXPECT_EQ(uv.yMax, 0);

  // The lookup is shared by all sprites in the process, so it must be taken out again at the end
  // or later tests would see it. It refuses other names, which leaves their size unknown.
  SetSpriteSizeLookup([](const std::string& name, Vec2* size) {
    if (name != "sheet") return false;
    *size = {400, 200};
    return true;
  });
  s->flipY = false;
  s->sprite = Sprite("sheet");
  s->sprite.rect = {100, 0, 200, 100};
  EXPECT_EQ(s->sprite.size(), (Vec2{1, 1}));
  uv = BuildRenderList(world).commands[0].uv;
  // The rect runs from pixel 100 to 200 of a 400-pixel width, hence 0.25 to 0.5, and from 0 to 100
  // of a 200-pixel height, hence 0.5.
  EXPECT_FLOAT_EQ(uv.xMin, 0.25f);
  EXPECT_FLOAT_EQ(uv.xMax, 0.5f);
  EXPECT_FLOAT_EQ(uv.yMax, 0.5f);
  // An empty rect stands for the whole picture: 400 x 200 pixels at 100 per unit are 4 x 2 units.
  s->sprite.rect = {};
  EXPECT_EQ(s->sprite.size(), (Vec2{4, 2}));  // the whole picture's own size
  SetSpriteSizeLookup(nullptr);
}

TEST_F(RenderListTest, LinesInLocalSpaceFollowTheirObject) {
  auto* g = world.CreateObject("line");
  g->transform.SetLocalPosition({1, 0, 0});
  auto* lr = g->AddComponent<LineRenderer>();
  lr->useWorldSpace = false;
  lr->SetPositions({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}});
  lr->startWidth = 0.5f;
  lr->endWidth = 0.25f;
  lr->SetColor(Color::Green());
  RenderList l = BuildRenderList(world);
  ASSERT_EQ(l.commands.size(), 1u);
  const auto& c = l.commands[0];
  EXPECT_EQ(c.kind, DrawKind::Line);
  ASSERT_EQ(c.points.size(), 3u);
  // The object's offset of one unit is added to each local point: (0, 0) becomes world (1, 0), or
  // pixel 732, and (1, 1) becomes (2, 1), or (924, 1152). Widths scale as well: 0.5 x 192 = 96.
  ExpectNear(c.points[0], {732, 960});
  ExpectNear(c.points[2], {924, 1152});
  EXPECT_NEAR(c.startWidth, 96, 0.01f);
  EXPECT_NEAR(c.endWidth, 48, 0.01f);
  EXPECT_EQ(c.color, Color::Green());
  lr->SetPositionCount(1);  // one point draws nothing
  EXPECT_TRUE(BuildRenderList(world).commands.empty());
}

TEST_F(RenderListTest, UiDrawsOverTheWorldByCanvasOrderWithGroupAlpha) {
  AddSprite("world", {0, 0, 0});
  // The canvas with the higher order is made first below, so the sorting has to come from
  // sortingOrder and not from the tree.
  auto makeCanvas = [&](const std::string& name, int order) {
    auto* c = world.CreateObject(name);
    c->AddComponent<RectTransform>();
    c->AddComponent<Canvas>()->sortingOrder = order;
    return c;
  };
  auto* top = makeCanvas("top", 5);
  auto* bottom = makeCanvas("bottom", 0);
  // Positions and sizes are canvas pixels, with the position at the middle of the image.
  auto addImage = [&](GameObject* parent, const std::string& name, Vec3 at, Vec2 size) {
    auto* g = world.CreateObject(name, &parent->transform);
    g->transform.SetLocalPosition(at);
    g->AddComponent<RectTransform>()->size = size;
    return g->AddComponent<Image>();
  };
  auto* bar = addImage(top, "bar", {540, 100, 0}, {400, 40});
  bar->type = ImageType::Filled;
  bar->SetFillAmount(0.25f);
  bar->color = Color::Hex(0x00B894);
  bar->cornerRadius = 20;
  auto* panel = addImage(bottom, "panel", {540, 960, 0}, {800, 600});
  // The group sits on the canvas, yet its alpha reaches the panel and the label nested inside it,
  // which both come out at 0.5.
  bottom->AddComponent<CanvasGroup>()->alpha = 0.5f;
  auto* labelObj = world.CreateObject("label", &panel->transform());
  labelObj->transform.SetLocalPosition({0, 0, 0});
  labelObj->transform.SetLocalScale({2, 2, 1});
  labelObj->AddComponent<RectTransform>()->size = {300, 60};
  auto* label = labelObj->AddComponent<Text>();
  label->text = "Level 4";
  label->bold = true;
  label->fontSize = 40;
  label->color = Color::Black();
  addImage(top, "faded", {0, 0, 0}, {10, 10})->color = Color::Clear();
  auto* spinner = addImage(top, "spinner", {100, 100, 0}, {100, 50});
  spinner->transform().SetLocalEulerAngles({0, 0, 90});
  spinner->type = ImageType::Filled;
  spinner->fillMethod = FillMethod::Radial360;
  spinner->SetFillAmount(0.5f);

  RenderList l = BuildRenderList(world);
  // The world sprite comes first, then the canvas of order 0 with parent before child, then the
  // canvas of order 5. The transparent "faded" image gives no command.
  ASSERT_EQ(Sources(l), (std::vector<std::string>{"world", "panel", "label", "bar", "spinner"}));
  const auto& p = l.commands[1];
  EXPECT_EQ(p.space, DrawSpace::Screen);
  EXPECT_FLOAT_EQ(p.color.a, 0.5f);
  // The panel's middle less half its size: 540 - 400 = 140 and 960 - 300 = 660.
  ExpectNear(p.corners[0], {140, 660});
  const auto& t = l.commands[2];
  EXPECT_EQ(t.kind, DrawKind::Text);
  EXPECT_EQ(t.text, "Level 4");
  EXPECT_TRUE(t.bold);
  EXPECT_FLOAT_EQ(t.fontSize, 80);  // scaled with its object
  EXPECT_FLOAT_EQ(t.color.a, 0.5f);
  EXPECT_NEAR(t.Bounds().width(), 600, 0.01f);
  const auto& b = l.commands[3];
  // The full bar would span 340 to 740; a fill of 0.25 keeps 100 of its 400 pixels. The uv is cut
  // by the same share, so a picture would be cropped and not squeezed.
  ExpectNear(b.corners[0], {340, 80});
  ExpectNear(b.corners[2], {440, 120});  // a quarter of the width
  EXPECT_FLOAT_EQ(b.uv.xMax, 0.25f);
  EXPECT_EQ(b.color, Color::Hex(0x00B894));
  EXPECT_FLOAT_EQ(b.cornerRadius, 20);
  const auto& s = l.commands[4];
  // A radial fill keeps the whole quad and passes the fraction on in the command, unlike the bar,
  // whose corners shrink.
  EXPECT_FLOAT_EQ(s.radialFill, 0.5f);
  EXPECT_NEAR(s.Bounds().width(), 50, 0.01f);  // turned upright about its pivot
  EXPECT_NEAR(s.Bounds().height(), 100, 0.01f);
  ExpectNear(s.Bounds().center(), {100, 100});

  bar->SetFillAmount(0);
  // An empty bar is dropped altogether, which takes the five commands to four.
  EXPECT_EQ(BuildRenderList(world).commands.size(), 4u);
}

}  // namespace

namespace {

TEST(RenderListMeshes, CubesShowTheirFacingSidesShadedAndSpheresADisc) {
  World world;
  auto* camObj = world.CreateObject("cam");
  camObj->tag = "MainCamera";
  camObj->transform.SetLocalPosition({0, 3, -10});
  camObj->transform.SetLocalEulerAngles({15, 0, 0});  // looking a little down
  auto* cam = camObj->AddComponent<Camera>();
  cam->orthographic = false;
  auto mesh = [&](const char* name, PrimitiveType type, Vec3 at) {
    auto* g = world.CreateObject(name);
    g->transform.SetLocalPosition(at);
    auto* mr = g->AddComponent<MeshRenderer>();
    mr->mesh = type;
    mr->color = Color::Hex(0x0984E3);
    return mr;
  };
  mesh("near-cube", PrimitiveType::Cube, {0, 0, 0});
  mesh("far-cube", PrimitiveType::Cube, {0, 0, 20});
  auto* ball = mesh("ball", PrimitiveType::Sphere, {3, 0, 0});
  ball->transform().SetLocalScale({2, 2, 2});

  RenderList l = BuildRenderList(world);
  std::map<std::string, std::vector<const DrawCommand*>> by;
  std::vector<std::string> order;
  // Taken by reference because the map keeps pointers into the list, which must stay unchanged
  // while they are used. The order list folds neighbouring commands of one object into a single
  // entry.
  for (auto& c : l.commands) {
    by[c.source].push_back(&c);
    if (order.empty() || order.back() != c.source) order.push_back(c.source);
  }
  // Seen from above and in front: the front and the top of each cube, nothing else.
  EXPECT_EQ(by["near-cube"].size(), 2u);
  EXPECT_EQ(by["far-cube"].size(), 2u);
  EXPECT_EQ(order.front(), "far-cube");  // the far one is drawn first
  // The top catches more light than the front; both are darker than the material.
  float front = by["near-cube"][0]->color.b, top = by["near-cube"][1]->color.b;
  // The order of a cube's two faces is not assumed: the one higher on the canvas is taken as the
  // top.
  if (by["near-cube"][0]->Bounds().center().y > by["near-cube"][1]->Bounds().center().y) std::swap(front, top);
  EXPECT_GT(top, front);
  EXPECT_LE(top, Color::Hex(0x0984E3).b);
  // The ball: a disc (fully rounded square) and its highlight.
  ASSERT_EQ(by["ball"].size(), 2u);
  const DrawCommand& disc = *by["ball"][0];
  // A corner radius of half the width turns the square into a circle.
  EXPECT_NEAR(disc.cornerRadius * 2, disc.Bounds().width(), 0.01f);
  EXPECT_GT(disc.Bounds().center().x, 540);  // to the right of the middle
  EXPECT_LT(by["ball"][1]->Bounds().width(), disc.Bounds().width());

  // A cube behind the camera is not drawn.
  mesh("behind", PrimitiveType::Cube, {0, 3, -20});
  // The other meshes still draw, so the test looks for the name and not for an empty list. The
  // cube stands at z = -20, ten units behind the camera.
  for (auto& c : BuildRenderList(world).commands) EXPECT_NE(c.source, "behind");
}

}  // namespace
