#pragma once
// A pointer driven by a script of timed events, for the headless backend and tests.
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/World.h"

namespace mh {

struct PointerEvent {
  enum class Kind { Tap, Down, Up, Move, Focus, Back, Press, CloseAdvert, End, KeyTap, KeyDown, KeyUp };
  double at = 0;  // seconds since start (real time)
  Kind kind = Kind::Tap;
  Vec2 position{};
  bool focus = true;
  std::string target;    // Press: the name of a button object
  Key key = Key::Space;  // KeyTap, KeyDown, KeyUp
};

class ScriptedPointer {
 public:
  void Add(PointerEvent e);
  // Parses JSON lines: {"at":s,"tap":[x,y]}, {"at":s,"down":[x,y]}, {"at":s,"up":[x,y]},
  // {"at":s,"move":[x,y]}, {"at":s,"focus":false}, {"at":s,"back":true}, {"at":s,"press":"Name"},
  // {"at":s,"key":"Space","down":true} and "down":false (a key pressed, released; without "down"
  // a key tapped: down for one step), {"at":s,"closeAdvert":true} (the viewer presses the full-screen advert's close
  // button) and
  // {"at":s,"end":true} (where a recorded session ended). A line holding "session" is a
  // recorded session's header and is passed over. Returns false with a message on the first
  // bad line.
  bool Parse(const std::string& text, std::string* error);
  // The input for the frame that ends at real time `now`. A tap is a press for one frame.
  FrameInput Next(double now);
  // Presses due by `now` (names of buttons to click), removed when taken.
  std::vector<std::string> TakePresses(double now);
  // Clicks the buttons of the presses due by `now`; a name with no active button is a warning.
  // Returns the names taken.
  std::vector<std::string> PressDueButtons(World& world, double now);
  // Closes of the full-screen advert that came due, counted since the last call.
  int TakeAdvertCloses() { return std::exchange(advertCloses_, 0); }
  // Nothing is left to deliver and the pointer and keys are up (a "down" with no later "up"
  // holds the pointer, or the key, down to the end).
  bool finished() const { return events_.empty() && !tapRelease_ && !pressed_ && keys_ == 0 && keyTaps_ == 0; }
  // The time of the latest line parsed (a recorded session's "end"); 0 for none.
  double endTime() const { return endTime_; }
  // Events not delivered yet (delivered ones are dropped, so long runs stay small).
  std::size_t pending() const { return events_.size(); }

  // Immediate control, for bots and tests: a tap; a press held at a point (pressing
  // again while held moves the finger there); letting go.
  void Tap(Vec2 p) { Now(PointerEvent::Kind::Tap, p); }
  void Hold(Vec2 p) { Now(PointerEvent::Kind::Down, p); }
  void Release() { Now(PointerEvent::Kind::Up, position_); }
  // The same for keys: a key tapped (down for one step), held down, let go.
  void TapKey(Key k) { NowKey(PointerEvent::Kind::KeyTap, k); }
  void HoldKey(Key k) { NowKey(PointerEvent::Kind::KeyDown, k); }
  void ReleaseKey(Key k) { NowKey(PointerEvent::Kind::KeyUp, k); }

 private:
  void Now(PointerEvent::Kind kind, Vec2 p, Key key = Key::Space) {
    PointerEvent e;
    e.at = -1;
    e.kind = kind;
    e.position = p;
    e.key = key;
    Add(e);
  }
  void NowKey(PointerEvent::Kind kind, Key k) { Now(kind, position_, k); }

  std::deque<PointerEvent> events_;  // in time order, not yet delivered
  bool pressed_ = false;
  bool tapRelease_ = false;
  Vec2 position_{};
  KeyMask keys_ = 0;     // held
  KeyMask keyTaps_ = 0;  // tapped this step: released at the next
  std::vector<std::string> presses_;
  int advertCloses_ = 0;
  double endTime_ = 0;
};

}  // namespace mh
