/*
 * Turns events into single JSON lines and hands each to an open file or stdout and to registered
 * listeners. All of it works on one process-wide state: Open and AddListener give the lines
 * somewhere to go, SetClock supplies their time and frame, and Emit formats a line only when
 * something will receive it. A successful Open or an AddListener also hooks the log, so log lines
 * enter the same stream as events of kind log.
 */
#include "platform/core/Trace.h"

#include <map>

#include "platform/core/Log.h"

namespace mh {
namespace {
struct TraceState {
  FILE* file = nullptr;
  bool ownsFile = false;
  std::function<double()> gameTime;
  std::function<long long()> frame;
  std::map<int, std::function<void(const std::string&)>> listeners;
  int nextId = 1;
  int logSink = 0;
};
TraceState& State() {
  static TraceState s;
  return s;
}
void HookLog() {
  auto& s = State();
  // A nonzero logSink marks the hook as installed, so reopening the trace does not make each log
  // line appear twice.
  if (s.logSink) return;
  s.logSink = Log::AddSink([](const LogLine& line) {
    Trace::Emit("log", Trace::Fields{{"level", LogLevelName(line.level)}, {"text", line.text}});
  });
}
}  // namespace

bool Trace::Open(const std::string& path, bool everyLine) {
  Close();
  auto& s = State();
  if (path == "-") {
    s.file = stdout;
    s.ownsFile = false;
  } else {
    s.file = std::fopen(path.c_str(), "w");
    if (!s.file) {
      Log::Error("Cannot open trace file " + path);
      return false;
    }
    s.ownsFile = true;
  }
  if (everyLine) std::setvbuf(s.file, nullptr, _IOLBF, 0);
  HookLog();
  return true;
}

void Trace::Close() {
  auto& s = State();
  if (s.file) {
    std::fflush(s.file);
    if (s.ownsFile) std::fclose(s.file);
  }
  s.file = nullptr;
  s.ownsFile = false;
}

bool Trace::IsOpen() { return State().file != nullptr || !State().listeners.empty(); }

void Trace::SetClock(std::function<double()> gameTime, std::function<long long()> frame) {
  State().gameTime = std::move(gameTime);
  State().frame = std::move(frame);
}

std::string Trace::Format(const char* kind, const Fields& fields) {
  auto& s = State();
  double t = s.gameTime ? s.gameTime() : 0.0;
  long long f = s.frame ? s.frame() : 0;
  char head[96];
  std::snprintf(head, sizeof head, "{\"t\":%.3f,\"f\":%lld,\"kind\":", t, f);
  std::string line = head;
  line += Fields(kind).dump();
  for (auto it = fields.begin(); it != fields.end(); ++it) {
    line += ',';
    line += Fields(it.key()).dump();
    line += ':';
    // Text that is not valid UTF-8 gets replacement characters here, where the default handler
    // would throw.
    line += it.value().dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  }
  line += '}';
  return line;
}

void Trace::Emit(const char* kind, const Fields& fields) {
  auto& s = State();
  if (!s.file && s.listeners.empty()) return;
  std::string line = Format(kind, fields);
  if (s.file) {
    std::fputs(line.c_str(), s.file);
    std::fputc('\n', s.file);
  }
  // Listeners run from a copy, so one may add or remove listeners during the call; a listener
  // removed this way still gets the current line.
  auto listeners = s.listeners;
  for (auto& [id, l] : listeners) l(line);
}

int Trace::AddListener(std::function<void(const std::string&)> listener) {
  auto& s = State();
  int id = s.nextId++;
  s.listeners.emplace(id, std::move(listener));
  HookLog();
  return id;
}

void Trace::RemoveListener(int id) { State().listeners.erase(id); }

}  // namespace mh
