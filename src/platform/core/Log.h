#pragma once
// The engine log: four levels, exact texts, any number of sinks (stderr, capture, trace).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace mh {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };
const char* LogLevelName(LogLevel level);  // "debug", "info", "warning", "error"

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  using Sink = std::function<void(const LogLine&)>;

  static void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
  static void Info(std::string_view text) { Write(LogLevel::Info, text); }
  static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  static void Error(std::string_view text) { Write(LogLevel::Error, text); }
  static void Write(LogLevel level, std::string_view text);

  // Returns an id for RemoveSink.
  static int AddSink(Sink sink);
  static void RemoveSink(int id);
  // Lines at or above this level go to stderr (default: Info). Set to Error + 1 to silence.
  static void SetStderrLevel(int level);
};

// Collects every line written while it lives; for tests and tools.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& lines() const { return lines_; }
  std::vector<std::string> Texts(LogLevel level) const;
  bool Contains(std::string_view text) const;                  // exact line, any level
  bool Contains(LogLevel level, std::string_view text) const;  // exact line at a level
  int Count(std::string_view text) const;
  void Clear() { lines_.clear(); }

 private:
  std::vector<LogLine> lines_;
  int id_;
};

}  // namespace mh
