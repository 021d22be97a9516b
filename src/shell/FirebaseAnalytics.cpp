/*
 * Gates analytics events on the SDK's dependency check: Start asks for it, and both LogEvent forms
 * read the resulting flag.
 */
#include "shell/FirebaseAnalytics.h"

#include "platform/adsdk/Firebase.h"
#include "platform/core/Log.h"

namespace mh {

namespace sdk = adsdk::firebase;

void FirebaseAnalytics::Start() {
  // The callback captures nothing and writes only static state, so it does not depend on this
  // component still existing when the answer comes.
  sdk::FirebaseApp::CheckAndFixDependenciesAsync([](sdk::DependencyStatus status) {
    if (status == sdk::DependencyStatus::Available) {
      isReady.store(true);
    } else {
      Log::Error(std::string("Could not resolve all Firebase dependencies: ") + sdk::ToString(status));
    }
  });
}

void FirebaseAnalytics::LogEvent(const std::string& name) {
  if (isReady.load()) sdk::FirebaseAnalytics::LogEvent(name);
}

void FirebaseAnalytics::LogEvent(const std::string& name, const std::string& parameterName,
                                 const std::string& parameterValue) {
  if (isReady.load()) sdk::FirebaseAnalytics::LogEvent(name, parameterName, parameterValue);
}

}  // namespace mh
