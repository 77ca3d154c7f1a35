#pragma once
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/main_thread_queue.h"

namespace cake_test {

// The loopback web server of tests/fixtures/servers/http_server.py, run for one test.
// Besides the files of its root it answers /slow?ms=N, /hang, /endless, /big?bytes=N
// (&nolength=1), /status/N and /redirect?to=URL. Stopped when this object goes.
class HttpTestServer {
public:
    struct Tls {
        std::string cert_file;
        std::string key_file;
    };

    // Serves tests/fixtures by default; throws std::runtime_error if it does not come up.
    explicit HttpTestServer(std::filesystem::path root = CAKE_TEST_FIXTURES, std::optional<Tls> tls = {});
    ~HttpTestServer();
    HttpTestServer(const HttpTestServer&) = delete;
    HttpTestServer& operator=(const HttpTestServer&) = delete;

    int Port() const { return port_; }
    // "http://127.0.0.1:<port>" + path (https with Tls); path starts with '/'.
    std::string Url(const std::string& path) const;
    // The same server under the name "localhost", for certificates made for that name.
    std::string UrlByName(const std::string& path) const;

private:
    pid_t pid_ = -1;
    int stdin_fd_ = -1;
    int port_ = 0;
    bool tls_ = false;
};

// Percent-encodes everything but unreserved characters, for /redirect?to=...
std::string UrlEncode(const std::string& text);

// A fresh folder under the system temp folder, removed with everything in it on destruction.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Runs a program (no shell) and returns its exit status, or -1 if it could not run.
int RunProgram(const std::vector<std::string>& argv);

// Makes a self-signed certificate with openssl, valid for the given host names and IP addresses.
// The certificate file doubles as the CA file a client trusts.
struct TestCertificate {
    std::string cert_file;
    std::string key_file;
};
TestCertificate MakeSelfSignedCertificate(const std::filesystem::path& dir, const std::string& name,
                                          const std::vector<std::string>& dns_names,
                                          const std::vector<std::string>& ip_addresses);

// Drains the queue until done() is true or the real-time limit passes; returns done().
// For waiting on real I/O (web, mail), never on the game clock.
bool DrainUntil(engine::MainThreadQueue& queue, const std::function<bool()>& done,
                std::chrono::milliseconds limit = std::chrono::seconds(10));

}  // namespace cake_test
