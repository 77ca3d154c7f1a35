#pragma once
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/main_thread_queue.h"

namespace cake_test {

// A fresh folder under the system temp folder, removed with everything in it on destruction.
class TempDir {
public:
    // The folder is named "<prefix>-" and six random characters.
    explicit TempDir(const std::string& prefix = "cake-test");
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// A program run to its end.
struct ProgramRun {
    int status = -1;     // exit status; -1 if it could not start or did not exit by itself
    std::string output;  // what it wrote to stdout and stderr, or why it could not start
};

// Runs a program found on PATH, without a shell and with an empty stdin, and waits for it.
ProgramRun RunProgram(const std::vector<std::string>& argv);

// A loopback test server whose first line of output is its port. Killed and reaped when
// this object goes.
class ServerProcess {
public:
    // argv[0] is a full path; `name` ("test web server") goes into the errors. With
    // `holdStdin` the server's stdin is a pipe kept open while this object lives, for servers
    // that quit when it closes (so they go with a test that dies); otherwise stdin is empty.
    // Throws std::runtime_error if the server does not start or reports no port in 15 s.
    ServerProcess(const std::vector<std::string>& argv, const std::string& name, bool holdStdin);
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    int Port() const { return port_; }

private:
    void Stop();

    pid_t pid_ = -1;
    int stdin_fd_ = -1;
    int port_ = 0;
};

// A loopback port that nothing listens on (bound, then released).
int UnusedLoopbackPort();

// Drains the queue until done() is true or the real-time limit passes; returns done().
// For waiting on real I/O (web, mail), never on the game clock.
bool DrainUntil(engine::MainThreadQueue& queue, const std::function<bool()>& done,
                std::chrono::milliseconds limit = std::chrono::seconds(10));

}  // namespace cake_test
