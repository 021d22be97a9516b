/*
 * Callers append lines to a shared vector under the mutex, and the writer thread swaps that vector
 * for its own empty one, so the output runs with the lock released. Stop sets a flag, wakes the
 * writer and joins it. The writer ends only when a pass that saw the flag finds nothing more
 * waiting.
 */
#include "RequestLog.h"

#include <cstdio>

namespace mh::config_server {

// writer_ is declared last in the class, so the thread starts only once every member that Run uses
// has been built.
RequestLog::RequestLog(std::function<void(const std::string&)> sink, std::size_t capacity,
                       std::function<std::string(std::size_t)> droppedLine)
    : sink_(std::move(sink)),
      capacity_(capacity > 0 ? capacity : 1),
      droppedLine_(std::move(droppedLine)),
      writer_([this] { Run(); }) {}

RequestLog::~RequestLog() { Stop(); }

void RequestLog::Write(std::string line) {
  {
    std::lock_guard lock(mutex_);
    if (waiting_.size() >= capacity_) {
      ++dropped_;
      return;
    }
    waiting_.push_back(std::move(line));
  }
  wake_.notify_one();
}

void RequestLog::Stop() {
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    stopping_ = true;
  }
  wake_.notify_one();
  writer_.join();
}

void RequestLog::Run() {
  std::vector<std::string> lines;
  for (;;) {
    std::size_t dropped = 0;
    bool stopping = false;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [&] { return stopping_ || !waiting_.empty() || dropped_ > 0; });
      lines.swap(waiting_);
      dropped = dropped_;
      dropped_ = 0;
      stopping = stopping_;
    }
    if (dropped > 0) {
      lines.push_back(droppedLine_ ? droppedLine_(dropped)
                                   : "request log full: " + std::to_string(dropped) + " lines dropped");
    }
    if (sink_) {
      for (const std::string& line : lines) sink_(line);
    } else if (!lines.empty()) {
      std::string text;
      for (const std::string& line : lines) text += line + '\n';
      std::fwrite(text.data(), 1, text.size(), stderr);
      std::fflush(stderr);
    }
    lines.clear();
    // Lines written while this batch was going out may still be waiting. With stopping_ set the
    // next wait returns at once, so another pass takes them.
    if (stopping) {
      std::lock_guard lock(mutex_);
      if (waiting_.empty() && dropped_ == 0) return;
    }
  }
}

}  // namespace mh::config_server
