/*
 * Shows the simulated networks' adverts as draw commands and turns a click or the back key into a
 * close call on AdSimulation. The simulation decides what is showing; the overlay keeps only the
 * advert's id, how long it has been up and whether the player closed it. Advance feeds the time
 * from which secondsLeft works out the countdown. PointerDown, CloseByBackKey and Append all ask
 * closeButton, so the button is drawn under the same condition that lets it be pressed.
 */
#include "platform/backend/sdl/AdOverlay.h"

#include <cmath>
#include <string>

#include "platform/adsdk/AdSimulation.h"
#include "platform/input/Input.h"

namespace mh::sdl {

using adsdk::AdSimulation;
using adsdk::FullScreenFormat;

namespace {
// A 120-pixel square, 48 in from the top right corner. Canvas y grows upwards, so the top edge is
// at kScreenHeight; on the 1080-wide canvas x runs from 912 to 1032.
const Rect kCloseButton{kScreenWidth - 48 - 120, kScreenHeight - 48 - 120, kScreenWidth - 48, kScreenHeight - 48};

DrawCommand Box(Rect r, Color c, float radius = 0, std::string image = {}) {
  DrawCommand d = BoxCommand(r, c, radius, std::move(image));
  d.source = "ad overlay";
  return d;
}

// Starts from Box to get the same source tag, then becomes text, with c as the text colour.
DrawCommand Label(Rect r, std::string text, float size, bool bold, Color c) {
  DrawCommand d = Box(r, c);
  d.kind = DrawKind::Text;
  d.text = std::move(text);
  d.fontSize = size;
  d.bold = bold;
  return d;
}

std::string Title(FullScreenFormat f) {
  switch (f) {
    case FullScreenFormat::Interstitial:
      return "Test interstitial";
    case FullScreenFormat::Rewarded:
      return "Test rewarded video";
    case FullScreenFormat::AppOpen:
      return "Test app open ad";
  }
  return "Test ad";
}

// MRECs are 300 x 250 points; banners 50 to 90 points tall.
bool IsMrec(const adsdk::BannerSurface& s) { return s.height >= 200; }

// Scales points to canvas pixels and places the box by its anchors. A centred 320 x 50 banner
// becomes 960 x 150 with its left edge at (1080 - 960) / 2 = 60.
Rect Anchored(const adsdk::BannerSurface& s) {
  float w = static_cast<float>(s.width) * AdOverlay::kCanvasPerDp,
        h = static_cast<float>(s.height) * AdOverlay::kCanvasPerDp;
  float x = s.horizontal == adsdk::HAnchor::Left    ? 0
            : s.horizontal == adsdk::HAnchor::Right ? kScreenWidth - w
                                                    : (kScreenWidth - w) / 2;
  float y = s.vertical == adsdk::VAnchor::Bottom ? 0
            : s.vertical == adsdk::VAnchor::Top  ? kScreenHeight - h
                                                 : (kScreenHeight - h) / 2;
  return {x, y, x + w, y + h};
}
}  // namespace

void AdOverlay::HandOverToPlayer() {
  auto& sim = AdSimulation::Get();
  for (int i = 0; i < adsdk::kAdNetworkCount; ++i)
    sim.policy(static_cast<adsdk::AdNetworkId>(i)).viewer = adsdk::ViewerAction::Manual;
}

// Writes the same policy field as HandOverToPlayer, so whichever is called last decides.
void AdOverlay::CloseUnwatched() {
  auto& sim = AdSimulation::Get();
  for (int i = 0; i < adsdk::kAdNetworkCount; ++i)
    sim.policy(static_cast<adsdk::AdNetworkId>(i)).viewer = adsdk::ViewerAction::Skip;
}

void AdOverlay::Advance(double dt) {
  const auto& ad = AdSimulation::Get().showing();
  if (!ad) {
    adId_ = 0;
    return;
  }
  // The id tells two adverts apart even when one follows the other without a gap. A new one starts
  // at 0 without dt, because that time passed before it was first seen here.
  if (ad->id != adId_) {
    adId_ = ad->id;
    shownFor_ = 0;
  } else {
    shownFor_ += dt;
  }
}

bool AdOverlay::covering() const { return AdSimulation::Get().showing().has_value(); }

// Other formats have no countdown and give 0, so they can be closed at once. A rewarded advert up
// for 3.2 s gives 1.8.
double AdOverlay::secondsLeft() const {
  const auto& ad = AdSimulation::Get().showing();
  if (!ad || ad->format != FullScreenFormat::Rewarded) return 0;
  return std::max(0.0, kRewardedCountdown - shownFor_);
}

// Writes *r only when it returns true.
bool AdOverlay::closeButton(Rect* r) const {
  if (!covering() || secondsLeft() > 0) return false;
  *r = kCloseButton;
  return true;
}

bool AdOverlay::PointerDown(Vec2 canvas) {
  const auto& ad = AdSimulation::Get().showing();
  if (!ad) return false;
  Rect close;
  if (closeButton(&close) && close.Contains(canvas)) {
    AdSimulation::Get().CloseByViewer();
    // Stays set until TakeClosed reads it. Only the player's own closing sets it, not an advert
    // that ends by itself.
    closed_ = true;
  }
  return true;  // the advert covers the game
}

bool AdOverlay::CloseByBackKey() {
  if (!covering()) return false;
  Rect close;
  if (closeButton(&close)) {
    AdSimulation::Get().CloseByViewer();
    closed_ = true;
  }
  return true;
}

void AdOverlay::Append(RenderList& list) const {
  auto& sim = AdSimulation::Get();
  const auto surfaces = sim.visibleSurfaces();
  // An MREC anchored at the same edge as a banner stands clear of it, as on a phone's layout.
  float bottomBanner = 0, topBanner = 0;
  // Banner heights are gathered in a pass of their own, because an MREC may come before its banner
  // in the list. A 50-point banner reserves 150 + 24 = 174 pixels, and of several at one edge the
  // tallest counts.
  for (const auto& s : surfaces)
    if (!IsMrec(s)) {
      float h = Anchored(s).height() + 24;
      if (s.vertical == adsdk::VAnchor::Bottom) bottomBanner = std::max(bottomBanner, h);
      if (s.vertical == adsdk::VAnchor::Top) topBanner = std::max(topBanner, h);
    }
  for (const auto& s : surfaces) {
    Rect r = Anchored(s);
    bool mrec = IsMrec(s);
    if (mrec && s.vertical == adsdk::VAnchor::Bottom)
      r = {r.xMin, r.yMin + bottomBanner, r.xMax, r.yMax + bottomBanner};
    // At the top the MREC moves down, so the offset is subtracted. One anchored to neither edge
    // stays where it is.
    if (mrec && s.vertical == adsdk::VAnchor::Top) r = {r.xMin, r.yMin - topBanner, r.xMax, r.yMax - topBanner};
    list.commands.push_back(Box(r, Color::Hex(0x2D3436, 0.92f), 12));
    Rect inner{r.xMin + 6, r.yMin + 6, r.xMax - 6, r.yMax - 6};
    list.commands.push_back(Box(inner, Color::Hex(0xDFE6E9), 8));
    std::string text = std::string(mrec ? "Test MREC" : "Test banner") + " · " + adsdk::AdNetworkName(s.network);
    list.commands.push_back(Label(inner, text, mrec ? 44 : 36, true, Color::Hex(0x2D3436)));
  }
  // The full-screen advert is appended after the banners, and its opaque backdrop spans the whole
  // canvas.
  const auto& ad = sim.showing();
  if (!ad) return;
  list.commands.push_back(Box({0, 0, kScreenWidth, kScreenHeight}, Color::Hex(0x1E272E)));
  Rect card{90, 560, kScreenWidth - 90, 1360};
  list.commands.push_back(Box(card, Color::Hex(0x0984E3), 40));
  list.commands.push_back(Label({card.xMin, 1060, card.xMax, 1260}, Title(ad->format), 64, true, Color::White()));
  list.commands.push_back(Label({card.xMin, 940, card.xMax, 1040},
                                std::string("by ") + adsdk::AdNetworkName(ad->network), 40, false,
                                Color::Hex(0xDFE6E9)));
  // Rounding up keeps the text from saying 0 s while the button is still hidden: 4.2 s left reads
  // 5 and 0.1 reads 1.
  std::string note =
      ad->format == FullScreenFormat::Rewarded
          ? (secondsLeft() > 0 ? "Reward in " + std::to_string(static_cast<int>(std::ceil(secondsLeft()))) + " s"
                               : "Reward earned: close to collect")
          : "Close the advert to go on";
  list.commands.push_back(Label({card.xMin, 700, card.xMax, 860}, note, 44, false, Color::White()));
  Rect close;
  if (closeButton(&close)) {
    list.commands.push_back(Box(close, Color::White(), 0, "close"));
  }
}

}  // namespace mh::sdl
