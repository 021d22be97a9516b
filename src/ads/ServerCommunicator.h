#pragma once
// The configuration server's only client: fetches the app's ad configuration document at
// start-up and pushes the app-data document. Both calls block the calling thread.
#include <optional>
#include <stdexcept>
#include <string>

namespace TessaroStudio {

// A push that failed: no connection, a time-out, or a reply with status 400 or above.
class ServerCommunicationError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ServerCommunicator {
 public:
  // Seconds of wall-clock time the fetch waits for its reply.
  static constexpr double SERVER_REQUEST_TIME_OUT = 4.0;

  // The server's base address, ending in "/": the build setting, unless the environment
  // variable MINIHUB_CONFIG_SERVER or SetLinkBase (tools and tests) gives another.
  static std::string LINK_BASE();
  static void SetLinkBase(std::optional<std::string> base);

  // The configuration document, or the empty text when it cannot be fetched. Never throws.
  static std::string GetNetworkIdsJson(const std::string& bundleId, const std::string& platform);

  // POSTs the document as the form field "data" and returns the reply text. Sends
  // "Authorization: Bearer <token>" when a push token is configured (the environment variable
  // MINIHUB_PUSH_TOKEN). Throws ServerCommunicationError.
  static std::string SyncAppWithServer(const std::string& appDataJson);
  static std::string SyncAppWithServer(const std::string& appDataJson, const std::optional<std::string>& pushToken);
};

}  // namespace TessaroStudio
