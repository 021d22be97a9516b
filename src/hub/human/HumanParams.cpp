#include "hub/human/HumanParams.h"

#include <algorithm>
#include <cmath>

namespace mh::human {

HumanParams HumanParams::Scaled(double skill) {
  skill = std::clamp(skill, 0.0, 1.0);
  // Skill 0.5 keeps the defaults; each half of the range doubles (or halves) every delay and
  // every error, and halves (or doubles) the tap rate's limit in step.
  const double k = std::pow(2.0, (0.5 - skill) * 2);
  HumanParams p;
  p.reactionSeconds *= k;
  p.reactionSigmaSeconds *= k;
  p.maxTapsPerSecond /= k;
  p.aimSigmaPixels *= k;
  p.releaseSigmaSeconds *= k;
  p.forgetPerCardSeen *= k;
  p.readSeconds *= k;
  return p;
}

}  // namespace mh::human
