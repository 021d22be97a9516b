#pragma once
// The app's front to the analytics SDK: on its first frame it asks the SDK to check its
// dependencies; once they are available events pass through, before that they are dropped.
#include <atomic>
#include <string>

#include "platform/core/World.h"

namespace mh {

class FirebaseAnalytics : public Component {
 public:
  // Written once, from false to true, by the SDK's answer on another thread.
  static inline std::atomic<bool> isReady{false};

  static void LogEvent(const std::string& name);
  static void LogEvent(const std::string& name, const std::string& parameterName, const std::string& parameterValue);

  void Start() override;
};

}  // namespace mh
