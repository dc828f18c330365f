// tobberly-board: the online leaderboard server of the game. See server/README.md.

#include <sys/socket.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <iostream>
#include <memory>
#include <thread>

#include <httplib.h>

#include "BoardService.h"
#include "Encoding.h"
#include "Options.h"
#include "RedisStore.h"
#include "SqliteStore.h"

namespace {

// The library listens with a backlog of 5; a burst of new connections (a benchmark, a load
// balancer starting up) would see refused or retried connects.
constexpr int kListenBacklog = 1024;
constexpr size_t kKeepAliveRequests = 10000;
// An idle keep-alive connection holds a worker thread, and a stop waits for it: keep it short.
constexpr time_t kKeepAliveSeconds = 2;

constexpr const char* kTextType = "text/plain; charset=utf-8";

// Sends `body` byte for byte. The library compresses a plain body itself, for every answer
// again and with brotli at its slowest setting when the client offers it (the game's client
// does), which made a read of a full board hundreds of times dearer; a body given by length and
// provider it leaves alone.
void SendBody(httplib::Response& response, board::BoardText body) {
    if (body->empty()) {
        response.set_content("", kTextType);
        return;
    }
    const size_t size = body->size();
    response.set_content_provider(size, kTextType,
                                  [body = std::move(body)](size_t offset, size_t length, httplib::DataSink& sink) {
                                      return sink.write(body->data() + offset, length);
                                  });
}

class HttpFront : public httplib::Server {
public:
    void RaiseBacklog() {
        ::listen(svr_sock_, kListenBacklog);
    }
};

std::string DefaultBoardsFile() {
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return (error ? std::filesystem::path("boards.json") : exe.parent_path() / "boards.json").string();
}

std::unique_ptr<board::Store> OpenStore(const board::Options& options, const board::Boards& boards) {
    if (options.storeKind == "redis") {
        return std::make_unique<board::RedisStore>(options.redisHost, options.redisPort, boards.Names());
    }
    return std::make_unique<board::SqliteStore>(options.sqlitePath, boards.Names());
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    bool help = false;
    const std::optional<board::Options> options =
        board::ParseOptions(std::vector<std::string>(argv + 1, argv + argc), error, help);
    if (help) {
        std::cout << board::kUsage;
        return 0;
    }
    if (!options) {
        std::cerr << "tobberly-board: " << error << "\n" << board::kUsage;
        return 2;
    }

    // Stop signals are taken by one thread with sigwait, so every other thread runs without them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    std::unique_ptr<board::BoardService> service;
    const std::string boardsPath = options->boardsPath.empty() ? DefaultBoardsFile() : options->boardsPath;
    try {
        board::Boards boards = board::Boards::Load(boardsPath);
        std::unique_ptr<board::Store> store = OpenStore(*options, boards);
        auto limiter = std::make_unique<board::RateLimiter>(options->ratePerSecond, options->rateBurst,
                                                            options->rateLimitLoopback);
        service = std::make_unique<board::BoardService>(std::move(boards), std::move(store), std::move(limiter));
        if (!options->replayChecker.empty()) {
            service->SetReplayChecker(std::make_unique<board::ReplayChecker>(
                options->replayChecker, options->checkerAssets, board::ReplayChecker::kDefaultTimeLimitSeconds,
                board::ReplayCheckLimits{options->replayChecks, options->replayQueue}));
        }
    } catch (const std::exception& e) {
        std::cerr << "tobberly-board: " << e.what() << "\n";
        return 1;
    }

    HttpFront front;
    const int threads = options->threads;
    front.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<size_t>(threads)); };
    // Responses go out as a header write and a body write; without this a client that delays
    // its acknowledgements waits 40 ms for the body. Accepted sockets inherit it on Linux.
    front.set_tcp_nodelay(true);
    // A daily replay is the only body the server takes.
    front.set_payload_max_length(board::ReplayChecker::kMaxReplayBytes + 1);
    front.set_keep_alive_max_count(kKeepAliveRequests);
    front.set_keep_alive_timeout(kKeepAliveSeconds);
    board::GzipCache gzipCache(service->BoardList().List().size());
    auto answer = [&service, &gzipCache](const httplib::Request& request, httplib::Response& response) {
        const board::Reply reply = service->Handle(request.method, request.target, request.remote_addr, request.body);
        response.status = reply.status;
        response.set_header("Cache-Control", "no-store");
        if (reply.retryAfterSeconds > 0) {
            response.set_header("Retry-After", std::to_string(reply.retryAfterSeconds));
        }
        board::BoardText body = reply.body;
        if (reply.board) {
            response.set_header("Vary", "Accept-Encoding");
            if (body->size() >= board::kCompressFrom &&
                board::AcceptsGzip(request.get_header_value("Accept-Encoding"))) {
                body = gzipCache.For(*reply.board, body);
                response.set_header("Content-Encoding", "gzip");
            }
        }
        SendBody(response, std::move(body));
    };
    // Everything is answered before routing except a POST, whose body the library reads first.
    front.set_pre_routing_handler([answer](const httplib::Request& request, httplib::Response& response) {
        if (request.method == "POST") {
            return httplib::Server::HandlerResponse::Unhandled;
        }
        answer(request, response);
        return httplib::Server::HandlerResponse::Handled;
    });
    front.Post(".*", answer);
    front.set_exception_handler([](const httplib::Request&, httplib::Response& response, std::exception_ptr) {
        response.status = 500;
        response.set_content("internal error\n", kTextType);
    });

    int port = options->port;
    if (port == 0) {
        port = front.bind_to_any_port(options->host);
    } else if (!front.bind_to_port(options->host, port)) {
        port = -1;
    }
    if (port < 0) {
        std::cerr << "tobberly-board: cannot listen on " << options->host << ":" << options->port << "\n";
        return 1;
    }
    front.RaiseBacklog();
    const std::string shownHost =
        options->host.find(':') != std::string::npos ? "[" + options->host + "]" : options->host;
    std::cout << "tobberly-board: listening on http://" << shownHost << ":" << port << "/lb/ ("
              << service->BoardList().List().size() << " boards from " << boardsPath << ", store "
              << (options->storeKind == "redis"
                      ? "redis://" + options->redisHost + ":" + std::to_string(options->redisPort)
                      : "sqlite:" + options->sqlitePath)
              << ")" << std::endl;

    std::thread stopper([&front, stopSignals] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        front.stop();
    });
    const bool served = front.listen_after_bind();
    if (!served) {
        std::cerr << "tobberly-board: the listening socket failed\n";
    }
    // After a stop signal the stopper has returned; otherwise wake it so it can be joined.
    pthread_kill(stopper.native_handle(), SIGTERM);
    stopper.join();
    service.reset();
    return served ? 0 : 1;
}
