#pragma once
// The JSON-lines trace of a run: one event a line, each with "t" (game seconds, 3 decimals),
// "f" (frame number) and "kind", then the event's own fields in the order given.
#include <cstdio>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace mh {

class Trace {
 public:
  using Fields = nlohmann::ordered_json;

  // "-" writes to stdout. Returns false (and logs) when the file cannot be opened. With
  // `everyLine`, each line reaches the file as it is written (a live window's trace).
  static bool Open(const std::string& path, bool everyLine = false);
  static void Close();
  static bool IsOpen();
  // Writes {"t":..,"f":..,"kind":kind, ...fields}. A no-op when no trace is open.
  static void Emit(const char* kind, const Fields& fields);
  // Where "t" and "f" come from; the world installs itself.
  static void SetClock(std::function<double()> gameTime, std::function<long long()> frame);
  // Extra listener for every emitted line (tests read the trace without a file).
  static int AddListener(std::function<void(const std::string&)> listener);
  static void RemoveListener(int id);
  // Formats a line without writing it.
  static std::string Format(const char* kind, const Fields& fields);
};

}  // namespace mh
