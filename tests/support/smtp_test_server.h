#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/test_process.h"

namespace cake_test {

// One message the test mail server accepted.
struct SmtpMessage {
    std::string raw;   // as received, SMTP's dot-stuffing undone, CRLF line breaks
    std::vector<std::pair<std::string, std::string>> headers;  // in order, unfolded
    std::string body;  // everything after the blank line, as received
    // The envelope and session.
    std::string mailFrom;
    std::vector<std::string> rcptTo;
    std::string login;
    bool tls = false;
    // What a mail reader makes of it: subject with encoded words decoded, body with the
    // transfer encoding and charset undone.
    std::string subject;
    std::string decodedBody;

    // The first header of that name (any case), or "" when there is none.
    std::string Header(const std::string& name) const;
    size_t HeaderCount(const std::string& name) const;
};

// The loopback mail server of tests/fixtures/servers/smtp_server.py, with a certificate
// authority and server certificate made for it with openssl. Stopped when this object goes.
class SmtpTestServer {
public:
    enum class Certificate {
        Trusted,      // signed by the CA of CaFile(), for "localhost" and 127.0.0.1
        UntrustedCa,  // same names, signed by another CA nobody trusts
        WrongHost,    // signed by the CA of CaFile(), but for another host name
    };
    struct Options {
        std::string user = "reports@cake.test";
        std::string password = "Sugar-Flour-4821";
        Certificate certificate = Certificate::Trusted;
        bool starttls = true;  // false: the server offers no STARTTLS at all
        int slowMs = 0;        // delay before answering the end of DATA
    };

    // Throws std::runtime_error when the certificates cannot be made or the server does not come up.
    explicit SmtpTestServer(Options options);
    SmtpTestServer() : SmtpTestServer(Options{}) {}
    SmtpTestServer(const SmtpTestServer&) = delete;
    SmtpTestServer& operator=(const SmtpTestServer&) = delete;

    int Port() const { return process_->Port(); }
    // The certificate authority a client should trust.
    std::string CaFile() const { return (dir_.Path() / "ca.pem").string(); }
    const Options& Settings() const { return options_; }

    // Every message accepted so far, in the order of arrival.
    std::vector<SmtpMessage> Messages() const;
    // One line per login attempt: "<mechanism> <login> ok|refused".
    std::vector<std::string> AuthAttempts() const;

private:
    void MakeCertificates();

    Options options_;
    TempDir dir_{"cake-smtp"};
    std::optional<ServerProcess> process_;
};

}  // namespace cake_test
