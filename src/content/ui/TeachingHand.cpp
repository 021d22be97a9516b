/*
 * Animates a pointing hand and its ring over the pieces of a newly opened level until the first
 * press. LateUpdate notices a change of level object, and Arm then decides once whether a lesson
 * applies. While it does, Locate finds the pieces' canvas points afresh each frame and Pose turns
 * the clock into a position and a press amount. Arm has to succeed before Locate runs, because
 * Locate reads lesson_ unchecked.
 */
#include "content/ui/TeachingHand.h"

#include <algorithm>
#include <cmath>

#include "hub/GameInitializer.h"
#include "hub/GameManager.h"
#include "hub/PlayerPrefController.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/ui/RectTransform.h"

namespace mh::content {

namespace {
// The fingertip of the pointing hand picture sits this far from its centre.
constexpr Vec2 kFingertip{-8, 62};

// Replaying level 1 with a saved level of 4 shows no hand; a game without levels qualifies while
// its saved best is 0.
bool Eligible(const GameInitializer& game) {
  const char* key = GameTypeName(game.gameType);
  if (game.haveMultipleLevels) return game.levelNum == 1 && PlayerPrefController::GetGameLevel(key, 1) <= 1;
  return PlayerPrefController::GetGameHighScore(key, 0) == 0;
}

// Where an object is on the canvas; a drawn line (a target mark) at the middle of its points.
bool CanvasPoint(GameObject& obj, Vec2* out) {
  if (auto* rt = obj.GetComponent<RectTransform>()) {
    *out = rt->WorldRect().center();
    return true;
  }
  Camera* cam = Camera::main();
  if (!cam) return false;
  Vec3 at = obj.transform.position();
  if (auto* line = obj.GetComponent<LineRenderer>()) {
    const auto& points = line->positions();
    if (points.empty()) return false;  // not laid out yet
    // Five points give index 2, the true middle; two points give the second.
    at = points[points.size() / 2];
    if (!line->useWorldSpace) at = obj.transform.TransformPoint(at);
  }
  Vec3 s = cam->WorldToScreenPoint(at);
  *out = {s.x, s.y};
  return true;
}

float Ease(float u) { return 0.5f - 0.5f * std::cos(std::clamp(u, 0.0f, 1.0f) * kPi); }
}  // namespace

// Offsets pair with objects by index. Naming Basket twice makes the hand travel from 260 left of
// it to 260 right. The list is static, so the pointer kept in lesson_ stays valid.
const std::vector<Lesson>& Lessons() {
  static const std::vector<Lesson> lessons = {
      {GameType::SwapCup, Gesture::Sweep, {"Cup1", "Cup3"}, {{0, -60}, {0, -60}}},
      {GameType::KniefHit, Gesture::Tap, {"Trunk"}, {{0, 0}}},
      {GameType::PictureMatch, Gesture::Tap, {"Card"}, {{0, 0}}},
      {GameType::FindColor, Gesture::Sweep, {"Tile0", "Tile3"}, {{0, 0}, {0, 0}}},
      {GameType::DumbbellPres, Gesture::FastTap, {"Dumbbell"}, {{0, 0}}},
      {GameType::MatchChallenge, Gesture::Tap, {"Crate1"}, {{0, 0}}},
      {GameType::CutsInPieces, Gesture::Tap, {"Knife"}, {{0, 40}}},
      {GameType::Decrypt, Gesture::Sweep, {"Key1", "Key3"}, {{0, 0}, {0, 0}}},
      {GameType::NailHammer, Gesture::Tap, {"Nail"}, {{0, -20}}},
      {GameType::Catching, Gesture::Drag, {"Basket", "Basket"}, {{-260, 40}, {260, 40}}},
      {GameType::LengthChallenge, Gesture::Hold, {"TargetZone"}, {{0, 0}}},
      {GameType::BalloonPuzzle, Gesture::Tap, {"Dart0"}, {{0, 0}}},
      {GameType::FillBalls, Gesture::Tap, {"Dispenser1"}, {{0, 0}}},
      {GameType::OneLine, Gesture::Drag, {"Object0", "Object1"}, {{0, 0}, {0, 0}}},
  };
  return lessons;
}

bool TeachingHand::Arm() {
  lesson_ = nullptr;
  GameManager* gm = GameManager::Instance();
  GameInitializer* game = gm ? gm->currentGame.get() : nullptr;
  if (!game || !Eligible(*game)) return false;
  for (const Lesson& l : Lessons())
    if (l.game == game->gameType) lesson_ = &l;
  clock_ = 0;
  return lesson_ != nullptr;
}

// The pieces move (a basket, shuffled cups) and some are dealt after the level's first frame:
// they are found again every frame.
bool TeachingHand::Locate() {
  at_.clear();
  for (std::size_t i = 0; i < lesson_->points.size(); ++i) {
    Vec2 p = lesson_->points[i];
    if (i < lesson_->objects.size()) {
      GameObject* obj = world().Find(lesson_->objects[i]);
      Vec2 base;
      // One missing piece hides the hand for this frame only: showing_ stays set, so the search
      // goes on.
      if (!obj || !CanvasPoint(*obj, &base)) return false;
      p = base + p;
    }
    at_.push_back(p);
  }
  return !at_.empty();
}

void TeachingHand::LateUpdate() {
  GameManager* gm = GameManager::Instance();
  GameInitializer* game = gm ? gm->currentGame.get() : nullptr;
  GameObject* level = game && game->levelOpen() ? game->prevLevel.get() : nullptr;
  // Also true when a level closes, which clears both flags so that the next one is judged afresh.
  if (level != level_.get()) {
    level_ = level;
    showing_ = armed_ = false;
  }
  if (level && !armed_) {
    // Set even if Arm refuses, so the check runs once per level and a hand dismissed by a press
    // does not return.
    armed_ = true;
    showing_ = Arm();
  }
  if (!level) armed_ = false;
  if (showing_ && Input::GetMouseButtonDown(0)) showing_ = false;  // the player has made a move
  const bool visible = showing_ && Locate();
  if (auto* h = hand.get()) h->gameObject().SetActive(visible);
  if (auto* r = ring.get()) r->gameObject().SetActive(visible);
  if (!visible) return;
  // Advances only while the hand is visible, so a late-dealt piece still gets the gesture from its
  // beginning.
  clock_ += world().deltaTime();
  Pose(clock_);
}

void TeachingHand::Pose(float t) {
  Image* h = hand.get();
  Image* r = ring.get();
  if (!h || !r || !lesson_) return;
  Vec2 tip = at_.front();
  float press = 0;  // 0 lifted, 1 pressed
  switch (lesson_->gesture) {
    case Gesture::Tap: {
      // Down by 0.3 s, up by 0.6 s, then a rest until 1.2 s.
      const float u = std::fmod(t, 1.2f);
      press = u < 0.3f ? Ease(u / 0.3f) : u < 0.6f ? 1 - Ease((u - 0.3f) / 0.3f) : 0;
      break;
    }
    case Gesture::FastTap: {
      const float u = std::fmod(t, 0.3f);
      press = u < 0.15f ? Ease(u / 0.15f) : 1 - Ease((u - 0.15f) / 0.15f);
      break;
    }
    case Gesture::Hold: {
      // Down by 0.3 s, held until 1.6 s, up by 1.9 s, then a rest until 2.4 s.
      const float u = std::fmod(t, 2.4f);
      press = u < 0.3f ? Ease(u / 0.3f) : u < 1.6f ? 1 : u < 1.9f ? 1 - Ease((u - 1.6f) / 0.3f) : 0;
      break;
    }
    case Gesture::Drag:
    case Gesture::Sweep: {
      // With a single point the start is also the end, and the hand stays in place.
      const Vec2 to = at_.size() > 1 ? at_[1] : at_.front();
      const float u = std::fmod(t, 2.2f);
      // Waits 0.3 s, is halfway at 0.9 s and arrives at 1.5 s. A drag lets go at 1.6 s, after
      // arriving, and the cycle restarts at 2.2 s.
      const float along = u < 0.3f ? 0 : u < 1.5f ? Ease((u - 0.3f) / 1.2f) : 1;
      tip = tip + (to - tip) * along;
      // A drag keeps the finger down all the way; a sweep hovers over the choices, touching none.
      if (lesson_->gesture == Gesture::Drag) press = u < 0.3f ? Ease(u / 0.3f) : u < 1.6f ? 1 : 0;
      break;
    }
  }
  const float lift = 40 * (1 - press);
  // Places the picture's centre so that its fingertip meets the point: for a tip at (100, 200) the
  // centre is (108, 138) pressed and (108, 98) lifted.
  h->transform().SetLocalPosition({tip.x - kFingertip.x, tip.y - kFingertip.y - lift, 0});
  const float k = 1 - 0.1f * press;
  h->transform().SetLocalScale({k, k, 1});
  r->transform().SetLocalPosition({tip.x, tip.y, 0});
  const float ringSize = 0.6f + 0.6f * press;
  r->transform().SetLocalScale({ringSize, ringSize, 1});
  // Fully transparent when lifted, so the ring appears only with a press.
  r->color = Color{1, 1, 1, 0.75f * press};
}

}  // namespace mh::content
