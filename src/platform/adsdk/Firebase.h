#pragma once
// Our interface of the Firebase SDK: the app-level dependency check (answered asynchronously,
// on a thread of the SDK, with a status of which only Available counts as success) and
// Analytics events with a name and at most one text parameter. The implementation in this
// build is the simulation (SimFirebase.cpp).
#include <cstdint>
#include <functional>
#include <string>

namespace mh::adsdk::firebase {

enum class DependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdating,
  UnavailableUpdaterequired,
  UnavailableOther,
};
const char* ToString(DependencyStatus status);

class FirebaseApp {
 public:
  // The callback runs on a worker thread of the SDK, not on the main thread.
  static void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onResult);
};

class FirebaseAnalytics {
 public:
  static void LogEvent(const std::string& name);
  static void LogEvent(const std::string& name, const std::string& parameterName, const std::string& parameterValue);
};

// The simulation's settings.
struct AnalyticsSimulation {
  // Where analytics.jsonl is written; empty = no file (events still go to the trace).
  std::string dataDir;
  DependencyStatus status = DependencyStatus::Available;
  double checkLatency = 0.1;  // engine seconds until the dependency check answers
  // The file is rotated before it would grow past this size; two older files are kept
  // (analytics.jsonl.1, the newer, and analytics.jsonl.2).
  std::uintmax_t rotateAtBytes = 1 << 20;

  static AnalyticsSimulation& Get();
  static void Reset();
  // The file the events go to ("" when no data folder is set).
  std::string eventsPath() const;
};

}  // namespace mh::adsdk::firebase
