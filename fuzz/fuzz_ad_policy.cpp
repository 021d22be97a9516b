// Any --ads text through the simulated networks' policy parser: a text is taken whole or
// refused with a reason and no change, and what it sets lies inside the documented ranges.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/adsdk/AdSimulation.h"

using namespace mh::adsdk;

namespace {

bool InRange(double v, double lo, double hi) { return v >= lo && v <= hi; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  AdSimulation& sim = AdSimulation::Get();
  sim.Reset();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string error = ParseAdPolicy(text);
  for (int i = 0; i < kAdNetworkCount; ++i) {
    const AdNetworkPolicy& p = sim.policy(static_cast<AdNetworkId>(i));
    if (!error.empty()) {
      if (!(p == AdNetworkPolicy{})) __builtin_trap();  // a refused text changes nothing
      continue;
    }
    if (!InRange(p.fillRate, 0, 1) || !InRange(p.loadFailure, 0, 1) || !InRange(p.loadLatency, 0, 3600) ||
        !InRange(p.initLatency, 0, 3600) || !InRange(p.viewSeconds, 0, 3600)) {
      __builtin_trap();
    }
    // What --help shows for a policy reads back as a policy.
    if (!ParseAdPolicy(std::string(AdNetworkName(static_cast<AdNetworkId>(i))) + ":" + FormatAdPolicy(p)).empty())
      __builtin_trap();
  }
  return 0;
}
