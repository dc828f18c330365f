#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include <httplib.h>

extern char** environ;

namespace testing_support {

// The real board server (tobberly-board) as a child process on loopback, with a store of its own
// in a fresh folder. Port 0 lets the server pick a free port, which it names on its first line.
class BoardServer {
public:
    // `extra`: more of the server's options (e.g. --replay-checker EXE).
    BoardServer(const std::string& folder, int port = 0, std::vector<std::string> extra = {})
        : m_folder(folder), m_extra(std::move(extra)) {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        Start(port);
    }
    ~BoardServer() {
        Stop();
    }
    BoardServer(const BoardServer&) = delete;
    BoardServer& operator=(const BoardServer&) = delete;

    bool Running() const {
        return m_pid > 0 && m_port > 0;
    }
    int Port() const {
        return m_port;
    }
    std::string BaseAddress() const {
        return "http://127.0.0.1:" + std::to_string(m_port) + "/lb/";
    }

    // Posts a score as a player would; true when the server took it.
    bool Post(const std::string& writeCode, const std::string& escapedName, int score) {
        httplib::Client client("127.0.0.1", m_port);
        auto answer = client.Get("/lb/" + writeCode + "/add-pipe/" + escapedName + "/" + std::to_string(score));
        return answer && answer->status == 200;
    }
    // Posts a run's replay to a replay-checked board; the status (0 without an answer).
    int PostReplay(const std::string& writeCode, const std::string& escapedName, const std::string& replay) {
        httplib::Client client("127.0.0.1", m_port);
        auto answer = client.Post("/lb/" + writeCode + "/add-replay/" + escapedName, replay, "text/plain");
        return answer ? answer->status : 0;
    }
    std::string Board(const std::string& readCode) {
        httplib::Client client("127.0.0.1", m_port);
        auto answer = client.Get("/lb/" + readCode + "/pipe");
        return answer ? answer->body : std::string();
    }

    void Stop() {
        if (m_pid > 0) {
            // A clean stop waits for idle keep-alive connections; a test has no need to.
            ::kill(m_pid, SIGTERM);
            int status = 0;
            for (int i = 0; i < 50 && ::waitpid(m_pid, &status, WNOHANG) == 0; ++i) {
                ::usleep(10000);
            }
            if (::waitpid(m_pid, &status, WNOHANG) == 0) {
                ::kill(m_pid, SIGKILL);
                ::waitpid(m_pid, &status, 0);
            }
            m_pid = -1;
        }
        if (m_out >= 0) {
            ::close(m_out);
            m_out = -1;
        }
    }

    void Start(int port) {
        int pipeEnds[2];
        if (::pipe(pipeEnds) != 0) {
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
        // Its own log, so that a server outliving a crashed test holds none of the test's output.
        const std::string log = (std::filesystem::path(m_folder) / "server.log").string();
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const std::string listen = "127.0.0.1:" + std::to_string(port);
        const std::string store = "sqlite:" + (std::filesystem::path(m_folder) / "boards.sqlite3").string();
        std::vector<std::string> args = {TOBBERLY_BOARD_EXE, "--listen", listen, "--store", store};
        args.insert(args.end(), m_extra.begin(), m_extra.end());
        std::vector<char*> argv;
        for (std::string& arg : args) {
            argv.push_back(arg.data());
        }
        argv.push_back(nullptr);
        const int spawned = posix_spawn(&m_pid, TOBBERLY_BOARD_EXE, &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipeEnds[1]);
        m_out = pipeEnds[0];
        if (spawned != 0) {
            m_pid = -1;
            return;
        }
        // "tobberly-board: listening on http://127.0.0.1:PORT/lb/ (...)"
        std::string line;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
            pollfd ready{m_out, POLLIN, 0};
            if (::poll(&ready, 1, 100) > 0) {
                char buffer[256];
                const ssize_t got = ::read(m_out, buffer, sizeof buffer);
                if (got <= 0) {
                    break;
                }
                line.append(buffer, static_cast<size_t>(got));
            }
        }
        std::smatch match;
        if (std::regex_search(line, match, std::regex(R"(127\.0\.0\.1:(\d+)/lb/)"))) {
            m_port = std::stoi(match[1]);
        }
    }

private:
    std::string m_folder;
    std::vector<std::string> m_extra;
    pid_t m_pid = -1;
    int m_out = -1;
    int m_port = 0;
};

}  // namespace testing_support
