// The simulated Firebase SDK. The dependency check answers from a worker thread, released by
// the main thread at a fixed engine time (SdkDispatcher::PostToWorker), so runs repeat.
// Events are appended to <dataDir>/analytics.jsonl (name, parameter, value, local time) and
// written to the trace as {"kind":"analytics",...}; the file is rotated at a size limit.
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <nlohmann/json.hpp>

#include "platform/adsdk/Firebase.h"
#include "platform/adsdk/SdkDispatcher.h"
#include "platform/core/FileRotation.h"
#include "platform/core/Log.h"
#include "platform/core/Trace.h"
#include "platform/device/DeviceServices.h"

namespace mh::adsdk::firebase {

const char* ToString(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available:
      return "Available";
    case DependencyStatus::UnavailableDisabled:
      return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid:
      return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing:
      return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission:
      return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdating:
      return "UnavailableUpdating";
    case DependencyStatus::UnavailableUpdaterequired:
      return "UnavailableUpdaterequired";
    case DependencyStatus::UnavailableOther:
      return "UnavailableOther";
  }
  return "UnavailableOther";
}

// The settings live in one function-local static, built on first use and shared by the dependency
// check and the event writer.
AnalyticsSimulation& AnalyticsSimulation::Get() {
  static AnalyticsSimulation sim;
  return sim;
}

// Assigns defaults over the same object, so references obtained from Get() earlier stay valid and
// see the reset values.
void AnalyticsSimulation::Reset() { Get() = AnalyticsSimulation{}; }

// Adds a slash only when the folder lacks one: "data" and "data/" both give
// "data/analytics.jsonl".
std::string AnalyticsSimulation::eventsPath() const {
  if (dataDir.empty()) return {};
  return dataDir + (dataDir.back() == '/' ? "" : "/") + "analytics.jsonl";
}

// Status and latency are read at the time of the call, so changing the settings afterwards does
// not alter a check already pending. With no live world the post is dropped and onResult never
// runs.
void FirebaseApp::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onResult) {
  const DependencyStatus status = AnalyticsSimulation::Get().status;
  SdkDispatcher::PostToWorker(AnalyticsSimulation::Get().checkLatency, [status, cb = std::move(onResult)] {
    if (cb) cb(status);
  });
}

namespace {
std::mutex g_fileMutex;

// param and value are either both null or both set: value is dereferenced whenever param is
// non-null.
void Deliver(const std::string& name, const std::string* param, const std::string* value) {
  Trace::Fields fields{{"name", name}};
  if (param) {
    fields["param"] = *param;
    fields["value"] = *value;
  }
  Trace::Emit("analytics", fields);

  const std::string path = AnalyticsSimulation::Get().eventsPath();
  if (path.empty()) return;
  std::tm now = Device::Get().LocalNow();
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%S", &now);
  // The ordered variant keeps insertion order, so a line reads name, param, value, time.
  nlohmann::ordered_json line{{"name", name}};
  if (param) {
    line["param"] = *param;
    line["value"] = *value;
  }
  line["time"] = stamp;
  // Indent -1 keeps the event on one line, and line breaks inside strings are escaped, so one line
  // is one event. The replace handler substitutes invalid UTF-8, where the default handler would
  // throw.
  std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  text += '\n';
  // Held from the size check through the append, so another thread cannot rotate or write in
  // between.
  std::lock_guard lock(g_fileMutex);
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  // A missing file sets ec and skips rotation, and an empty file is not rotated for a line that is
  // itself over the limit. With the default 1048576 bytes, size 1048500 plus a 100-byte line
  // rotates first; reaching exactly 1048576 does not.
  if (!ec && size > 0 && size + text.size() > AnalyticsSimulation::Get().rotateAtBytes) RotateFiles(path, 2);
  FILE* f = std::fopen(path.c_str(), "a");
  if (!f) {
    // The event is then absent from the file only; the trace received it above.
    Log::Error("Cannot write analytics events to " + path);
    return;
  }
  std::fputs(text.c_str(), f);
  std::fclose(f);
}
}  // namespace

void FirebaseAnalytics::LogEvent(const std::string& name) { Deliver(name, nullptr, nullptr); }

void FirebaseAnalytics::LogEvent(const std::string& name, const std::string& parameterName,
                                 const std::string& parameterValue) {
  Deliver(name, &parameterName, &parameterValue);
}

}  // namespace mh::adsdk::firebase
