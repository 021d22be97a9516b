/*
 * Sends each log line to stderr when its level is high enough, and to every registered sink
 * whatever its level. Settings and sinks live in one shared state that the static Log methods
 * reach through State(). LogCapture is a sink with a lifetime: it registers when built, stores
 * copies of the lines, and unregisters when destroyed.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <map>

namespace mh {
namespace {
struct LogState {
  // Keyed by rising id, so sinks are called in the order they were added.
  std::map<int, Log::Sink> sinks;
  int nextId = 1;
  int stderrLevel = static_cast<int>(LogLevel::Info);
};
// Built on first call, so logging works even from the initialisers of other static objects.
LogState& State() {
  static LogState state;
  return state;
}
}  // namespace

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug:
      return "debug";
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "info";
}

void Log::Write(LogLevel level, std::string_view text) {
  // The owned string also supplies the terminating zero that %s needs and a string_view may lack.
  LogLine line{level, std::string(text)};
  auto& state = State();
  if (static_cast<int>(level) >= state.stderrLevel) {
    std::fprintf(stderr, "[%s] %s\n", LogLevelName(level), line.text.c_str());
  }
  // Copy: a sink may add or remove sinks.
  auto sinks = state.sinks;
  // A sink removed during this loop still gets the current line; one added gets the next line
  // first.
  for (auto& [id, sink] : sinks) sink(line);
}

int Log::AddSink(Sink sink) {
  auto& state = State();
  int id = state.nextId++;
  state.sinks.emplace(id, std::move(sink));
  return id;
}

void Log::RemoveSink(int id) { State().sinks.erase(id); }

void Log::SetStderrLevel(int level) { State().stderrLevel = level; }

LogCapture::LogCapture() {
  // The sink holds this object's address, which is why copying is disabled and the destructor must
  // unregister.
  id_ = Log::AddSink([this](const LogLine& line) { lines_.push_back(line); });
}

LogCapture::~LogCapture() { Log::RemoveSink(id_); }

std::vector<std::string> LogCapture::Texts(LogLevel level) const {
  std::vector<std::string> out;
  for (auto& l : lines_)
    if (l.level == level) out.push_back(l.text);
  return out;
}

// Compares whole texts: "load" does not match a line reading "load done".
bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
  for (auto& l : lines_)
    if (l.level == level && l.text == text) return true;
  return false;
}

int LogCapture::Count(std::string_view text) const {
  int n = 0;
  for (auto& l : lines_)
    if (l.text == text) ++n;
  return n;
}

}  // namespace mh
