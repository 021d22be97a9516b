/*
 * Runs each turn of the shell game as a chain of timed steps, with flags deciding when a tap
 * counts. Opening shows the ball and lowers its cup, StartSwapping begins the repeated swaps and
 * sets the timer for StopShuffle, which deals the cups onto random slots. When the last one lands,
 * CupDealt opens the guess that OnCupClick judges: a right one leads through NextTurn back to
 * StartSwapping, or to the win. The ball is a child of its cup while the cups are shuffled, so
 * ballCupIndex stays correct without tracking slots.
 */
#include "games/puzzle/cup_shuffle/CupShuffleGame.h"

#include <algorithm>
#include <string>

#include "games/common/GameOutcome.h"
#include "games/puzzle/cup_shuffle/CupClickHandler.h"
#include "games/puzzle/cup_shuffle/CupLook.h"
#include "hub/GameInitializer.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "shell/PlaySound.h"

namespace mh {

namespace {

void Sfx(Ref<AudioSource> PlaySound::*source, AudioClipPtr PlaySound::*clip) {
  if (auto* sound = PlaySound::Instance()) sound->PlaySfx(sound->*source, sound->*clip, true);
}

// Moves only the world y of a transform.
TweenHandle MoveY(Transform& t, float y, float duration) {
  Transform* tp = &t;
  return tween::FloatTo(
      t.gameObject(), [tp] { return tp->position().y; }, y, duration,
      [tp](float v) {
        // The position is read afresh at each step, so x and z changed by another move meanwhile
        // are kept.
        Vec3 p = tp->position();
        p.y = v;
        tp->SetPosition(p);
      });
}

// Moves only the local x of a transform.
TweenHandle MoveLocalX(Transform& t, float x, float duration) {
  Transform* tp = &t;
  return tween::FloatTo(
      t.gameObject(), [tp] { return tp->localPosition().x; }, x, duration,
      [tp](float v) {
        Vec3 p = tp->localPosition();
        p.x = v;
        tp->SetLocalPosition(p);
      });
}

// One cup's glide onto its dealt slot.
struct Glide {
  GameObject* cup;
  float dx;
};

// The glides override the last swap's moves, from wherever the cups stand. The cup heading
// farthest right passes in front of all, the one heading farthest left behind all, so any
// two that cross are drawn apart.
void PassApart(std::vector<Glide> glides, float duration) {
  // If one cup starts left of another and ends right of it, its dx is the larger, so this order
  // separates cups that cross. Three cups get front, rest and behind, one each; a lone glide has
  // nothing to cross and stays at rest depth.
  std::sort(glides.begin(), glides.end(), [](const Glide& a, const Glide& b) { return a.dx > b.dx; });
  for (std::size_t i = 0; i < glides.size(); ++i)
    if (auto* look = glides[i].cup->GetComponent<CupLook>()) {
      int side = i == 0 ? CupLook::kInFront : i + 1 == glides.size() ? CupLook::kBehind : CupLook::kAtRest;
      look->Pass(glides.size() > 1 ? side : CupLook::kAtRest, duration);
    }
}

}  // namespace

GameObject* CupShuffleGame::Cup(int index) const {
  if (index < 0 || index >= static_cast<int>(cups.size())) return nullptr;
  return cups[static_cast<std::size_t>(index)].get();
}

void CupShuffleGame::Start() {
  StartCoroutine(Opening());
  SetupCupButtons();
}

void CupShuffleGame::SetupCupButtons() {
  for (int i = 0; i < static_cast<int>(cups.size()); ++i) {
    GameObject* cup = Cup(i);
    if (!cup || !cup->GetComponent<BoxCollider2D>()) continue;
    cup->AddComponent<CupClickHandler>()->Initialize(i, this);
  }
}

Routine CupShuffleGame::Opening() {
  ballCupIndex = Random::Range(0, static_cast<int>(cups.size()));
  GameObject* cup = Cup(ballCupIndex);
  if (!cup) co_return;
  MoveY(cup->transform, kUpY, 0);
  Sfx(&PlaySound::source1, &PlaySound::ballHideInCup);
  if (auto* b = ball.get()) MoveLocalX(b->transform, cup->transform.position().x, 0);
  co_await Wait(1);
  isShuffling = true;
  availablePositions = {0, 1, 2};
  if (GameObject* c = Cup(ballCupIndex)) {
    // The tween may finish after the game is gone, so the callback holds a Ref and checks it.
    Ref<CupShuffleGame> self(this);
    MoveY(c->transform, kDownY, 0.5f).OnComplete([self] {
      if (auto* game = self.get()) game->StartSwapping();
    });
  }
}

void CupShuffleGame::StartSwapping() {
  if (GameObject* cup = Cup(ballCupIndex))
    if (auto* b = ball.get()) b->transform.SetParent(&cup->transform, true);
  InvokeRepeating("ShuffleCups", 0, shuffleSpeed, [this] { ShuffleCups(); });
  // With the default 3 s and 0.5 s a swap, about six swaps fit in the first turn; at 0.3 s, later
  // turns get about ten.
  Invoke("StopShuffle", shuffleTime, [this] { StopShuffle(); });
}

void CupShuffleGame::ShuffleCups() {
  int n = static_cast<int>(cupPositions.size());
  if (n < 2) return;  // nothing to swap (and no modulo by zero)
  int a = Random::Range(0, n);
  // b is at least 1 and less than n, so (a + b) % n never equals a: with n = 3, a = 2 and b = 2
  // give cup 1.
  int b = Random::Range(1, n);
  GameObject* cupA = Cup(a);
  GameObject* cupB = Cup((a + b) % n);
  if (cupA && cupB) SwapCupPositions(*cupA, *cupB);
}

void CupShuffleGame::SwapCupPositions(GameObject& cupA, GameObject& cupB) {
  Vec3 posA = cupA.transform.position();
  Vec3 posB = cupB.transform.position();
  Sfx(&PlaySound::source1, &PlaySound::CupSwap);
  tween::Move(cupA.transform, posB, shuffleSpeed).SetEase(Ease::InOutSine);
  tween::Move(cupB.transform, posA, shuffleSpeed).SetEase(Ease::InOutSine);
  // The first of the pair passes in front of the other.
  if (auto* look = cupA.GetComponent<CupLook>()) look->Pass(CupLook::kInFront, shuffleSpeed);
  if (auto* look = cupB.GetComponent<CupLook>()) look->Pass(CupLook::kBehind, shuffleSpeed);
}

void CupShuffleGame::StopShuffle() {
  isShuffling = false;
  CancelInvoke("ShuffleCups");
  // A copy is used up here, because availablePositions is filled once, in Opening, and later turns
  // deal from it again.
  std::vector<int> working = availablePositions;
  cupsInFlight_ = 0;
  Ref<CupShuffleGame> self(this);
  std::vector<Glide> glides;
  for (int i = 0; i < static_cast<int>(cups.size()) && !working.empty(); ++i) {
    int k = Random::Range(0, static_cast<int>(working.size()));
    int slot = working[static_cast<std::size_t>(k)];
    working.erase(working.begin() + k);
    GameObject* cup = Cup(i);
    GameObject* place =
        slot < static_cast<int>(cupPositions.size()) ? cupPositions[static_cast<std::size_t>(slot)].get() : nullptr;
    if (!cup || !place) continue;
    Vec3 target = place->transform.position();
    Transform* t = &cup->transform;
    glides.push_back({cup, target.x - t->position().x});
    ++cupsInFlight_;
    tween::Move(*t, target, shuffleSpeed).SetEase(Ease::InOutSine).OnComplete([self, t, target] {
      t->SetPosition(target);
      if (auto* game = self.get()) game->CupDealt();
    });
  }
  PassApart(std::move(glides), shuffleSpeed);
}

void CupShuffleGame::CupDealt() {
  // Each landing counts down, so with three cups dealt the third one opens the guess.
  if (--cupsInFlight_ == 0 && !isShuffling) awaitingGuess_ = true;
}

void CupShuffleGame::OnCupClick(int cupIndex) {
  if (isShuffling) return;
  // isShuffling turns false as soon as the deal begins, so this second flag is what refuses taps
  // while the cups still glide.
  if (!awaitingGuess_) return;
  GameObject* cup = Cup(cupIndex);
  if (!cup) return;
  // Closed before the guess is judged, so a second tap cannot score the same turn twice; only
  // CupDealt opens it again.
  awaitingGuess_ = false;
  // The ball leaves its cup before the cup is raised, or it would rise with it.
  if (auto* b = ball.get()) b->transform.SetParent(&transform(), true);
  Sfx(&PlaySound::source2, &PlaySound::cupOpen);
  MoveY(cup->transform, kUpY, 0.5f);
  if (cupIndex == ballCupIndex) {
    ++counter;
    if (counter < maxCounter) {
      StartCoroutine(NextTurn());
    } else {
      // No countdown: the level is won only by finding the ball every time, a flawless run.
      game_outcome::ReportWin(3, "Found the ball every time");
      Log::Debug("You Win! Correct guess.");
    }
  } else {
    if (GameObject* ballCup = Cup(ballCupIndex))
      if (GameObject* b = ball.get()) ShowBallThrough(*ballCup, *b, kShowBallTime);
    game_outcome::ReportLoss("Wrong cup");
    Log::Debug("You Lose! The ball was under cup " + std::to_string(ballCupIndex + 1));
  }
}

Routine CupShuffleGame::NextTurn() {
  // The tapped cup takes 0.5 s to rise, which leaves the ball in view for about a second before it
  // is covered again.
  co_await Wait(1.5);
  if (GameObject* cup = Cup(ballCupIndex)) MoveY(cup->transform, kDownY, 0.5f);
  // Matches the 0.5 s lowering, so the swaps start with the cup down.
  co_await Wait(0.5);
  shuffleSpeed = fastShuffleSpeed;
  isShuffling = true;
  StartSwapping();
}

}  // namespace mh
