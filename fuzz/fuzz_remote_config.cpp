// Any fetched text through the configuration reader, the logged copy and the app-data writer.
// The first byte chooses the shape: the text as it came, or the text following a planted secret
// (`{"ids":{"Applovin":{"sdk_key":"K3Y-...`), which no error text and no logged head may show.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "ads/config/AppDataJson.h"
#include "ads/config/ConfigSecrets.h"
#include "ads/config/RemoteConfigReader.h"

using namespace TessaroStudio;

namespace {

constexpr std::string_view kSecret = "K3Y-";

std::string WithoutSecret(std::string_view text) {
  std::string out(text);
  // Dropping the "K" of "KK3Y-" leaves "K3Y-" one byte earlier: look again from there.
  for (std::size_t at = out.find(kSecret); at != std::string::npos; at = out.find(kSecret, at == 0 ? 0 : at - 1))
    out.erase(at, 1);
  return out;
}

bool Shows(std::string_view text, std::string_view secret) { return text.find(secret) != std::string_view::npos; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const bool planted = data[0] & 1;
  const std::size_t logged = data[0] >> 1;  // how much of the document a logged head keeps
  const std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::string text =
      planted ? R"({"ids":{"Applovin":{"sdk_key":")" + std::string(kSecret) + WithoutSecret(input) : std::string(input);

  AdsConfiguration config;
  config.placements.resize(2);
  config.adIds.admobMrecId = "scene";
  try {
    ApplyRemoteConfig(config, text, "1.2");
  } catch (const RemoteConfigError& e) {
    const std::string_view why = e.what();
    // Error texts describe; they never carry the document. (A value's short printable prefix
    // may show the words "last read" when the document itself holds them.)
    if (why.size() > 400 || (Shows(why, "last read") && !Shows(text, "last read"))) __builtin_trap();
    if (planted && Shows(why, kSecret)) __builtin_trap();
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
  if (planted && Shows(masked, kSecret)) __builtin_trap();
  // The logged head of a fetched document: cut first, then masked.
  const std::string head = LoggedBodyHead(text, logged);
  if (planted && Shows(head, kSecret)) __builtin_trap();
  for (unsigned char c : head) {
    if (c < 0x20 || c >= 0x7f) __builtin_trap();
  }
  return 0;
}
