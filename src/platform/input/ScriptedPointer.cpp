/*
 * Turns timed events, parsed from JSON lines or queued directly, into one FrameInput per step.
 * Parse and Add fill a time-ordered queue; Next drains what is due into pointer and key state that
 * persists between calls, and stops early where a press or release needs a step of its own. Button
 * presses and advert closes do not travel in the FrameInput: Next only collects them, so it must
 * run before TakePresses or PressDueButtons can hand them out.
 */
#include "platform/input/ScriptedPointer.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/ui/UiSystem.h"

namespace mh {

void ScriptedPointer::Add(PointerEvent e) {
  // Keep events in time order; an event at -1 means "as soon as possible".
  auto it = std::upper_bound(events_.begin(), events_.end(), e,
                             [](const PointerEvent& a, const PointerEvent& b) { return a.at < b.at; });
  // Events with equal times keep the order they were added: a Hold then a Release, both at -1,
  // arrive in that order, ahead of events at 0 or later.
  events_.insert(it, std::move(e));
}

// Events from lines before a bad one stay queued when this returns false.
bool ScriptedPointer::Parse(const std::string& text, std::string* error) {
  std::istringstream in(text);
  std::string line;
  int lineNo = 0;
  auto fail = [&](const std::string& why) {
    if (error) *error = "script line " + std::to_string(lineNo) + ": " + why;
    return false;
  };
  while (std::getline(in, line)) {
    ++lineNo;
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    // With exceptions turned off, malformed text comes back as a discarded value, tested next.
    auto j = nlohmann::json::parse(line, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return fail("not a JSON object");
    if (j.contains("session")) continue;
    if (!j.contains("at") || !j["at"].is_number()) return fail("missing number \"at\"");
    PointerEvent e;
    e.at = j["at"].get<double>();
    auto point = [&](const char* key) -> bool {
      auto& v = j[key];
      if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return false;
      e.position = {v[0].get<float>(), v[1].get<float>()};
      return true;
    };
    // Tested before "down", because a key line may carry a boolean "down" that the pointer branch
    // would reject as a point.
    if (j.contains("key")) {
      const auto key = j["key"].is_string() ? KeyFromName(j["key"].get<std::string>()) : std::nullopt;
      if (!key)
        return fail("\"key\" wants a key name (Space, Enter, Left, Right, Up, Down, Backspace, Digit0..Digit9, S)");
      e.key = *key;
      e.kind = PointerEvent::Kind::KeyTap;
      if (j.contains("down")) {
        if (!j["down"].is_boolean()) return fail("a key's \"down\" wants true or false");
        e.kind = j["down"].get<bool>() ? PointerEvent::Kind::KeyDown : PointerEvent::Kind::KeyUp;
      }
    } else if (j.contains("tap")) {
      if (!point("tap")) return fail("\"tap\" wants [x, y]");
      e.kind = PointerEvent::Kind::Tap;
    } else if (j.contains("down")) {
      if (!point("down")) return fail("\"down\" wants [x, y]");
      e.kind = PointerEvent::Kind::Down;
    } else if (j.contains("up")) {
      if (!point("up")) return fail("\"up\" wants [x, y]");
      e.kind = PointerEvent::Kind::Up;
    } else if (j.contains("move")) {
      if (!point("move")) return fail("\"move\" wants [x, y]");
      e.kind = PointerEvent::Kind::Move;
    } else if (j.contains("focus")) {
      if (!j["focus"].is_boolean()) return fail("\"focus\" wants true or false");
      e.kind = PointerEvent::Kind::Focus;
      e.focus = j["focus"].get<bool>();
    } else if (j.contains("back")) {
      e.kind = PointerEvent::Kind::Back;
    } else if (j.contains("closeAdvert")) {
      e.kind = PointerEvent::Kind::CloseAdvert;
    } else if (j.contains("end")) {
      e.kind = PointerEvent::Kind::End;
    } else if (j.contains("press")) {
      if (!j["press"].is_string()) return fail("\"press\" wants an object name");
      e.kind = PointerEvent::Kind::Press;
      e.target = j["press"].get<std::string>();
    } else {
      return fail("no tap, down, up, move, key, focus, back, press, closeAdvert or end");
    }
    // Next does nothing for an End event, so its time counts only here.
    endTime_ = std::max(endTime_, e.at);
    Add(std::move(e));
  }
  return true;
}

FrameInput ScriptedPointer::Next(double now) {
  FrameInput in;
  // A key tapped at the last step comes up at this one.
  KeyMask fresh = std::exchange(keyTaps_, 0);
  // Keys released here stay marked in fresh, so they cannot go down again in this same step. Two
  // taps of Space due together give down, up, down, up over four steps.
  keys_ &= ~fresh;
  // The step that releases a tap takes no events, even overdue ones; otherwise a second tap would
  // hide the release of the first.
  if (tapRelease_) {
    pressed_ = false;
    tapRelease_ = false;
  } else {
    while (!events_.empty() && events_.front().at <= now) {
      const PointerEvent e = std::move(events_.front());
      events_.pop_front();
      bool stop = false;
      switch (e.kind) {
        case PointerEvent::Kind::Tap:
          position_ = e.position;
          pressed_ = true;
          tapRelease_ = true;
          stop = true;  // one tap a frame: down now, up next frame
          break;
        case PointerEvent::Kind::Down:
          position_ = e.position;
          pressed_ = true;
          // Ends the step, so a Down and an Up due together still show one step pressed before the
          // release.
          stop = true;
          break;
        case PointerEvent::Kind::Up:
          position_ = e.position;
          pressed_ = false;
          stop = true;
          break;
        case PointerEvent::Kind::Move:
          position_ = e.position;
          // Does not end the step: of several moves due together, only the last position is seen.
          break;
        case PointerEvent::Kind::Focus:
          in.focus = e.focus;
          break;
        case PointerEvent::Kind::Back:
          in.backPressed = true;
          break;
        case PointerEvent::Kind::Press:
          presses_.push_back(e.target);
          break;
        case PointerEvent::Kind::CloseAdvert:
          ++advertCloses_;
          break;
        case PointerEvent::Kind::End:
          break;
        case PointerEvent::Kind::KeyTap:
        case PointerEvent::Kind::KeyDown:
        case PointerEvent::Kind::KeyUp: {
          // A key changes once a step: a second change of it waits for the next step.
          const KeyMask bit = KeyBit(e.key);
          if (fresh & bit) {
            // Goes back to the front, so it and everything queued behind it keep their order.
            events_.push_front(e);
            stop = true;
            break;
          }
          fresh |= bit;
          if (e.kind == PointerEvent::Kind::KeyUp) {
            keys_ &= ~bit;
          } else if (!(keys_ & bit)) {  // a tap of a key held already changes nothing
            keys_ |= bit;
            if (e.kind == PointerEvent::Kind::KeyTap) keyTaps_ |= bit;
          }
          break;
        }
      }
      if (stop) break;
    }
  }
  in.pointerPressed = pressed_;
  in.pointerPosition = position_;
  in.keys = keys_;
  return in;
}

std::vector<std::string> ScriptedPointer::PressDueButtons(World& world, double now) {
  std::vector<std::string> names = TakePresses(now);
  for (auto& name : names)
    if (!PressButtonNamed(world, name)) Log::Warning("Script: no active button named " + name);
  return names;
}

// The time is unused, since Next has already decided which presses are due.
std::vector<std::string> ScriptedPointer::TakePresses(double) {
  auto out = std::move(presses_);
  // A moved-from vector has an unspecified state, so it is emptied explicitly.
  presses_.clear();
  return out;
}

}  // namespace mh
