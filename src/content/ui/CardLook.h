#pragma once
// What a hub card shows beyond its picture and title: the subtitle ("Level 4", "Best 23"),
// a title band that reads on any accent, the greyed look and the tap answer of a card whose
// game is not built yet.
#include "hub/GameType.h"
#include "platform/core/World.h"
#include "platform/ui/Widgets.h"

namespace mh::content {

// "Level 4", "Best 23" or "Coming soon" under a card, refreshed whenever the hub shows.
class CardSubtitle : public Component {
 public:
  GameType type = GameType::RandomChallenge;
  Ref<Text> label;
  void OnEnable() override;
};

// A card whose game is not built yet: a shake and a word, not a load that leads nowhere.
class ComingSoonCard : public Component {
 public:
  Ref<GameObject> toast;
  void Start() override;
  void Tapped();
};

// Contrast ratio of two colours by their relative luminance (1 to 21).
float Contrast(Color a, Color b);
// The accent darkened until white text on it reads at 4.5:1 or better.
Color TitleBand(Color accent);
// Most of the colour taken out: the look of a card without its game.
Color Desaturated(Color c);

}  // namespace mh::content
