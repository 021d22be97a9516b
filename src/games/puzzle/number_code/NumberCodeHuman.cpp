#include "games/puzzle/number_code/NumberCodeHuman.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace mh {

namespace {

constexpr double kReadSeconds = 0.4;  // a code is read once it has held still this long
constexpr double kKeyGapSeconds = 0.4;
constexpr int kSpan = 3;  // digits held at once without effort

// The code on the bus plate or the jail's sign, left to right ("" while none is drawn).
std::string CodeShown(const human::Perception& seen) {
  std::vector<const human::Seen*> digits = seen.Named("BusDigit");
  for (const human::Seen* s : seen.Named("SignDigit")) digits.push_back(s);
  std::sort(digits.begin(), digits.end(),
            [](const human::Seen* a, const human::Seen* b) { return a->bounds.xMin < b->bounds.xMin; });
  std::string code;
  for (const human::Seen* d : digits)
    if (d->text.size() == 1 && d->text[0] >= '0' && d->text[0] <= '9') code += d->text;
  return code;
}

class CodeTyper : public human::HumanStrategy {
 public:
  void Look(const human::Perception& seen, human::HumanPlayer& player) override {
    const double now = player.now();
    const std::string shown = CodeShown(seen);
    if (shown != lastShown_) {
      lastShown_ = shown;
      shownSince_ = now;
    } else if (!shown.empty() && now - shownSince_ >= kReadSeconds && shown != read_) {
      read_ = shown;
      typed_ = false;
    }
    // The keys take nothing while the code shows: it is typed once it has gone.
    if (read_.empty() || typed_ || !shown.empty() || !player.idle()) return;
    // The keys, by the digit each shows.
    std::map<char, Vec2> keys;
    for (const human::Seen* s : seen.Named("Digit"))
      if (s->text.size() == 1) keys[s->text[0]] = s->center();
    if (keys.size() < 10 || seen.Named("Slot").size() < read_.size()) return;
    // Typed from memory, read left to right: the last kSpan digits read are held; an earlier one
    // is lost with the model's chance for each digit read after it beyond those.
    const int n = static_cast<int>(read_.size());
    double at = now + player.Reaction();
    for (int i = 0; i < n; ++i) {
      char key = read_[static_cast<std::size_t>(i)];
      const double slip = player.params().forgetPerCardSeen * std::max(0, n - 1 - i - (kSpan - 1));
      if (player.Uniform() < slip) key = static_cast<char>('0' + static_cast<int>(player.Uniform() * 10) % 10);
      player.TapAt(keys[key], at);
      at += kKeyGapSeconds + player.Gaussian(player.params().reactionSigmaSeconds);
    }
    typed_ = true;
  }

 private:
  std::string lastShown_, read_;
  double shownSince_ = 0;
  bool typed_ = false;
};

}  // namespace

std::unique_ptr<human::HumanStrategy> NumberCodeHuman() { return std::make_unique<CodeTyper>(); }

}  // namespace mh
