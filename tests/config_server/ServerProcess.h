#pragma once
// The minihub-config-server program run as a child process: `serve` with the given arguments,
// its standard output and error kept in files, stopped with a signal of the test's choice.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace mhtest {

class ServerProcess {
 public:
  // Built next to the test programs: <build>/server/minihub-config-server.
  static std::filesystem::path Program() {
    return std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "server" /
           "minihub-config-server";
  }

  // Runs `minihub-config-server serve --port 0 <args>` and waits (up to 5 s) for its port.
  ServerProcess(const std::string& folder, std::vector<std::string> args, const char* pushToken = nullptr)
      : out_(folder + "/out"), err_(folder + "/err") {
    args.insert(args.begin(), {"minihub-config-server", "serve", "--port", "0"});
    pid_ = ::fork();
    if (pid_ == 0) {
      if (!std::freopen(out_.c_str(), "w", stdout) || !std::freopen(err_.c_str(), "w", stderr)) _exit(127);
      if (pushToken) {
        ::setenv("MINIHUB_PUSH_TOKEN", pushToken, 1);
      } else {
        ::unsetenv("MINIHUB_PUSH_TOKEN");
      }
      std::vector<char*> argv;
      for (auto& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      ::execv(Program().c_str(), argv.data());
      _exit(127);
    }
    for (int i = 0; i < 500 && port_ == 0 && pid_ > 0; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      std::sscanf(Out().c_str(), "listening on port %d", &port_);
    }
  }
  ~ServerProcess() { Stop(SIGKILL); }
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  int port() const { return port_; }
  std::string base() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
  std::string Out() const { return ReadAll(out_); }
  std::string Err() const { return ReadAll(err_); }

  // Sends `signal` and waits (up to 3 s) for the end; the exit status, or -1.
  int Stop(int signal) {
    Signal(signal);
    return Wait(std::chrono::seconds(3));
  }
  void Signal(int signal) {
    if (pid_ > 0) ::kill(pid_, signal);
  }
  // Waits up to `timeout` for the end (then kills it); the exit status, or -1.
  int Wait(std::chrono::milliseconds timeout) {
    if (pid_ <= 0) return -1;
    int status = 0;
    bool ended = false;
    for (long i = 0; i < timeout.count() / 10 && !ended; ++i) {
      ended = ::waitpid(pid_, &status, WNOHANG) != 0;
      if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (!ended) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, &status, 0);
    }
    pid_ = -1;
    return ended && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  static std::string ReadAll(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }

  std::string out_, err_;
  pid_t pid_ = -1;
  int port_ = 0;
};

}  // namespace mhtest
