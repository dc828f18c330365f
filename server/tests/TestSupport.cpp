/*
 * Gives the tests real processes to talk to: the board server and redis-server, each forked from
 * here and reached over loopback, plus temporary directories and a small GET helper. Constructors
 * start a child and return once it answers or a test failure has been recorded; destructors
 * terminate it and wait for it. A pid of -1 means there is no child to stop, so stopping twice
 * does nothing. Ports are chosen at run time, so tests need no fixed port number.
 */
#include "TestSupport.h"

#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include <gtest/gtest.h>
#include <hiredis/hiredis.h>

namespace board::test {

namespace {

// In the child, stdoutFd replaces standard output and closeFd, the pipe end that belongs to the
// parent, is closed; -1 skips either step. The parent gets fork's result unchanged.
pid_t Spawn(const std::vector<std::string>& command, int stdoutFd, int closeFd = -1) {
    const pid_t pid = fork();
    if (pid == 0) {
        if (closeFd >= 0) {
            close(closeFd);
        }
        if (stdoutFd >= 0) {
            dup2(stdoutFd, STDOUT_FILENO);
        }
        std::vector<char*> argv;
        for (const std::string& part : command) {
            argv.push_back(const_cast<char*>(part.c_str()));
        }
        // execvp finds the end of the argument list by this null pointer. The char pointers borrow
        // from command, which stays alive in the child's copy of memory.
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        // Reached only if execvp failed. _exit skips the exit handlers and stdio flushing that the
        // child inherited from the test program.
        _exit(127);
    }
    return pid;
}

void StopProcess(pid_t pid, int signal) {
    // The guard matters because kill treats 0 and -1 as whole groups of processes, not as one
    // child.
    if (pid > 0) {
        kill(pid, signal);
        // Waiting reaps the child, so it is really gone, and its port with it, when this returns.
        waitpid(pid, nullptr, 0);
    }
}

int FreeLoopbackPort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The port in address is still zero, which asks the kernel to pick a free one; getsockname
    // then reads back the choice.
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
}

}  // namespace

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tobberly-board-XXXXXX").string();
    // mkdtemp overwrites the six X characters in place, hence the writable pattern.
    m_path = mkdtemp(pattern.data());
}

TempDir::~TempDir() {
    std::error_code ignored;
    // The error_code overload reports failure without throwing, which a destructor must not do.
    std::filesystem::remove_all(m_path, ignored);
}

ServerProcess::ServerProcess(const std::vector<std::string>& arguments) {
    std::vector<std::string> command = {TOBBERLY_BOARD_EXE, "--listen", "127.0.0.1:0"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    int fds[2];
    if (pipe(fds) != 0) {
        ADD_FAILURE() << "no pipe";
        return;
    }
    m_pid = Spawn(command, fds[1], fds[0]);
    // The parent must drop its copy of the write end, or the read loop below would never see end
    // of file when the child exits without printing a line.
    close(fds[1]);
    // The first line names the port; read it byte by byte so nothing after it is swallowed.
    std::string line;
    char c = 0;
    while (read(fds[0], &c, 1) == 1 && c != '\n') {
        line += c;
    }
    close(fds[0]);
    const std::string marker = "http://127.0.0.1:";
    const size_t at = line.find(marker);
    if (at == std::string::npos) {
        ADD_FAILURE() << "tobberly-board did not start: '" << line << "'";
        return;
    }
    m_port = std::atoi(line.c_str() + at + marker.size());
}

ServerProcess::~ServerProcess() {
    StopProcess(m_pid, SIGTERM);
}

httplib::Client ServerProcess::Client() const {
    httplib::Client client("127.0.0.1", m_port);
    client.set_connection_timeout(2);
    client.set_read_timeout(10);
    client.set_url_encode(false);
    return client;
}

void ServerProcess::KillHard() {
    StopProcess(m_pid, SIGKILL);
    // Forgetting the pid keeps the destructor from signalling a process that has already been
    // reaped.
    m_pid = -1;
}

bool RedisProcess::Installed() {
    return std::system("command -v redis-server >/dev/null 2>&1") == 0;
}

RedisProcess::RedisProcess(const std::string& directory) {
    // A port found free can be taken before redis binds it; a few tries make that harmless.
    for (int attempt = 0; attempt < 5 && m_pid < 0; ++attempt) {
        m_port = FreeLoopbackPort();
        const pid_t pid = Spawn({"redis-server", "--port", std::to_string(m_port), "--bind", "127.0.0.1", "--dir",
                                 directory, "--save", "", "--appendonly", "yes", "--appendfsync", "always",
                                 "--loglevel", "warning", "--logfile", directory + "/redis.log"},
                                -1);
        // Each attempt has its own ten seconds, so five slow attempts can take most of a minute.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline) {
            if (waitpid(pid, nullptr, WNOHANG) == pid) {
                break;  // it exited: most likely the port was taken
            }
            const timeval timeout{1, 0};
            redisContext* context = redisConnectWithTimeout("127.0.0.1", m_port, timeout);
            redisReply* reply =
                context && !context->err ? static_cast<redisReply*>(redisCommand(context, "PING")) : nullptr;
            // A status reply is the normal answer to PING; an error reply also proves a connection
            // but does not count as ready.
            const bool up = reply && reply->type == REDIS_REPLY_STATUS;
            // Both hiredis free functions accept null, which is what is left when no connection or
            // reply came.
            freeReplyObject(reply);
            redisFree(context);
            if (up) {
                m_pid = pid;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        if (m_pid < 0) {
            StopProcess(pid, SIGKILL);
        }
    }
    if (m_pid < 0) {
        ADD_FAILURE() << "redis-server did not start; see " << directory << "/redis.log";
    }
}

RedisProcess::~RedisProcess() {
    Stop();
}

void RedisProcess::Stop() {
    StopProcess(m_pid, SIGTERM);
    m_pid = -1;
}

Answer Get(httplib::Client& client, const std::string& path) {
    const httplib::Result result = client.Get(path.c_str());
    if (!result) {
        // Status 0 is no HTTP status, so a caller can tell a failed connection from an error the
        // server sent.
        return Answer{0, "no answer: " + httplib::to_string(result.error())};
    }
    return Answer{result->status, result->body};
}

}  // namespace board::test
