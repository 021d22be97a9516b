/*
 * Builds the ball run's levels from two tables: Courses() gives the lengths and obstacles,
 * Themes() the balls and their colours. LevelTemplates makes one prefab per course, whose builder
 * lays the ground, obstacles, finish and lid, then the ball and camera, and last the controls for
 * touch or voice. The order matters: the camera needs the ball to follow, and the voice controls
 * need the finish wall. Heights count from y = 0, the top of the ground, and the ball starts at z
 * = 0.
 */
#include "games/voice/ball_run/BallRunLevels.h"

#include "games/common/LevelParts.h"
#include "games/voice/ball_run/BallController.h"
#include "games/voice/ball_run/BallControllerPhysics.h"
#include "games/voice/ball_run/BallGameController.h"
#include "games/voice/ball_run/BallJumper.h"
#include "games/voice/ball_run/BallSelectionManager.h"
#include "games/voice/ball_run/CameraFollow.h"
#include "games/voice/ball_run/MaterialSlots.h"
#include "games/voice/ball_run/WinGate.h"
#include "platform/core/World.h"
#include "platform/physics3d/BoxCollider.h"
#include "platform/physics3d/Rigidbody.h"
#include "platform/physics3d/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Widgets.h"

namespace mh::ball_run {

namespace {

using level_parts::Child;

// An index into Themes(), here Football. Its sky is also the first background of the touch
// courses, before a ball is picked.
constexpr int kVoiceTheme = 1;
const Color kWallColor = Color::Hex(0xFF7675);
// A beam hangs from above as a wall stands below: solid and in the walls' own family, a
// darker red, so that it reads as something to keep clear of, not as a window.
const Color kBeamColor = Color::Hex(0xC0392B);
const Color kPostColor = Color::Hex(0x2D3436, 0.85f);
const Color kWinColor = Color::Hex(0xFDCB6E);

// A solid box: the picture and, unless only for show, its collider.
MeshRenderer& Block(GameObject& parent, const std::string& name, Vec3 centre, Vec3 size, Color color,
                    bool solid = true) {
  GameObject& g = Child(parent, name, centre);
  // The size goes into the scale and the collider keeps its own default size, which is why the bot
  // multiplies the two when it measures a wall.
  g.transform.SetLocalScale(size);
  auto* mesh = g.AddComponent<MeshRenderer>();
  mesh->color = color;
  if (solid) g.AddComponent<BoxCollider>();
  return *mesh;
}

// A height of 0 means that part is absent, so one obstacle can be a wall, a beam or both at the
// same z. Both parts get the tag "Wall", by which the bot finds them. A lowTop of 1.2 gives a wall
// centred at 0.6 that spans 0 to 1.2.
void AddObstacle(GameObject& track, const Obstacle& o, int index) {
  std::string n = std::to_string(index);
  if (o.lowTop > 0) {
    Block(track, "Wall" + n, {0, o.lowTop / 2, o.z}, {kTrackWidth, o.lowTop, kWallThickness}, kWallColor)
        .gameObject()
        .tag = "Wall";
  }
  if (o.beamBottom > 0) {
    // The beam fills everything from its bottom edge up to the ceiling, where the lid begins, so
    // there is no gap to slip through above it.
    float h = kCeiling - o.beamBottom;
    Block(track, "Beam" + n, {0, o.beamBottom + h / 2, o.z}, {kTrackWidth, h, kWallThickness}, kBeamColor)
        .gameObject()
        .tag = "Wall";
  }
}

MaterialSlots& AddGround(GameObject& root, float length) {
  // The ground runs 10 past both ends. A course of 40 goes from -10 to 50, so mid is 20 and len is
  // 60. Tiles and posts are children of the ground, hence the "- mid" that turns a course z into a
  // local one.
  float from = -10, to = length + 10, mid = (from + to) / 2, len = to - from;
  GameObject& ground = Child(root, "Ground", {0, -0.5f, mid});
  ground.tag = "Ground";
  // One collider under the whole course, its top at y = 0. The tiles are only for show, so the
  // ball meets no seams between them.
  ground.AddComponent<BoxCollider>()->size = {kTrackWidth, 1, len};
  auto* slots = ground.AddComponent<MaterialSlots>();
  // Slot 1 holds the tiles and slot 0 the posts. The voice course recolours slot 1 by this number,
  // so the two must not be swapped.
  slots->slots.resize(2);
  // In tiles: a face with a corner behind the camera is not drawn, so one long slab would
  // vanish as soon as the camera stood over it.
  constexpr float kTile = 4;
  // When the length is no multiple of kTile, the last tile sticks out past the end: 130 units take
  // 33 tiles, which cover 132.
  for (float z = from; z < to; z += kTile)
    slots->slots[1].emplace_back(
        &Block(ground, "Tile", {0, 0.25f, z + kTile / 2 - mid}, {kTrackWidth, 0.5f, kTile}, Color::White(), false));
  // Posts along both edges show the speed.
  for (float z = 0; z < length; z += 5)
    for (float x : {-kTrackWidth / 2 - 0.3f, kTrackWidth / 2 + 0.3f})
      slots->slots[0].emplace_back(&Block(ground, "Post", {x, 0.9f, z - mid}, {0.25f, 0.8f, 0.25f}, kPostColor, false));
  return *slots;
}

// A lid over the whole course at the beams' top: no press, however often, lifts the ball
// over the "Win" wall and off the course.
void AddLid(GameObject& root, float length) {
  float from = -10, to = length + 10;
  // The centre lies half the lid's thickness above kCeiling, so its underside is exactly at the
  // ceiling. It has a collider and no mesh, and so is never drawn.
  GameObject& lid = Child(root, "Lid", {0, kCeiling + 0.5f, (from + to) / 2});
  lid.AddComponent<BoxCollider>()->size = {kTrackWidth + 2, 1, to - from};
}

void AddFinish(GameObject& root, float length, GameObject*& win) {
  // Solid like a wall but not given the "Wall" tag, so the bot does not plan a passage over it.
  Block(root, "Win", {0, kWinHeight / 2, length}, {kTrackWidth, kWinHeight, kWallThickness}, kWinColor);
  win = root.transform.Find("Win") ? &root.transform.Find("Win")->gameObject() : nullptr;
  auto* flag = Child(root, "Flag", {0, 5.2f, length - 0.4f}).AddComponent<SpriteRenderer>();
  flag->sprite = Sprite("emoji:🏁");
  flag->size = {2.2f, 2.2f};
  flag->sortingOrder = 1;
}

// Builds the ball with one look per theme, all hidden; whoever sets up the controls has to show
// one. The looks are named after their themes because both course builders find them by that name.
// The centre starts one radius up, so the ball rests on the ground.
GameObject& AddBall(GameObject& root, bool voice) {
  GameObject& ball = Child(root, "Ball", {0, kBallRadius, 0});
  auto* body = ball.AddComponent<Rigidbody>();
  // The ball can't leave its lane or spin, which also keeps its face upright. The y axis is left
  // free here, as Hover freezes and frees it during play.
  body->SetConstraints(RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezeRotation);
  body->SetUseGravity(voice);  // the touch ball waits for its start
  ball.AddComponent<SphereCollider>()->radius = kBallRadius;
  ball.AddComponent<BallJumper>();
  for (const BallTheme& t : Themes()) {
    GameObject& look = Child(ball, t.name, {});
    auto* mesh = look.AddComponent<MeshRenderer>();
    mesh->mesh = PrimitiveType::Sphere;
    mesh->color = t.ball;
    mesh->sortingOrder = 1;
    // The ball wears the picture its chooser button shows, so the pick is the ball that rolls.
    auto* face = Child(look, "Face", {}).AddComponent<SpriteRenderer>();
    face->sprite = Sprite(t.picture);
    face->size = {kBallRadius * 1.8f, kBallRadius * 1.8f};
    face->sortingOrder = 2;
    look.SetActive(false);
  }
  return ball;
}

GameObject& AddCamera(GameObject& root, GameObject& ball, Color sky) {
  GameObject& camObj = Child(root, "RunCamera", kCameraStart);
  camObj.tag = "MainCamera";
  camObj.transform.SetLocalRotation(Quat::Euler(20, 0, 0));  // looking down the track
  auto* cam = camObj.AddComponent<Camera>();
  cam->orthographic = false;
  cam->fieldOfView = 60;
  cam->backgroundColor = sky;
  auto* follow = camObj.AddComponent<CameraFollow>();
  follow->ball = &ball;
  // The ball starts at z = 0, so the camera's own starting z is already the distance to keep
  // behind it.
  follow->offset = {0, 0, kCameraStart.z};
  return camObj;
}

// Far behind the course, kept in view by the camera it hangs from.
GameObject& AddHalloween(GameObject& camera) {
  // The pieces are placed in the camera's own space, so its downward tilt does not shift them in
  // the picture.
  GameObject& bg = Child(camera, "HalloweenBg", {0, 0, 60});
  struct Piece {
    const char* picture;
    Vec3 at;
    float size;
  };
  const Piece pieces[] = {{"emoji:🌕", {-14, 18, 0}, 12},     {"emoji:🦇", {6, 22, 0}, 6},
                          {"emoji:🦇", {14, 14, 0}, 4},    {"emoji:🎃", {-16, -2, 0}, 9},
                          {"emoji:🎃", {17, -1, 0}, 10},      {"emoji:👻", {12, 4, 0}, 7},
                          {"emoji:🕸️", {-20, 24, 0}, 8}};
  for (const Piece& p : pieces) {
    auto* sr = Child(bg, "Spooky", p.at).AddComponent<SpriteRenderer>();
    sr->sprite = Sprite(p.picture);
    sr->size = {p.size, p.size};
    sr->sortingOrder = -100;
  }
  return bg;
}

// The centre is relative to the parent: canvas units for a child of the chooser, and {0, 0} for
// the middle of a button.
GameObject& UiChild(GameObject& parent, const std::string& name, Vec2 centre, Vec2 size) {
  GameObject& g = Child(parent, name, {centre.x, centre.y, 0});
  g.AddComponent<RectTransform>()->size = size;
  return g;
}

BallSelectionManager& AddChooser(GameObject& root) {
  GameObject& chooser = Child(root, "BallChooser", {});
  chooser.AddComponent<Canvas>()->sortingOrder = 2;
  auto* manager = chooser.AddComponent<BallSelectionManager>();
  auto* dim = UiChild(chooser, "Dim", {540, 960}, {1080, 1920}).AddComponent<Image>();
  dim->color = Color::Hex(0x000000, 0.6f);
  dim->raycastTarget = false;  // a dim, not a button: taps go where they went before
  auto* card = UiChild(chooser, "Card", {540, 900}, {900, 560}).AddComponent<Image>();
  card->color = Color::White();  // opaque: the track behind must not show through
  card->cornerRadius = 48;
  auto* title = UiChild(chooser, "Title", {540, 1090}, {800, 90}).AddComponent<Text>();
  title->text = "Choose your ball";
  title->fontSize = 60;
  title->bold = true;
  title->color = Color::Hex(0x2D3436);
  auto* hint = UiChild(chooser, "Hint", {540, 700}, {840, 70}).AddComponent<Text>();
  hint->text = "Hold to hover, let go to drop";
  hint->fontSize = 36;
  hint->color = Color::Hex(0x636E72);
  const auto& themes = Themes();
  // Centres the row on x = 540. Four themes give a first button at 540 - 300 = 240, then 440, 640
  // and 840; at 170 wide they leave gaps of 30 and stay within the card. More themes would need a
  // smaller spacing.
  float spacing = 200, first = 540 - spacing * static_cast<float>(themes.size() - 1) / 2;
  // The click handlers hold this reference and check it, so a click after the manager is gone does
  // nothing.
  Ref<BallSelectionManager> ref(manager);
  for (std::size_t i = 0; i < themes.size(); ++i) {
    GameObject& button =
        UiChild(chooser, "BallChoice" + std::to_string(i), {first + spacing * static_cast<float>(i), 890}, {170, 170});
    auto* back = button.AddComponent<Image>();
    back->color = themes[i].ball;
    // Half the button's 170, which makes it a circle.
    back->cornerRadius = 85;
    // A copy for each button: the handler must keep its own number after the loop has moved on.
    int index = static_cast<int>(i);
    button.AddComponent<Button>()->onClick.AddListener([ref, index] {
      if (BallSelectionManager* m = ref.get()) m->SelectBall(index);
    });
    auto* pic = UiChild(button, "Picture", {0, 0}, {120, 120}).AddComponent<Image>();
    pic->sprite = themes[i].picture;
    pic->preserveAspect = true;
    // The picture lies over the button and would otherwise take the taps meant for it.
    pic->raycastTarget = false;
  }
  return *manager;
}

// Adds the touch controls and links the chooser to all that a pick can change: the look, ground,
// sky and Halloween background.
void BuildTouchCourse(GameObject& root, GameObject& ball, GameObject& camera, MaterialSlots& ground, float length) {
  auto* controller = ball.AddComponent<BallController>();
  controller->courseLength = length;
  BallSelectionManager& chooser = AddChooser(root);
  // The three lists grow together in theme order, so entry i of each belongs to the theme on
  // button i. Skipping a theme in one of them would pair a ball with another's colours.
  for (const BallTheme& t : Themes()) {
    chooser.balls.emplace_back(&ball.transform.Find(t.name)->gameObject());
    chooser.groundMaterials.push_back(t.ground);
    chooser.skyboxMaterials.push_back(t.sky);
  }
  chooser.groundRenderer = &ground;
  GameObject& halloween = AddHalloween(camera);
  halloween.SetActive(false);
  chooser.hallowenBg = &halloween;
  chooser.ballController = controller;
}

// There is no chooser here, so the look and the ground colour of the fixed theme are applied at
// once. The counter on the root holds the hidden trophy, and the gate on the finish wall is given
// that counter.
void BuildVoiceCourse(GameObject& root, GameObject& ball, MaterialSlots& ground, GameObject* win) {
  auto* controller = ball.AddComponent<BallControllerPhysics>();
  controller->useVoiceControl = true;
  controller->minY = kVoiceMinY;
  controller->maxY = kVoiceMaxY;
  controller->voiceThreshold = kVoiceThreshold;
  const BallTheme& theme = Themes()[kVoiceTheme];
  ball.transform.Find(theme.name)->gameObject().SetActive(true);
  ground.SetMaterial(1, theme.ground);
  auto* counter = root.AddComponent<BallGameController>();
  // One unit before the finish wall, on the camera's side, so that the wall does not cover it.
  GameObject& trophy = Child(root, "WinTrophy", {0, 3, win ? win->transform.localPosition().z - 1 : 0});
  auto* sr = trophy.AddComponent<SpriteRenderer>();
  sr->sprite = Sprite("emoji:🏆");
  sr->size = {2, 2};
  sr->sortingOrder = 2;
  trophy.SetActive(false);
  counter->winObj = &trophy;
  if (win) win->AddComponent<WinGate>()->counter = counter;
}

// The builder captures the index alone and looks the course up when it runs. Names count from 1:
// index 0 becomes "BallRun1".
Prefab CoursePrefab(std::size_t index) {
  return Prefab("BallRun" + std::to_string(index + 1), [index](GameObject& root) {
    const Course& course = Courses()[index];
    MaterialSlots& ground = AddGround(root, course.length);
    GameObject& track = Child(root, "Track", {});
    for (std::size_t i = 0; i < course.obstacles.size(); ++i)
      AddObstacle(track, course.obstacles[i], static_cast<int>(i));
    // AddFinish fills this in, so it has to run before the voice controls are built.
    GameObject* win = nullptr;
    AddFinish(root, course.length, win);
    AddLid(root, course.length);
    GameObject& ball = AddBall(root, course.voice);
    GameObject& camera = AddCamera(root, ball, Themes()[kVoiceTheme].sky);
    if (course.voice)
      BuildVoiceCourse(root, ball, ground, win);
    else
      BuildTouchCourse(root, ball, camera, ground, course.length);
  });
}

}  // namespace

// The position in this list is the ball's number for the chooser's buttons, the bot's pick and
// kVoiceTheme, so reordering it changes all three. Names must differ, as the looks are found by
// name. The list is built once, and the reference stays valid.
const std::vector<BallTheme>& Themes() {
  static const std::vector<BallTheme> themes = {
      {"Pumpkin", "emoji:🎃", Color::Hex(0xE67E22), Color::Hex(0x4B3B63), Color::Hex(0x1E1E3F)},
      {"Football", "emoji:⚽", Color::Hex(0xFFFFFF), Color::Hex(0x55C96A), Color::Hex(0x8FD3FE)},
      {"BeachBall", "emoji:🏐", Color::Hex(0xFF5E57), Color::Hex(0xF6D58E), Color::Hex(0xFFB88C)},
      {"Snowball", "emoji:❄️", Color::Hex(0x74D7F7), Color::Hex(0xEAF6FF), Color::Hex(0xB5C8E8)},
  };
  return themes;
}

// Each obstacle is its z, the wall's top and the beam's bottom, with 0 for a missing part. {12,
// 1.4, 4.2} leaves the centre 1.9 to 3.7, and a first hover at about 2.1 fits. Their order here is
// the order of the levels.
const std::vector<Course>& Courses() {
  // Windows for the ball's centre: above a wall's top + 0.5, below a beam's bottom - 0.5.
  // A held press from the ground hovers at about 2.1; pressing again from a hover climbs
  // about 1.8 more, so a wall with a beam over it stays under that first hover, with room.
  static const std::vector<Course> courses = {
      {40, {{12, 1.2f, 0}, {26, 1.2f, 0}}},
      {55, {{12, 1.3f, 0}, {24, 0, 1.8f}, {38, 1.5f, 0}}},
      {70, {{12, 1.4f, 4.2f}, {24, 0, 1.7f}, {36, 1.6f, 0}, {50, 2.8f, 5.6f}}},
      {85, {{10, 1.5f, 3.8f}, {20, 0, 1.7f}, {30, 2.6f, 5.0f}, {41, 1.6f, 0}, {52, 0, 1.7f}, {64, 1.5f, 3.7f}}},
      {100,
       {{10, 1.5f, 3.7f},
        {19, 0, 1.65f},
        {28, 2.8f, 4.9f},
        {37, 1.5f, 3.6f},
        {47, 0, 1.65f},
        {56, 3.0f, 5.1f},
        {66, 1.5f, 3.6f},
        {76, 0, 1.7f},
        {86, 1.7f, 0}}},
      // The voice course: shout over the walls, hush under the beams.
      {110, {{14, 2.6f, 0}, {30, 0, 2.0f}, {46, 2.6f, 0}, {62, 0, 2.0f}, {78, 2.6f, 0}, {94, 0, 2.0f}}, true},
  };
  return courses;
}

// The hub entry takes both its levels and its level count from here, so a course added to
// Courses() is picked up without further changes.
std::vector<Prefab> LevelTemplates() {
  std::vector<Prefab> out;
  for (std::size_t i = 0; i < Courses().size(); ++i) out.push_back(CoursePrefab(i));
  return out;
}

// Six pictures, as many as there are courses.
std::vector<std::string> WinPictures() {
  return {"emoji:⚽", "emoji:🏅", "emoji:🥇", "emoji:🏆", "emoji:👑", "emoji:🎤"};
}

}  // namespace mh::ball_run
