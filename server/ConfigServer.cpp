/*
 * Runs the server's event loops and carries each connection from its first byte to its close. The
 * first worker accepts sockets and deals them to the workers in turn; from then on a connection's
 * state is touched on its worker's thread, so it needs no lock. Bytes pass through the HTTP
 * session to the handler, which answers from memory, or else the request goes to the store pool
 * and its answer is posted back to the loop. A periodic sweep enforces the one deadline each
 * connection carries, and a refresher thread keeps the snapshot current. Shutdown depends on its
 * order: store work ends before the loops, and the loops before the log.
 */
#include "ConfigServer.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <boost/asio.hpp>
#include <cstdio>
#include <ctime>
#include <list>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <thread>
#include <vector>

#include "ConfigRequestHandler.h"
#include "HttpSession.h"
#include "RequestLog.h"

namespace mh::config_server {
namespace {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;
using boost::system::error_code;

// Size of the one buffer per loop thread; a larger request simply takes several reads.
constexpr std::size_t kReadChunk = 16 * 1024;
// A passed deadline is noticed at the next sweep, so timeouts run up to about this much over.
constexpr auto kSweepInterval = std::chrono::milliseconds(250);
// Covers a whole batch of answers and is not extended as parts of it go out.
constexpr auto kWriteTimeout = std::chrono::seconds(10);
// After its last answer a closing connection reads (and drops) what the client still sends
// for this long, so that closing with unread bytes does not reset the answer away.
constexpr auto kLingerTime = std::chrono::seconds(2);
constexpr auto kChangeWait = std::chrono::milliseconds(250);
// Well below the default store silence of 5 s, so one slow ping does not fail the health check.
constexpr auto kPingInterval = std::chrono::seconds(1);
constexpr auto kDrainPoll = std::chrono::milliseconds(10);

// "2026-01-31T12:00:00.123Z"
std::string UtcTimestamp() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  // The milliseconds come from the same `now` as the seconds, so the two cannot disagree:
  // 1769860800123 % 1000 gives 123.
  const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[40];
  const std::size_t n = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
  // Appends where strftime stopped: 19 characters, then ".123Z", well within the 40 bytes.
  std::snprintf(text + n, sizeof text - n, ".%03dZ", static_cast<int>(millis));
  return text;
}

// Makes a client's method fit to print as one word of a log line: at most 16 bytes, with blanks,
// control and non-ASCII bytes turned into '?'. "GE T" becomes "GE?T", and an empty method becomes
// "-" so that the line keeps its columns.
std::string SafeMethod(const std::string& method) {
  if (method.empty()) return "-";
  std::string out;
  for (unsigned char c : method.substr(0, 16)) out += (c < 0x21 || c >= 0x7f) ? '?' : static_cast<char>(c);
  return out;
}

class Connection;

// One event loop and the connections it holds (touched by its own thread only).
struct Worker {
  // The hint of 1 matches the single thread that runs this loop.
  asio::io_context context{1};
  // Keeps run() from returning while the loop has nothing to do; Stop releases it.
  asio::executor_work_guard<asio::io_context::executor_type> guard = asio::make_work_guard(context);
  asio::steady_timer sweep{context};
  // Not owning: a connection enters itself in Start and leaves in its destructor, while its
  // pending operations keep it alive.
  std::list<Connection*> connections;
  std::thread thread;
};

// Everything the connections share.
struct Server {
  // The handler's tokens are read from `options`, the member, because the parameter has been moved
  // from by then. This relies on `options` being declared before `handler` and `log`.
  Server(ConfigStore& s, ServerOptions o)
      : store(s),
        options(std::move(o)),
        handler(s, Tokens(options), {options.fetchMaxAge, options.console, options.healthStoreSilence}),
        log(options.log, 65536, [json = options.logFormat == ServerOptions::LogFormat::Json](std::size_t n) {
          const std::string what = "request log full: " + std::to_string(n) + " lines dropped";
          return json ? nlohmann::json({{"time", UtcTimestamp()}, {"event", what}}).dump()
                      : UtcTimestamp() + " " + what;
        }) {}

  // Joins the named tokens with the single one, which gets the name "push"; an empty single token
  // counts as none.
  static std::vector<PushToken> Tokens(const ServerOptions& o) {
    std::vector<PushToken> tokens = o.pushTokens;
    if (o.pushToken && !o.pushToken->empty()) tokens.push_back({"push", *o.pushToken});
    return tokens;
  }

  void Accept();
  void Sweep(Worker& worker);

  ConfigStore& store;
  ServerOptions options;
  ConfigRequestHandler handler;
  RequestLog log;
  // Held by pointer, so that the addresses captured by threads and handlers stay valid.
  std::vector<std::unique_ptr<Worker>> workers;
  std::optional<tcp::acceptor> acceptor;  // on the first worker
  std::optional<asio::steady_timer> acceptRetry;
  std::optional<asio::thread_pool> storePool;
  // Needs no atomic: only Accept changes it, on the first worker's thread.
  std::size_t nextWorker = 0;
  std::atomic<bool> stopping{false};
  // Set while existing requests may still finish; sockets accepted from then on are dropped.
  std::atomic<bool> draining{false};
  // Raised and lowered by Connection's constructor and destructor; ConfigServer::Drain waits for
  // it to reach zero.
  std::atomic<int> connections{0};
  std::thread refresher;
  // Makes a second Stop do nothing, as when the destructor follows a Drain. It is a plain bool, so
  // Start, Drain and Stop must not overlap.
  bool running = false;
};

// One client's connection, kept alive by the handler of whatever operation is pending; when none
// is left it is destroyed. It reads or writes but never both at once: Read leads to Process,
// Process to Flush, and Flush either writes or starts the next read.
class Connection : public std::enable_shared_from_this<Connection> {
 public:
  Connection(Server& server, Worker& worker, tcp::socket socket)
      : server_(server), worker_(worker), socket_(std::move(socket)), session_(server.handler) {
    server_.connections.fetch_add(1);
    server_.handler.metrics().ConnectionOpened();
  }
  ~Connection() {
    // `entry_` means something only after Start has put the connection in the list.
    if (registered_) worker_.connections.erase(entry_);
    server_.handler.metrics().ConnectionClosed();
    server_.connections.fetch_sub(1);
  }

  // Separate from the constructor because shared_from_this works only once a shared_ptr owns the
  // object.
  void Start() {
    error_code ignored;
    // Without this the read_some in WhenReadable could block the loop and every connection on it.
    socket_.non_blocking(true, ignored);
    const auto peer = socket_.remote_endpoint(ignored);
    if (!ignored) remote_ = peer.address().to_string();
    entry_ = worker_.connections.insert(worker_.connections.end(), this);
    registered_ = true;
    deadline_ = Clock::now() + server_.options.idleTimeout;
    Read();
  }
  Clock::time_point deadline() const { return deadline_; }
  // Ends the connection: its pending operations complete with an error and release it.
  void Abort() {
    error_code ignored;
    // Handlers run later from the loop, not inside close, so a caller may be walking the worker's
    // list while it aborts.
    socket_.close(ignored);
  }
  // The server is stopping: an idle connection ends now, a busy one after its answer.
  void BeginDrain() {
    draining_ = true;
    // Idle means no request partly received, no answer queued, being written or awaited from the
    // store, and no closing under way. Otherwise `draining_` makes Queue and Flush end the
    // connection after its answers.
    if (!session_.Receiving() && queued_.empty() && !writingNow_ && !waiting_ && !lingering_) Abort();
  }

 private:
  // An answer on its way out, with what its log line needs. The write buffers point into `output`,
  // so it must stay in place until the write ends. Status 0 marks interim text, which is not
  // logged.
  struct Answer {
    HttpOutput output;
    std::string method, path, note, userAgent;
    int status = 0;
    int route = 0;
    Clock::time_point start;
  };

  // Waits until bytes can be read, then reads them into the loop thread's buffer: a connection
  // holds no read buffer of its own while it waits (idle ones cost next to nothing).
  template <typename Then>
  void WhenReadable(Then then) {
    socket_.async_wait(tcp::socket::wait_read, [self = shared_from_this(), then](error_code ec) mutable {
      // Returning drops `self`, which releases the connection if nothing else holds it.
      if (ec) return;
      // Shared by all connections of this thread, so the view handed to `then` is good only until
      // `then` returns.
      thread_local std::array<char, kReadChunk> buffer;
      const std::size_t n = self->socket_.read_some(asio::buffer(buffer), ec);
      // Readiness can be a false alarm; wait again instead of treating it as an error.
      if (ec == asio::error::would_block || ec == asio::error::try_again) {
        self->WhenReadable(std::move(then));
        return;
      }
      then(ec, std::string_view(buffer.data(), n));
    });
  }

  // Asks for one read only. Flush starts the next one once the answers are out, so a client that
  // does not take its answers is not read from either.
  void Read() {
    WhenReadable([this](error_code ec, std::string_view bytes) { OnRead(ec, bytes); });
  }

  void OnRead(error_code ec, std::string_view bytes) {
    if (ec == asio::error::eof) {
      // A client may close its sending side and still await answers, so what has arrived is
      // processed below.
      session_.ReceiveEnd();
    } else if (ec) {
      return;
    } else {
      // The deadline runs from a request's first byte to its last, however it is spread out.
      if (!session_.Receiving()) requestDeadline_ = Clock::now() + server_.options.requestTimeout;
      session_.Receive(bytes);
      // With the default 10 s, bytes at 0 s and at 9 s both leave the deadline at 10 s.
      deadline_ = requestDeadline_;
    }
    Process();
  }

  // Takes out every request the session holds whole, until it needs more bytes or one request must
  // wait for the store. Stopping at that one keeps pipelined answers in the order of their
  // requests.
  void Process() {
    while (!waiting_) {
      ServerRequest request;
      ServerResponse refusal;
      const HttpSession::Event event = session_.Next(request, refusal);
      const auto now = Clock::now();
      if (event == HttpSession::Event::NeedMore || event == HttpSession::Event::Closed) {
        if (std::string interim = session_.TakeInterim(); !interim.empty())
          queued_.push_back({{interim, {}, {}}, {}, {}, {}, {}, 0, 0, now});
        break;
      }
      if (event == HttpSession::Event::Refused) {
        Queue(request, refusal, now);
        continue;
      }
      // The next pipelined request has already begun; its time starts now, not with the request
      // just taken.
      if (session_.Receiving()) requestDeadline_ = now + server_.options.requestTimeout;
      if (auto preflight = CorsPreflight(request)) {
        Queue(request, *preflight, now);
        continue;
      }
      if (auto answer = server_.handler.HandleFromMemory(request)) {
        Queue(request, *answer, now);
        continue;
      }
      // The store may take a while (or be away): wait for it off the event loop.
      waiting_ = true;
      // The sweep must not close a connection for the store's slowness, so it has no deadline
      // meanwhile.
      deadline_ = Clock::time_point::max();
      // `self` keeps the connection alive even if it is aborted meanwhile, and `now` travels along
      // so that the logged time includes the wait.
      asio::post(*server_.storePool, [self = shared_from_this(), request = std::move(request), now]() mutable {
        ServerResponse response = self->server_.handler.Handle(request);
        // Back to the connection's own loop, the one place where its fields may be changed.
        asio::post(self->socket_.get_executor(),
                   [self, request = std::move(request), response = std::move(response), now]() mutable {
                     self->waiting_ = false;
                     self->Queue(request, response, now);
                     // Goes on with requests that were received behind this one.
                     self->Process();
                   });
      });
    }
    // Also reached while waiting, so answers already made from memory go out without waiting for
    // the store.
    Flush();
  }

  // The fetch route's answer to a page of an allowed origin: its preflight, and the headers that
  // let the page read the configuration (and its ETag, for the next conditional fetch).
  bool CorsAllowed(const ServerRequest& request) const {
    if (!request.origin) return false;
    const std::string_view path = std::string_view(request.target).substr(0, request.target.find('?'));
    if (ConfigRequestHandler::RouteOf(path) != ConfigRequestHandler::Route::Fetch) return false;
    const auto& allowed = server_.options.corsOrigins;
    // Compared byte for byte: another port, letter case or a trailing slash makes a different
    // origin.
    return std::find(allowed.begin(), allowed.end(), *request.origin) != allowed.end();
  }
  std::optional<ServerResponse> CorsPreflight(const ServerRequest& request) const {
    if (request.method != "OPTIONS" || !CorsAllowed(request)) return std::nullopt;
    ServerResponse preflight;
    preflight.status = 204;
    // The allowed origin itself is added in Queue, as for every other answer. A browser may reuse
    // this one for 600 seconds.
    preflight.headers = {{"Access-Control-Allow-Methods", "GET, HEAD"},
                         {"Access-Control-Allow-Headers", "If-None-Match"},
                         {"Access-Control-Max-Age", "600"}};
    return preflight;
  }

  void Queue(const ServerRequest& request, const ServerResponse& given, Clock::time_point start) {
    // Comes before Respond below, so that the session knows this while it forms the answer.
    if (draining_) session_.CloseAfterAnswer();
    std::optional<ServerResponse> withCors;
    if (CorsAllowed(request)) {
      // A served document is shared through its pointer, so this copy does not duplicate its text.
      withCors = given;
      withCors->headers.emplace_back("Access-Control-Allow-Origin", *request.origin);
      withCors->headers.emplace_back("Access-Control-Expose-Headers", "ETag");
      // Keeps a cache from giving an answer made for one origin to a page of another.
      withCors->headers.emplace_back("Vary", "Origin");
    }
    const ServerResponse& response = withCors ? *withCors : given;
    const std::string_view path = std::string_view(request.target).substr(0, request.target.find('?'));
    // The user agent is only in the JSON lines.
    const bool json = server_.options.logFormat == ServerOptions::LogFormat::Json;
    queued_.push_back({session_.Respond(response), SafeMethod(request.method), LoggablePath(request.target),
                       response.logNote, json ? LoggablePath(request.userAgent.value_or("")) : std::string(),
                       response.status, static_cast<int>(ConfigRequestHandler::RouteOf(path)), start});
  }

  // Records an answer once its batch has been written or has failed. The time runs from when the
  // request was taken from the session, so it includes any wait for the store and for the write.
  void LogAnswer(const Answer& a, Clock::time_point now) {
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(now - a.start);
    const std::uint64_t bytes = a.output.head.size() + a.output.Body().size();
    server_.handler.metrics().Record(a.route, a.status, bytes, micros);
    if (server_.options.logFormat == ServerOptions::LogFormat::Json) {
      nlohmann::json line = {{"time", UtcTimestamp()},
                             {"remote", remote_},
                             {"method", a.method},
                             {"path", a.path},
                             {"status", a.status},
                             {"bytes", bytes},
                             {"duration_us", micros.count()},
                             {"user_agent", a.userAgent}};
      if (!a.note.empty()) line["note"] = a.note;
      // Bytes that are not valid UTF-8 are replaced; by default dump would throw on them.
      server_.log.Write(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
      return;
    }
    char time[32];
    // 1234 microseconds print as " 1.234 ms".
    std::snprintf(time, sizeof time, " %.3f ms", static_cast<double>(micros.count()) / 1000.0);
    server_.log.Write(UtcTimestamp() + " " + a.method + " " + a.path + " " + std::to_string(a.status) +
                      (a.note.empty() ? "" : " " + a.note) + time);
  }

  // Chooses the connection's next step: write what is queued, wait for the store, close, or read
  // on.
  void Flush() {
    // The running write calls Flush again when it ends; a second one beside it could mix their
    // bytes.
    if (writingNow_ || lingering_) return;
    if (queued_.empty()) {
      // The store's answer will come back through Process.
      if (waiting_) return;
      if (session_.Closing() || (draining_ && !session_.Receiving())) {
        Linger();
        return;
      }
      // A request partly received keeps the deadline set at its start; only an idle connection
      // gets a fresh one.
      deadline_ = session_.Receiving() ? requestDeadline_ : Clock::now() + server_.options.idleTimeout;
      Read();
      return;
    }
    // The buffers below point into `writing_`, so answers that come during the write gather in
    // `queued_` instead.
    writing_.swap(queued_);
    std::vector<asio::const_buffer> buffers;
    // All answers of the batch leave in one gathered write, in order.
    for (const Answer& a : writing_) {
      buffers.emplace_back(asio::buffer(a.output.head));
      const std::string_view body = a.output.Body();
      if (!body.empty()) buffers.emplace_back(asio::buffer(body.data(), body.size()));
    }
    writingNow_ = true;
    if (!waiting_) deadline_ = Clock::now() + kWriteTimeout;
    asio::async_write(socket_, buffers, [self = shared_from_this()](error_code ec, std::size_t) {
      self->writingNow_ = false;
      const auto now = Clock::now();
      for (const Answer& a : self->writing_) {
        if (a.status != 0) self->LogAnswer(a, now);
      }
      self->writing_.clear();
      if (ec) {
        self->Abort();
        return;
      }
      self->Flush();
    });
  }

  void Linger() {
    lingering_ = true;
    error_code ignored;
    socket_.shutdown(tcp::socket::shutdown_send, ignored);
    // Set once and not moved by Drain, so a client that keeps sending is still cut off by the
    // sweep.
    deadline_ = Clock::now() + kLingerTime;
    Drain();
  }

  // Reads and discards until the client closes or an error comes, starting itself again after each
  // read.
  void Drain() {
    WhenReadable([this](error_code ec, std::string_view) {
      if (ec) {
        Abort();
        return;
      }
      Drain();
    });
  }

  Server& server_;
  Worker& worker_;
  tcp::socket socket_;
  HttpSession session_;
  std::list<Connection*>::iterator entry_;
  bool registered_ = false;
  std::vector<Answer> queued_, writing_;
  bool writingNow_ = false, waiting_ = false, lingering_ = false, draining_ = false;
  std::string remote_;
  Clock::time_point deadline_{}, requestDeadline_{};
};

void Server::Accept() {
  // Workers take turns: with three of them the sockets go to 0, 1, 2, 0 and so on.
  Worker& target = *workers[nextWorker++ % workers.size()];
  acceptor->async_accept(target.context, [this, &target](error_code ec, tcp::socket socket) {
    if (stopping) return;
    if (ec) {
      // Drain or Stop has closed the acceptor, so there is nothing to retry.
      if (ec == asio::error::operation_aborted) return;
      // Out of descriptors or the like: try again in a moment instead of spinning.
      acceptRetry->expires_after(std::chrono::milliseconds(100));
      acceptRetry->async_wait([this](error_code e) {
        if (!e && !stopping) Accept();
      });
      return;
    }
    error_code ignored;
    // Sends small answers at once instead of holding them back to be joined with later data.
    socket.set_option(tcp::no_delay(true), ignored);
    auto accepted = std::make_shared<tcp::socket>(std::move(socket));
    // This handler runs on the first worker's thread, but the connection has to enter its own
    // worker's list from that worker's thread.
    asio::post(target.context, [this, &target, accepted] {
      if (stopping || draining) return;
      std::make_shared<Connection>(*this, target, std::move(*accepted))->Start();
    });
    Accept();
  });
}

// One timer per worker checks all its connections, instead of a timer for each of them.
void Server::Sweep(Worker& worker) {
  worker.sweep.expires_after(kSweepInterval);
  worker.sweep.async_wait([this, &worker](error_code ec) {
    if (ec || stopping) return;
    const auto now = Clock::now();
    for (Connection* c : worker.connections) {
      if (c->deadline() <= now) c->Abort();
    }
    Sweep(worker);
  });
}

}  // namespace

struct ConfigServer::Impl {
  Impl(ConfigStore& store, ServerOptions options) : server(store, std::move(options)) {}
  Server server;
};

ConfigServer::ConfigServer(ConfigStore& store, ServerOptions options)
    : impl_(std::make_unique<Impl>(store, std::move(options))) {}

// Threads still joinable at destruction would end the process, so they are stopped first.
ConfigServer::~ConfigServer() { Stop(); }

int ConfigServer::Start() {
  Server& s = impl_->server;
  int threads = s.options.threads;
  // hardware_concurrency may return 0 when it does not know; the clamp then gives one thread.
  if (threads <= 0) threads = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 16);
  for (int i = 0; i < threads; ++i) s.workers.push_back(std::make_unique<Worker>());
  s.storePool.emplace(static_cast<std::size_t>(std::max(1, s.options.storeThreads)));
  auto& context = s.workers.front()->context;
  try {
    const tcp::endpoint endpoint(asio::ip::make_address(s.options.bind), static_cast<unsigned short>(s.options.port));
    s.acceptor.emplace(context);
    s.acceptor->open(endpoint.protocol());
    // Lets a restarted server bind while old connections on the port are still timing out.
    s.acceptor->set_option(tcp::acceptor::reuse_address(true));
    s.acceptor->bind(endpoint);
    s.acceptor->listen(asio::socket_base::max_listen_connections);
    // The real port, which matters when port 0 was asked for.
    port_ = s.acceptor->local_endpoint().port();
  } catch (const std::exception& e) {
    // The acceptor belongs to a worker's context, so it goes before the workers. Nothing is left
    // running when this throws.
    s.acceptor.reset();
    s.workers.clear();
    s.storePool.reset();
    throw std::runtime_error("cannot listen on " + s.options.bind + ":" + std::to_string(s.options.port) + ": " +
                             e.what());
  }
  s.acceptRetry.emplace(context);
  // Done before any connection is accepted, so that the first fetches can already be answered from
  // memory.
  s.handler.Reload();
  s.running = true;
  for (auto& worker : s.workers) {
    // Set before the thread starts, while nothing else can touch the timer.
    s.Sweep(*worker);
    worker->thread = std::thread([w = worker.get()] { w->context.run(); });
  }
  asio::post(context, [&s] { s.Accept(); });
  s.refresher = std::thread([&s] {
    // Remembers a failed reload, so that the next round tries again even without a new change.
    bool stale = false;
    auto nextPing = Clock::now();
    while (!s.stopping) {
      const bool changed = s.store.WaitForChange(kChangeWait);
      if (changed || stale) stale = !s.handler.Reload();
      // The health check wants a store that answered lately, writes or none.
      if (Clock::now() >= nextPing) {
        s.handler.CheckStore();
        nextPing = Clock::now() + kPingInterval;
      }
    }
  });
  return port_;
}

void ConfigServer::Drain(std::chrono::milliseconds timeout) {
  if (!impl_) return;
  Server& s = impl_->server;
  if (!s.running) return;
  // Set before the posts below, so that sockets accepted but not yet handed over are dropped.
  s.draining = true;
  asio::post(s.workers.front()->context, [&s] {
    error_code ignored;
    s.acceptor->close(ignored);
  });
  for (auto& worker : s.workers) {
    asio::post(worker->context, [w = worker.get()] {
      for (Connection* c : std::vector<Connection*>(w->connections.begin(), w->connections.end())) c->BeginDrain();
    });
  }
  const auto deadline = Clock::now() + timeout;
  while (s.connections.load() > 0 && Clock::now() < deadline) std::this_thread::sleep_for(kDrainPoll);
  // Cuts off whatever outlived the timeout, then shuts down the threads.
  Stop();
}

void ConfigServer::Stop() {
  if (!impl_) return;
  Server& s = impl_->server;
  if (!s.running) return;
  s.running = false;
  s.stopping = true;
  // The acceptor and timers are used from their loop's thread, so they are closed there and not
  // from here.
  asio::post(s.workers.front()->context, [&s] {
    error_code ignored;
    s.acceptor->close(ignored);
    s.acceptRetry->cancel();
  });
  for (auto& worker : s.workers) {
    asio::post(worker->context, [w = worker.get()] {
      w->sweep.cancel();
      for (Connection* c : w->connections) c->Abort();
    });
  }
  s.refresher.join();
  // Waits for requests still with the store. Their answers are posted to the loops, which is why
  // the guards are released only after this.
  s.storePool->join();
  for (auto& worker : s.workers) worker->guard.reset();
  for (auto& worker : s.workers) worker->thread.join();
  // Last, because the loops write log lines until they end.
  s.log.Stop();
}

}  // namespace mh::config_server
