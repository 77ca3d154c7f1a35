#include "tests/support/http_test_server.h"

#include <stdexcept>

namespace cake_test {
namespace {

std::vector<std::string> ServerArgs(const std::filesystem::path& root, const std::optional<HttpTestServer::Tls>& tls) {
    std::vector<std::string> args = {"/usr/bin/python3", std::string(CAKE_TEST_FIXTURES) + "/servers/http_server.py",
                                     root.string(), "--watch-stdin"};
    if (tls) {
        args.push_back("--tls");
        args.push_back(tls->cert_file);
        args.push_back(tls->key_file);
    }
    return args;
}

}  // namespace

// The server quits when its stdin closes, so it goes even with a test that crashes.
HttpTestServer::HttpTestServer(std::filesystem::path root, std::optional<Tls> tls)
    : tls_(tls.has_value()), process_(ServerArgs(root, tls), "test web server", true) {}

std::string HttpTestServer::Url(const std::string& path) const {
    return std::string(tls_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(Port()) + path;
}

std::string HttpTestServer::UrlByName(const std::string& path) const {
    return std::string(tls_ ? "https" : "http") + "://localhost:" + std::to_string(Port()) + path;
}


TestCertificate MakeSelfSignedCertificate(const std::filesystem::path& dir, const std::string& name,
                                          const std::vector<std::string>& dns_names,
                                          const std::vector<std::string>& ip_addresses) {
    TestCertificate cert{(dir / (name + ".crt")).string(), (dir / (name + ".key")).string()};
    std::string alt;
    for (const auto& d : dns_names) alt += (alt.empty() ? "" : ",") + std::string("DNS:") + d;
    for (const auto& ip : ip_addresses) alt += (alt.empty() ? "" : ",") + std::string("IP:") + ip;
    // -nodes leaves the key unencrypted, so nothing has to supply a passphrase.
    std::vector<std::string> args = {"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt",
                                     "ec_paramgen_curve:prime256v1", "-nodes", "-days", "2",
                                     "-keyout", cert.key_file, "-out", cert.cert_file,
                                     "-subj", "/CN=" + name};
    if (!alt.empty()) {
        args.push_back("-addext");
        args.push_back("subjectAltName=" + alt);
    }
    if (RunProgram(args).status != 0) throw std::runtime_error("openssl could not make a test certificate");
    return cert;
}

}  // namespace cake_test
