#pragma once

#include <sys/types.h>

#include <memory>
#include <string>
#include <vector>

#include <httplib.h>

namespace board::test {

// A fresh directory under /tmp, removed with everything in it at the end of the test.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::string& Path() const {
        return m_path;
    }
    std::string File(const std::string& name) const {
        return m_path + "/" + name;
    }

private:
    std::string m_path;
};

// The real tobberly-board executable on a free loopback port.
class ServerProcess {
public:
    // Starts the server with these arguments after --listen 127.0.0.1:0 and waits for its
    // "listening" line. Fails the test (fatally) if it does not come.
    explicit ServerProcess(const std::vector<std::string>& arguments);
    ~ServerProcess();

    int Port() const {
        return m_port;
    }
    httplib::Client Client() const;
    void KillHard();

private:
    pid_t m_pid = -1;
    int m_port = 0;
};

// redis-server started for one test on a free loopback port, with every write fsynced.
class RedisProcess {
public:
    // Whether redis-server is on the PATH.
    static bool Installed();
    explicit RedisProcess(const std::string& directory);
    ~RedisProcess();
    int Port() const {
        return m_port;
    }
    void Stop();

private:
    pid_t m_pid = -1;
    int m_port = 0;
};

// A status and body from GET `path` (sent as given, escapes and all).
struct Answer {
    int status = 0;
    std::string body;
};
Answer Get(httplib::Client& client, const std::string& path);

}  // namespace board::test
