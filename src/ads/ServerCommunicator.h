#pragma once
// The configuration server's only client: fetches the app's ad configuration document at
// start-up and pushes the app-data document. Both calls block the calling thread.
#include <chrono>
#include <cstddef>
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
  // Seconds the push waits for its reply: the usual default of a web client (100 s), so that a
  // server that never answers cannot hold a sync forever.
  static constexpr double SERVER_PUSH_TIME_OUT = 100.0;
  // How much of a fetched document the debug log shows.
  static constexpr std::size_t LOGGED_BODY_BYTES = 200;

  // The server's base address, ending in "/": the build setting, unless the environment
  // variable MINIHUB_CONFIG_SERVER or SetLinkBase (tools and tests) gives another.
  static std::string LINK_BASE();
  static void SetLinkBase(std::optional<std::string> base);

  // The configuration document, or the empty text when it cannot be fetched (an answer other
  // than 2xx, redirects included, is a failure). Never throws.
  static std::string GetNetworkIdsJson(const std::string& bundleId, const std::string& platform);

  // POSTs the document as the form field "data" and returns the reply text. Sends
  // "Authorization: Bearer <token>" when a push token is configured (the environment variable
  // MINIHUB_PUSH_TOKEN). Throws ServerCommunicationError.
  static std::string SyncAppWithServer(const std::string& appDataJson);
  static std::string SyncAppWithServer(const std::string& appDataJson, const std::optional<std::string>& pushToken,
                                       std::chrono::milliseconds timeOut = std::chrono::milliseconds(
                                           static_cast<long long>(SERVER_PUSH_TIME_OUT * 1000)));
};

}  // namespace TessaroStudio
