/*
 * Simulates the ad networks in-process: whether a load gets an ad, how a full-screen ad runs and
 * ends, and which banner surfaces exist. A policy per network sets the odds, delays and viewer
 * behaviour, and chance comes from one seeded generator, so the same seed and order of loads give
 * the same outcomes. Present puts at most one full-screen ad in showing_ with its callbacks in
 * hooks_, and Finish or CloseShowing ends it and hands the screen back to the game. ParseAdPolicy
 * and FormatAdPolicy translate between policies and their text form.
 */
#include "platform/adsdk/AdSimulation.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/adsdk/SdkDispatcher.h"
#include "platform/charconv/FloatChars.h"
#include "platform/core/World.h"

namespace mh::adsdk {

// The words here have to stay in step with the keys compared in ApplySetting and the names
// returned by AdNetworkName and ViewerActionName.
const char* const kAdPolicyHelp =
    "POLICY is one or more entries separated by ';':  NETWORK:SETTING,SETTING,...\n"
    "  NETWORK   admob | unity | applovin | all\n"
    "  fill=P          share of loads that get an ad, 0..1 (default 1)\n"
    "  fail=P          share of loads that fail with a network error, 0..1 (default 0)\n"
    "  latency=S       seconds from a load request to its answer (default 0.5)\n"
    "  init=S          seconds from initialisation to its completion (default 0.2)\n"
    "  viewer=ACTION   what the viewer does with a full-screen ad (default watch):\n"
    "                  watch (to the end; rewarded ads pay), skip (close early, no reward),\n"
    "                  fail (the ad is never presented), manual (stays until closed by hand)\n"
    "  view=S          seconds the viewer keeps a full-screen ad before acting (default 2)\n"
    "  duplicate-reward  the network reports an earned reward twice\n"
    "  seed=N          (network 'all' only) seed of the simulation's draws (default 1)\n"
    "Example: --ads 'all:latency=0.2;unity:fill=0.5,viewer=skip;admob:duplicate-reward'";

// These names are also what ParseAdPolicy matches and what Present puts at the start of its call
// notes, so changing one changes both. The return after the switch covers values outside the enum.
const char* AdNetworkName(AdNetworkId network) {
  switch (network) {
    case AdNetworkId::Admob:
      return "admob";
    case AdNetworkId::Unity:
      return "unity";
    case AdNetworkId::AppLovin:
      return "applovin";
  }
  return "admob";
}

// ApplySetting compares its input with these names, and FormatAdPolicy writes them, so the two
// directions cannot drift apart.
const char* ViewerActionName(ViewerAction action) {
  switch (action) {
    case ViewerAction::Watch:
      return "watch";
    case ViewerAction::Skip:
      return "skip";
    case ViewerAction::FailToPresent:
      return "fail";
    case ViewerAction::Manual:
      return "manual";
  }
  return "watch";
}

const char* FullScreenFormatName(FullScreenFormat format) {
  switch (format) {
    case FullScreenFormat::Interstitial:
      return "interstitial";
    case FullScreenFormat::Rewarded:
      return "rewarded";
    case FullScreenFormat::AppOpen:
      return "app-open";
  }
  return "interstitial";
}

AdSimulation& AdSimulation::Get() {
  static AdSimulation sim;
  return sim;
}

AdSimulation::AdSimulation() { Reset(); }

// An ad on screen is dropped without its closed callback, but the game still gets its focus back.
// nextId_ is left running, so a callback posted for an earlier ad can never match the id of a
// later one.
void AdSimulation::Reset() {
  for (auto& p : policies_) p = AdNetworkPolicy{};
  rng_ = 1;
  if (showing_) TakeScreen(false);
  showing_.reset();
  hooks_ = {};
  surfaces_.clear();
  calls_.clear();
}

void AdSimulation::Seed(std::uint64_t seed) { rng_ = seed; }

void AdSimulation::SetAllPolicies(const AdNetworkPolicy& p) {
  for (auto& slot : policies_) slot = p;
}

// Each call moves the state on by a fixed step and then mixes a copy of it, so the sequence
// depends on the seed alone.
double AdSimulation::Draw() {
  // splitmix64
  std::uint64_t z = (rng_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  // Keeps the top 53 bits, as many as a double holds exactly; the largest result is (2^53 - 1) /
  // 2^53, just below 1.
  return static_cast<double>(z >> 11) / static_cast<double>(1ull << 53);  // [0, 1)
}

// Failure is decided first and the fill rate applies to the loads that remain. With fail=0.2 and
// fill=0.5, a first draw of 0.1 is a network error, while 0.6 followed by 0.4 is filled; overall
// 0.8 * 0.5 = 40% of loads get an ad.
AdSimulation::LoadOutcome AdSimulation::DrawLoad(AdNetworkId network) {
  const AdNetworkPolicy& p = policy(network);
  // Certain outcomes take no draw, so a policy without chance leaves the sequence alone.
  if (p.loadFailure >= 1.0) return LoadOutcome::NetworkError;
  if (p.loadFailure > 0.0 && Draw() < p.loadFailure) return LoadOutcome::NetworkError;
  if (p.fillRate >= 1.0) return LoadOutcome::Filled;
  if (p.fillRate <= 0.0) return LoadOutcome::NoFill;
  return Draw() < p.fillRate ? LoadOutcome::Filled : LoadOutcome::NoFill;
}

void AdSimulation::Present(AdNetworkId network, FullScreenFormat format, std::string adUnit, FullScreenHooks hooks) {
  const AdNetworkPolicy& p = policy(network);
  // Noted ahead of both refusals below, so an attempt that never reaches the screen is noted too.
  Note(std::string(AdNetworkName(network)) + "." + FullScreenFormatName(format) + ".show " + adUnit);
  // The refusal goes only to the new caller's failed hook; the ad on screen and its hooks stay
  // untouched.
  if (showing_) {
    SdkDispatcher::Post(0, [failed = hooks.failed] {
      if (failed) failed("Another full-screen ad is already showing.");
    });
    return;
  }
  if (p.viewer == ViewerAction::FailToPresent) {
    SdkDispatcher::Post(0.1, [failed = hooks.failed] {
      if (failed) failed("The ad could not be presented.");
    });
    return;
  }
  // The posted steps carry this id and do nothing if the ad has since been closed or replaced.
  const std::uint64_t id = nextId_++;
  showing_ = FullScreenAd{id, network, format, std::move(adUnit), false, false};
  hooks_ = std::move(hooks);
  TakeScreen(true);
  SdkDispatcher::Post(0, [this, id] {
    if (showing_ && showing_->id == id && hooks_.opened) hooks_.opened();
  });
  // No ending is scheduled here, so the ad stays until Finish, CloseShowing, CloseByViewer or
  // Reset is called.
  if (p.viewer == ViewerAction::Manual) return;
  // Settled now and captured by value, so a policy changed during the ad affects only later ones.
  const bool watch = p.viewer == ViewerAction::Watch;
  SdkDispatcher::Post(p.viewSeconds, [this, id, watch] {
    if (!showing_ || showing_->id != id) return;
    if (watch)
      Finish();
    else
      CloseShowing();
  });
}

// Each call with true needs a later one with false, or the game stays interrupted; CloseShowing
// and Reset make it.
void AdSimulation::TakeScreen(bool on) {
  // As on a phone: the advert's screen takes the app's focus and the game stands still behind
  // it; closing it gives both back.
  World* world = World::Current();
  if (!world) return;
  world->SetInterrupted(on);
  world->QueueFocus(!on);
}

// Pays only for a rewarded ad, and once per ad however often it is called. The flag is set before
// the callback runs, so a nested call cannot pay again.
void AdSimulation::GrantReward() {
  if (!showing_ || showing_->format != FullScreenFormat::Rewarded || showing_->rewardGranted) return;
  showing_->rewardGranted = true;
  // The hook is copied and the duplicate setting read before the call, because the callback may
  // close the ad and clear both showing_ and hooks_.
  auto reward = hooks_.reward;
  if (!reward) return;
  const bool twice = policy(showing_->network).duplicateReward;
  reward();
  if (twice) reward();
}

// The reward comes before the close, so the closed callback runs after the reward has been
// reported.
void AdSimulation::Finish() {
  if (!showing_) return;
  showing_->completed = true;
  GrantReward();
  CloseShowing();
}

void AdSimulation::CloseShowing() {
  if (!showing_) return;
  // A reward granted by hand counts as completion even when the ad is then closed without Finish.
  bool completed = showing_->completed || showing_->rewardGranted;
  // The callback is taken out and all state cleared before it runs, so it can present another ad
  // without being refused as already showing.
  auto closed = std::move(hooks_.closed);
  showing_.reset();
  hooks_ = {};
  TakeScreen(false);
  if (closed) closed(completed);
}

// A rewarded ad closed this way counts as watched to the end and pays; the other formats just
// close.
void AdSimulation::CloseByViewer() {
  if (!showing_) return;
  if (showing_->format == FullScreenFormat::Rewarded)
    Finish();
  else
    CloseShowing();
}

// Ids come from the same counter as full-screen ads, so the two never share one. Any id the caller
// filled in is overwritten.
std::uint64_t AdSimulation::AddSurface(BannerSurface surface) {
  surface.id = nextId_++;
  surfaces_[surface.id] = std::move(surface);
  return nextId_ - 1;
}

// The pointer leads into surfaces_, so it must not be kept past RemoveSurface or Reset. An unknown
// id gives null.
BannerSurface* AdSimulation::surface(std::uint64_t id) {
  auto it = surfaces_.find(id);
  return it == surfaces_.end() ? nullptr : &it->second;
}

void AdSimulation::RemoveSurface(std::uint64_t id) { surfaces_.erase(id); }

std::vector<BannerSurface> AdSimulation::surfaces() const {
  std::vector<BannerSurface> out;
  for (auto& [id, s] : surfaces_) out.push_back(s);
  return out;
}

std::vector<BannerSurface> AdSimulation::visibleSurfaces() const {
  std::vector<BannerSurface> out;
  for (auto& [id, s] : surfaces_)
    if (s.loaded && s.visible) out.push_back(s);
  return out;
}

// The prefix sets how fine the count is: "unity.rewarded.show" takes in Present's notes for every
// ad unit, and an empty prefix counts all calls.
int AdSimulation::CountCalls(std::string_view prefix) const {
  int n = 0;
  for (auto& c : calls_)
    if (std::string_view(c).substr(0, prefix.size()) == prefix) ++n;
  return n;
}

// ---- policy text ---------------------------------------------------------------------------

namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// Empty pieces are kept, so "a;;b" gives "a", "" and "b", and an empty text gives one empty piece;
// ParseAdPolicy skips them. The pieces are views into the input and live no longer than it does.
std::vector<std::string_view> Split(std::string_view s, char sep) {
  std::vector<std::string_view> out;
  std::size_t start = 0;
  for (;;) {
    std::size_t at = s.find(sep, start);
    out.push_back(s.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return out;
    start = at + 1;
  }
}

bool ParseNumber(std::string_view text, double& out) {
  if (text.empty()) return false;
  auto [ptr, ec] = mh::FromChars(text.data(), text.data() + text.size(), out);
  // The whole text has to be used up, so "0.5x" is refused, and so are infinities and NaN, which
  // the range checks in ApplySetting rely on.
  return ec == std::errc() && ptr == text.data() + text.size() && std::isfinite(out);
}

// Applies one SETTING to a policy; returns an error text.
std::string ApplySetting(std::string_view setting, AdNetworkPolicy& p) {
  if (setting == "duplicate-reward") {
    p.duplicateReward = true;
    return {};
  }
  // An empty return means success. The policy is written only after the value has passed its
  // checks, so a refused setting leaves it as it was.
  std::size_t eq = setting.find('=');
  if (eq == std::string_view::npos) return "expected KEY=VALUE, got '" + std::string(setting) + "'";
  std::string_view key = Trim(setting.substr(0, eq)), value = Trim(setting.substr(eq + 1));
  if (key == "viewer") {
    for (ViewerAction a : {ViewerAction::Watch, ViewerAction::Skip, ViewerAction::FailToPresent, ViewerAction::Manual})
      if (value == ViewerActionName(a)) {
        p.viewer = a;
        return {};
      }
    return "viewer must be watch, skip, fail or manual, got '" + std::string(value) + "'";
  }
  const bool share = key == "fill" || key == "fail";
  const bool seconds = key == "latency" || key == "init" || key == "view";
  if (!share && !seconds) return "unknown setting '" + std::string(key) + "'";
  double number = 0;
  // Built by appending: g++ 12 warns falsely (-Wrestrict) on "'" + std::string(...) at -O2.
  auto quoted = [](std::string_view text, std::string_view rest) {
    std::string out(1, '\'');
    out.append(text).append("'").append(rest);
    return out;
  };
  if (!ParseNumber(value, number)) return quoted(key, " needs a number, got ").append(quoted(value, ""));
  // Both ends are allowed: 0 and 1 are the certain outcomes that DrawLoad settles without a draw.
  if (share && (number < 0 || number > 1)) return quoted(key, " must lie in 0..1");
  if (seconds && (number < 0 || number > 3600)) return quoted(key, " must lie in 0..3600 seconds");
  if (key == "fill") p.fillRate = number;
  if (key == "fail") p.loadFailure = number;
  if (key == "latency") p.loadLatency = number;
  if (key == "init") p.initLatency = number;
  if (key == "view") p.viewSeconds = number;
  return {};
}

}  // namespace

// Works on copies of the current policies and stores them only after the whole text has parsed, so
// an error changes nothing in the simulation. Settings not mentioned keep their present values.
std::string ParseAdPolicy(std::string_view text) {
  AdSimulation& sim = AdSimulation::Get();
  AdNetworkPolicy policies[kAdNetworkCount];
  for (int i = 0; i < kAdNetworkCount; ++i) policies[i] = sim.policy(static_cast<AdNetworkId>(i));
  std::optional<std::uint64_t> seed;
  if (Trim(text).empty()) return "empty ad policy";
  // Entries apply from left to right and later ones win: "all:latency=0.2;unity:latency=1" leaves
  // unity at 1 and the others at 0.2.
  for (std::string_view entry : Split(text, ';')) {
    entry = Trim(entry);
    if (entry.empty()) continue;
    std::size_t colon = entry.find(':');
    if (colon == std::string_view::npos) return "expected NETWORK:SETTINGS, got '" + std::string(entry) + "'";
    std::string_view network = Trim(entry.substr(0, colon));
    std::vector<int> targets;
    if (network == "all") {
      // Written out by hand, so a network added to the enum has to be added here for "all" to
      // reach it.
      targets = {0, 1, 2};
    } else {
      for (int i = 0; i < kAdNetworkCount; ++i)
        if (network == AdNetworkName(static_cast<AdNetworkId>(i))) targets = {i};
      if (targets.empty()) return "unknown network '" + std::string(network) + "' (admob, unity, applovin or all)";
    }
    for (std::string_view setting : Split(entry.substr(colon + 1), ',')) {
      setting = Trim(setting);
      if (setting.empty()) continue;
      // The seed belongs to the simulation and not to a policy, so it is caught before
      // ApplySetting, which would call it unknown.
      if (setting.substr(0, 5) == "seed=") {
        if (network != "all") return "seed is set on 'all' only";
        std::uint64_t n = 0;
        std::string_view digits = setting.substr(5);
        auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
        // Requiring all characters to be used refuses "12a", and a number too large for 64 bits
        // fails through ec.
        if (digits.empty() || ec != std::errc() || ptr != digits.data() + digits.size())
          return "seed needs a whole number, got '" + std::string(digits) + "'";
        seed = n;
        continue;
      }
      for (int t : targets)
        if (std::string error = ApplySetting(setting, policies[t]); !error.empty()) return error;
    }
  }
  for (int i = 0; i < kAdNetworkCount; ++i) sim.SetPolicy(static_cast<AdNetworkId>(i), policies[i]);
  // Seeded only when the text asks for it; otherwise the draws carry on from where they were.
  if (seed) sim.Seed(*seed);
  return {};
}

// Gives only the settings part, which needs a network name and a colon in front before
// ParseAdPolicy accepts it. %g keeps six significant digits, so 0.1234567 comes out as 0.123457.
std::string FormatAdPolicy(const AdNetworkPolicy& p) {
  char buf[200];
  std::snprintf(buf, sizeof buf, "fill=%g,fail=%g,latency=%g,init=%g,viewer=%s,view=%g", p.fillRate, p.loadFailure,
                p.loadLatency, p.initLatency, ViewerActionName(p.viewer), p.viewSeconds);
  std::string out = buf;
  if (p.duplicateReward) out += ",duplicate-reward";
  return out;
}

}  // namespace mh::adsdk
