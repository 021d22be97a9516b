#pragma once
// The request log, written by one thread of its own so that no request waits for the log's
// output. Lines wait in a bounded buffer; when it is full a line is dropped and counted (the
// count is logged), never waited for. Stop (or the destructor) writes every line still waiting.
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace mh::config_server {

class RequestLog {
 public:
  // `sink` receives each line on the log's thread; without one, lines go to standard error.
  // `droppedLine` words the line that counts dropped lines (default "request log full: N lines
  // dropped"), so that it can match the other lines' format.
  explicit RequestLog(std::function<void(const std::string&)> sink, std::size_t capacity = 65536,
                      std::function<std::string(std::size_t)> droppedLine = {});
  ~RequestLog();
  RequestLog(const RequestLog&) = delete;
  RequestLog& operator=(const RequestLog&) = delete;

  void Write(std::string line);
  void Stop();

 private:
  void Run();

  std::function<void(const std::string&)> sink_;
  const std::size_t capacity_;
  std::function<std::string(std::size_t)> droppedLine_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::vector<std::string> waiting_;
  std::size_t dropped_ = 0;
  bool stopping_ = false;
  std::thread writer_;
};

}  // namespace mh::config_server
