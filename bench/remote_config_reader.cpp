// How long the ad package takes to read the server's configuration document at start-up,
// and to make its logged copy.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "ads/config/ConfigSecrets.h"
#include "ads/config/RemoteConfigReader.h"

namespace {

// Builds the text once per benchmark, before timing starts. Only the scenes array grows with
// placements; the settings and ids are a fixed part, so 20 placements give less than ten times the
// text of 2.
std::string Document(int placements) {
  static const char* const kNames[] = {"Splash",  "MainMenu",    "LevelSelection", "PlayerSelection", "Gameplay",
                                       "Loading", "ExtraScene1", "ExtraScene2",    "ExtraScene3"};
  nlohmann::json doc = {{"hide_ads", 0},
                        {"serving_affected_version", "1.2"},
                        {"ad_show_mechanism", "RoundRobin"},
                        {"app_open_ad", "Admob"}};
  nlohmann::json scenes = nlohmann::json::array();
  for (int i = 0; i < placements; ++i) {
    // Names wrap after nine: with 20 placements, i = 18 and 19 give "Splash" and "MainMenu" a
    // third time, while the other names appear twice. The JSON library turns a list of string-led
    // pairs into an object, and a list of plain strings, such as the sequences, into an array.
    scenes.push_back({{"name", kNames[i % 9]},
                      {"banner_ad", "Admob"},
                      {"banner_ad_size", "AdaptiveBanner"},
                      {"banner_ad_position", "bottom"},
                      {"interstitial_sequence", {"Admob", "Unity", "Applovin"}},
                      {"failover_interstitial", "Admob"},
                      {"rewarded_sequence", {"Admob", "unity"}},
                      {"failover_rewarded", "Unity"},
                      {"mrec_ad", "Admob"},
                      {"mrec_ad_position", "Bottom"}});
  }
  doc["scenes"] = scenes;
  doc["ids"] = {
      {"Admob",
       {{"app_id", "ca-app-pub-3940256099942544~3347511713"},
        {"ad_unit_banner", "ca-app-pub-3940256099942544/6300978111"},
        {"ad_unit_interstitial", "ca-app-pub-3940256099942544/1033173712"},
        {"ad_unit_rewarded", "ca-app-pub-3940256099942544/5224354917"},
        {"ad_unit_mrec", "ca-app-pub-3940256099942544/6300978111"},
        {"ad_unit_app_open", "ca-app-pub-3940256099942544/9257395921"}}},
      {"Unity",
       {{"app_id", "1234567"},
        {"ad_unit_interstitial", "Interstitial_Android"},
        {"ad_unit_rewarded", "Rewarded_Android"}}},
      {"Applovin", {{"sdk_key", std::string(86, 'k')}}},
  };
  // The default json type sorts its keys, so "ids" comes before "scenes" in the text whatever the
  // order of assignment. The two-space indentation counts towards the size.
  return doc.dump(2);
}

void BM_ApplyRemoteConfig(benchmark::State& state) {
  const std::string doc = Document(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    // A fresh configuration per pass keeps earlier placements out of the result; making and
    // destroying it is timed too.
    TessaroStudio::AdsConfiguration config;
    TessaroStudio::ApplyRemoteConfig(config, doc, "1.2");
    benchmark::DoNotOptimize(config.placements.data());
  }
  // Throughput makes the two document sizes comparable.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(doc.size()));
}
BENCHMARK(BM_ApplyRemoteConfig)->Arg(2)->Arg(20)->Unit(benchmark::kMicrosecond);

void BM_MaskConfigSecrets(benchmark::State& state) {
  // Same text as the larger case above, so the two times can be compared.
  const std::string doc = Document(20);
  for (auto _ : state) benchmark::DoNotOptimize(TessaroStudio::MaskConfigSecrets(doc));
}
BENCHMARK(BM_MaskConfigSecrets)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
