#pragma once
// The human player model's parameters, in one place. The defaults describe a casual player of
// middling skill; `Scaled` moves all of them together with a skill from 0 (slow and sloppy)
// through 0.5 (these defaults) to 1 (quick and precise).
namespace mh::human {

struct HumanParams {
  double reactionSeconds = 0.25;       // from an event drawn to the finger's move
  double reactionSigmaSeconds = 0.05;  // Gaussian spread of the reaction
  double maxTapsPerSecond = 6;         // a finger cannot tap faster
  double aimSigmaPixels = 12;          // canvas pixels (1080 x 1920) of Gaussian miss
  double releaseSigmaSeconds = 0.06;   // spread of when a hold ends against when it was meant to
  // A card's face seen once is forgotten with this chance for each other card seen since
  // (a chance that grows with the number of cards seen in between).
  double forgetPerCardSeen = 0.05;
  // Reading a new screen (a level's first frame, a new board) before the first move.
  double readSeconds = 0.8;

  static HumanParams Scaled(double skill);
};

}  // namespace mh::human
