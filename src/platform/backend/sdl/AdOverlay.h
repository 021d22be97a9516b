#pragma once
// The simulated ad networks' adverts as the desktop player sees them: a full-screen test
// advert over everything ("Test interstitial" with a close button; a rewarded one counts
// down before its close button appears and pays), banners and medium rectangles as
// labelled boxes at their anchors. The player's close click drives the simulated SDK.
// Drawing is a list of commands; nothing here needs a window.
#include <cstdint>
#include <utility>

#include "platform/render/RenderList.h"

namespace mh::sdl {

class AdOverlay {
 public:
  static constexpr double kRewardedCountdown = 5.0;
  // Canvas pixels per banner "dp": the 1080-wide canvas stands for a 360 dp phone.
  static constexpr float kCanvasPerDp = 3.0f;

  // The simulated networks wait for the player instead of finishing adverts by themselves.
  static void HandOverToPlayer();
  // Each full-screen advert closes itself after the viewer's usual time, without its reward.
  static void CloseUnwatched();

  // Real seconds since the last call; restarts the countdown when a new advert shows.
  void Advance(double dt);
  // True while a full-screen advert covers the screen (the world must not get the pointer).
  bool covering() const;
  // The pointer went down at a canvas point; true when the overlay took it.
  bool PointerDown(Vec2 canvas);
  // The back key: closes the advert when its close button shows. True when an advert covers
  // the screen (the key is the overlay's, closed or not).
  bool CloseByBackKey();
  // Whether the player closed the advert since the last call (sessions record it).
  bool TakeClosed() { return std::exchange(closed_, false); }
  void Append(RenderList& list) const;

  // The close button's rectangle on the canvas, when it can be pressed now.
  bool closeButton(Rect* r) const;
  double secondsLeft() const;

 private:
  std::uint64_t adId_ = 0;
  double shownFor_ = 0;
  bool closed_ = false;
};

}  // namespace mh::sdl
