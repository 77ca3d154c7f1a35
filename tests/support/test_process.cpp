/*
 * Starts child programs with posix_spawn for tests in two ways: RunProgram collects a child's
 * joined stdout and stderr to the end and then reaps it, while ServerProcess leaves its child
 * running once the first output has given a port. Both hand the child a pipe and close their own
 * copy of its write end before reading. ServerProcess owns the pid and the held stdin until Stop,
 * which serves the destructor and a start that reports no port. The rest gives tests a scratch
 * folder, a free port number and a timed wait on a queue.
 */
#include "tests/support/test_process.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace cake_test {
namespace {

// The pointers lead into the strings of `args`, so `args` must outlive the result unchanged. The
// closing null is how the spawn calls find the end of the list.
std::vector<char*> ArgvPointers(const std::vector<std::string>& args) {
    std::vector<char*> out;
    for (const auto& a : args) out.push_back(const_cast<char*>(a.c_str()));
    out.push_back(nullptr);
    return out;
}

// The first line `fd` gives within `limit`, or what came before the limit or the end.
std::string ReadFirstLine(int fd, std::chrono::milliseconds limit) {
    std::string line;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // Reads come in blocks of up to 64 bytes, so the result can run past the first newline:
    // "8080\nready\n" may come back whole.
    while (line.find('\n') == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd p{fd, POLLIN, 0};
        // poll gets just the time left, so output that trickles in cannot stretch the limit. A
        // negative timeout would make it wait without end, hence the test before it.
        if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
        char buf[64];
        ssize_t n = read(fd, buf, sizeof buf);
        if (n <= 0) break;
        line.append(buf, static_cast<size_t>(n));
    }
    return line;
}

}  // namespace

TempDir::TempDir(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    // mkdtemp replaces the X's in place, so path_ is taken from the pattern after the call.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of the destructor, which
    // would end the test program.
    std::filesystem::remove_all(path_, ignored);
}

ProgramRun RunProgram(const std::vector<std::string>& args) {
    ProgramRun run;
    if (args.empty()) return run;
    // Close-on-exec, so that nothing started meanwhile holds the pipe open.
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) {
        run.output = "pipe failed";
        return run;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // The copies made by dup2 lose the close-on-exec flag, so the child keeps its stdout and
    // stderr while the pipe's own descriptors go at exec.
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
    auto argv = ArgvPointers(args);
    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // While this copy of the write end is open, the read loop below would never see the end of the
    // output.
    close(out[1]);
    // posix_spawnp returns the error number itself, so the text comes from rc and not from errno.
    if (rc != 0) {
        close(out[0]);
        run.output = "cannot start " + args[0] + ": " + std::strerror(rc);
        return run;
    }
    char buffer[512];
    // Read to the end before waiting: a child with more output than the pipe holds would block on
    // its write and never exit.
    for (;;) {
        const ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n > 0) run.output.append(buffer, static_cast<size_t>(n));
        else if (n < 0 && errno == EINTR) continue;
        else break;
    }
    close(out[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return run;
    }
    // An exit with 3 gives 3; a child ended by a signal gives -1.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

ServerProcess::ServerProcess(const std::vector<std::string>& args, const std::string& name, bool holdStdin) {
    // Close-on-exec, so that servers started side by side do not hold each other's pipes.
    int out[2], in[2] = {-1, -1};
    if (pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    if (holdStdin && pipe2(in, O_CLOEXEC) != 0) {
        close(out[0]);
        close(out[1]);
        throw std::runtime_error("pipe failed");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child gets the read end and this process keeps in[1]. If the test dies, the system
    // closes in[1] and the server sees its stdin end.
    if (holdStdin) posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    else posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    auto argv = ArgvPointers(args);
    const int rc = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (holdStdin) {
        close(in[0]);
        stdin_fd_ = in[1];
    }
    if (rc != 0) {
        close(out[0]);
        // A constructor that throws gets no destructor call, so the descriptors are closed by hand
        // here.
        if (stdin_fd_ >= 0) close(stdin_fd_);
        throw std::runtime_error("could not start the " + name + ": " + std::strerror(rc));
    }

    const std::string line = ReadFirstLine(out[0], std::chrono::seconds(15));
    close(out[0]);
    try {
        // stoi stops at the first character that is no digit, so "8080\n" gives 8080; an empty
        // line or plain words throw and end as 0.
        port_ = std::stoi(line);
    } catch (...) {
        port_ = 0;
    }
    if (port_ <= 0) {
        Stop();
        throw std::runtime_error("the " + name + " did not report its port (got \"" + line + "\")");
    }
}

ServerProcess::~ServerProcess() { Stop(); }

void ServerProcess::Stop() {
    // The reset to -1 makes a second call harmless, as after a failed start. Waiting after the
    // kill leaves no zombie behind.
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
        }
        pid_ = -1;
    }
    if (stdin_fd_ >= 0) {
        close(stdin_fd_);
        stdin_fd_ = -1;
    }
}

int UnusedLoopbackPort() {
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) throw std::runtime_error("socket failed");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The port in the zeroed address is 0, which asks the system to pick a free one; getsockname
    // then reads back which it was.
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        close(fd);
        throw std::runtime_error("could not find a free loopback port");
    }
    close(fd);
    return ntohs(address.sin_port);
}

bool DrainUntil(engine::MainThreadQueue& queue, const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        // Draining and asking done() come before the look at the clock, so even a limit of zero
        // gets one full pass.
        queue.Drain();
        if (done()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

}  // namespace cake_test
