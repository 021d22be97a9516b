#pragma once
// A plain TCP connection to 127.0.0.1, for sending the server exactly the bytes a test needs
// (slow, partial, oversized or half-closed requests) and reading what comes back.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <string_view>

namespace mhtest {

class RawConnection {
 public:
  // `receiveBuffer`: the socket's receive buffer in bytes (0: the system's), small for a slow reader.
  explicit RawConnection(int port, int receiveBuffer = 0) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (receiveBuffer > 0) ::setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
      ::close(fd_);
      fd_ = -1;
    }
  }
  ~RawConnection() {
    if (fd_ >= 0) ::close(fd_);
  }
  RawConnection(const RawConnection&) = delete;
  RawConnection& operator=(const RawConnection&) = delete;

  bool connected() const { return fd_ >= 0; }

  // False when the server has closed or reset the connection.
  bool Send(std::string_view bytes) {
    while (!bytes.empty()) {
      const ssize_t n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
      if (n <= 0) return false;
      bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
  }
  void CloseSending() { ::shutdown(fd_, SHUT_WR); }

  // Reads until `done(received)` holds, the server closes, or `timeout` passes.
  template <typename Done>
  std::string ReadUntil(Done done, std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!done(received_)) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) break;
      pollfd p{fd_, POLLIN, 0};
      if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
      char buffer[65536];
      const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
      if (n <= 0) {
        closed_ = true;
        break;
      }
      received_.append(buffer, static_cast<std::size_t>(n));
    }
    return received_;
  }
  // Reads at most `bytes` more (fewer when the server closes or `timeout` passes).
  std::string ReadSome(std::size_t bytes, std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
    const std::size_t target = received_.size() + bytes;
    return ReadUntil([target](const std::string& r) { return r.size() >= target; }, timeout);
  }
  // Everything until the server closes the connection.
  std::string ReadAll(std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
    return ReadUntil([](const std::string&) { return false; }, timeout);
  }
  // Reads until `count` whole answers (with Content-Length bodies) are in; returns them all.
  std::string ReadAnswers(int count, std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
    return ReadUntil([count](const std::string& r) { return CountAnswers(r) >= count; }, timeout);
  }
  bool closed() const { return closed_; }
  void Forget() { received_.clear(); }

  static int CountAnswers(std::string_view bytes) {
    int answers = 0;
    for (;;) {
      const std::size_t end = bytes.find("\r\n\r\n");
      if (end == std::string_view::npos) return answers;
      std::size_t length = 0;
      const std::size_t at = bytes.substr(0, end).find("Content-Length: ");
      if (at != std::string_view::npos) length = std::stoul(std::string(bytes.substr(at + 16, 12)));
      if (bytes.size() < end + 4 + length) return answers;
      ++answers;
      bytes.remove_prefix(end + 4 + length);
    }
  }

 private:
  int fd_ = -1;
  std::string received_;
  bool closed_ = false;
};

}  // namespace mhtest
