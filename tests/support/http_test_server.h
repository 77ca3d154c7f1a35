#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/test_process.h"

namespace cake_test {

// The loopback web server of tests/fixtures/servers/http_server.py, run for one test.
// Besides the files of its root it answers /slow?ms=N, /hang, /endless (&every_ms=N trickles), /big?bytes=N
// (&nolength=1), /status/N and /redirect?to=URL. Stopped when this object goes.
class HttpTestServer {
public:
    struct Tls {
        std::string cert_file;
        std::string key_file;
    };

    // Serves tests/fixtures by default; throws std::runtime_error if it does not come up.
    explicit HttpTestServer(std::filesystem::path root = CAKE_TEST_FIXTURES, std::optional<Tls> tls = {});
    HttpTestServer(const HttpTestServer&) = delete;
    HttpTestServer& operator=(const HttpTestServer&) = delete;

    int Port() const { return process_.Port(); }
    // "http://127.0.0.1:<port>" + path (https with Tls); path starts with '/'.
    std::string Url(const std::string& path) const;
    // The same server under the name "localhost", for certificates made for that name.
    std::string UrlByName(const std::string& path) const;

private:
    bool tls_ = false;
    ServerProcess process_;
};


// Makes a self-signed certificate with openssl, valid for the given host names and IP addresses.
// The certificate file doubles as the CA file a client trusts.
struct TestCertificate {
    std::string cert_file;
    std::string key_file;
};
TestCertificate MakeSelfSignedCertificate(const std::filesystem::path& dir, const std::string& name,
                                          const std::vector<std::string>& dns_names,
                                          const std::vector<std::string>& ip_addresses);

}  // namespace cake_test
