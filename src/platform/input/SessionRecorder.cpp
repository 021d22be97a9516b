/*
 * Turns the input of successive logic steps into JSON lines by comparing each step with the last
 * one kept. Step writes pointer and key changes against the stored state, then stores the new
 * input for the next comparison. The entries of Step, Press, AdvertClosed and End go through Line,
 * which stamps and flushes them. Open has to succeed first, because Line drops its entry while no
 * file is open.
 */
#include "platform/input/SessionRecorder.h"

#include <bit>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/LogicClock.h"

namespace mh {

SessionRecorder::~SessionRecorder() {
  if (file_) std::fclose(file_);
}

bool SessionRecorder::Open(const std::string& path, const std::string& header, std::string* error) {
  file_ = std::fopen(path.c_str(), "w");
  if (!file_) {
    *error = "cannot write the session to " + path;
    return false;
  }
  std::fputs((header + "\n").c_str(), file_);
  std::fflush(file_);
  return true;
}

void SessionRecorder::Line(double now, const std::string& body) {
  if (!file_) return;
  // Half a step before the step's end: the replay's step of the same number is the first whose
  // time reaches it, whatever the rounding of either clock.
  const double step = std::round(now / LogicClock::kStep);
  char at[32];
  // For the step that ends at 3 * kStep this writes 2.5 * kStep.
  std::snprintf(at, sizeof at, "%.5f", (step - 0.5) * LogicClock::kStep);
  std::fprintf(file_, "{\"at\":%s,%s}\n", at, body.c_str());
  std::fflush(file_);
}

void SessionRecorder::Step(double now, const FrameInput& in) {
  auto point = [](Vec2 p) { return nlohmann::json::array({p.x, p.y}).dump(); };
  if (in.focus) Line(now, std::string("\"focus\":") + (*in.focus ? "true" : "false"));
  if (in.backPressed) Line(now, "\"back\":true");
  // A press or release carries its own position, so a move in the same step gets no line of its
  // own.
  if (in.pointerPressed != pressed_) {
    Line(now, std::string(in.pointerPressed ? "\"down\":" : "\"up\":") + point(in.pointerPosition));
  } else if (in.pointerPressed && (in.pointerPosition.x != position_.x || in.pointerPosition.y != position_.y)) {
    Line(now, "\"move\":" + point(in.pointerPosition));
  }
  pressed_ = in.pointerPressed;
  position_ = in.pointerPosition;
  // The XOR leaves the bits that differ, and each pass clears the lowest one. Stored 0110 and new
  // 0011 give 0101: bit 0 is written as down, then bit 2 as up.
  for (KeyMask changed = in.keys ^ keys_; changed != 0; changed &= changed - 1) {
    const Key key = static_cast<Key>(std::countr_zero(changed));
    Line(now, "\"key\":\"" + std::string(KeyName(key)) + "\",\"down\":" + ((in.keys & KeyBit(key)) ? "true" : "false"));
  }
  keys_ = in.keys;
}

void SessionRecorder::Press(double now, const std::string& buttonName) {
  // The JSON library adds the quotes and escapes the name.
  Line(now, "\"press\":" + nlohmann::json(buttonName).dump());
}

void SessionRecorder::AdvertClosed(double now) { Line(now, "\"closeAdvert\":true"); }

void SessionRecorder::End(double now) {
  if (!file_) return;
  Line(now, "\"end\":true");
  std::fclose(file_);
  // Cleared so the destructor does not close the file a second time.
  file_ = nullptr;
}

}  // namespace mh
