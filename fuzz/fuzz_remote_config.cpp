// Any fetched text through the configuration reader, the logged copy and the app-data writer.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "ads/config/AppDataJson.h"
#include "ads/config/ConfigSecrets.h"
#include "ads/config/RemoteConfigReader.h"

using namespace TessaroStudio;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  AdsConfiguration config;
  config.placements.resize(2);
  config.adIds.admobMrecId = "scene";
  try {
    ApplyRemoteConfig(config, text, "1.2");
  } catch (const RemoteConfigError&) {
  }
  // Every value read must be one of its enumeration's names.
  for (const Placement& p : config.placements) {
    for (auto n : p.interstitialAdSequence) {
      if (!ParseEnum<InterstitialAdNetwork>(ToString(n))) __builtin_trap();
    }
    if (!ParseEnum<AdPosition>(ToString(p.mrecAdPosition))) __builtin_trap();
  }
  (void)GenerateAppDataJson(config);
  const std::string masked = MaskConfigSecrets(text);
  if (masked.size() > text.size() * 5 + 16) __builtin_trap();
  return 0;
}
