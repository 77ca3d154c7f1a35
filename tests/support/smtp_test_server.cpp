/*
 * Runs a Python mail server with certificates made for the occasion and reads back what it stored.
 * The constructor makes the mail folder and the certificates before it starts the process, since
 * their paths are on its command line. Results then come through files in that folder: Messages()
 * joins an .eml with the .json of the same stem, and AuthAttempts() reads auth.log. Both read the
 * disk afresh at each call, so a test can poll them while the server works.
 */
#include "tests/support/smtp_test_server.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

namespace cake_test {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, not as an error; AuthAttempts() relies on
// this while there is no log yet.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out) throw std::runtime_error("could not write " + path.string());
}

std::string Lower(std::string text) {
    // The unsigned char matters: std::tolower is undefined for the negative values a plain char
    // can have.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Runs a program to its end; a failure says what it printed.
void Run(const std::vector<std::string>& args) {
    // The error text uses args[1], so a command needs at least one argument after the program's
    // name.
    const ProgramRun run = RunProgram(args);
    if (run.status != 0) throw std::runtime_error(args[0] + " " + args[1] + " failed: " + run.output);
}

// Headers up to the first blank line, continuation lines joined to the one before.
void ParseHeaders(SmtpMessage& message) {
    // Needs message.raw filled in. "A: 1\r\n b\r\n\r\nHi" gives the header A with value "1 b" and
    // the body "Hi". With no blank line, everything counts as headers and the body is empty.
    const std::string& raw = message.raw;
    size_t split = raw.find("\r\n\r\n");
    std::string head = raw.substr(0, split == std::string::npos ? raw.size() : split);
    message.body = split == std::string::npos ? "" : raw.substr(split + 4);
    std::istringstream lines(head);
    std::string line;
    while (std::getline(lines, line)) {
        // getline cuts at the line feed and leaves the carriage return of each CRLF behind.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // The leading blank of a continuation stays in the value as the separator. A continuation
        // with no header before it falls through and is treated as an ordinary line.
        if (!line.empty() && (line[0] == ' ' || line[0] == '\t') && !message.headers.empty()) {
            message.headers.back().second += line;
            continue;
        }
        size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        std::string value = line.substr(colon + 1);
        // For a value of nothing but blanks, find_first_not_of gives npos and the erase empties
        // it.
        value.erase(0, value.find_first_not_of(" \t"));
        message.headers.emplace_back(line.substr(0, colon), value);
    }
}

}  // namespace

// An empty result can mean a missing header or one with an empty value; HeaderCount() tells the
// two apart.
std::string SmtpMessage::Header(const std::string& name) const {
    for (const auto& [key, value] : headers) {
        if (Lower(key) == Lower(name)) return value;
    }
    return "";
}

size_t SmtpMessage::HeaderCount(const std::string& name) const {
    return static_cast<size_t>(std::count_if(headers.begin(), headers.end(), [&](const auto& h) {
        return Lower(h.first) == Lower(name);
    }));
}

SmtpTestServer::SmtpTestServer(Options options) : options_(std::move(options)) {
    fs::create_directory(dir_.Path() / "mail");
    MakeCertificates();

    const fs::path& dir = dir_.Path();
    std::vector<std::string> args = {"/usr/bin/python3",
                                     std::string(CAKE_TEST_FIXTURES) + "/servers/smtp_server.py",
                                     "--user", options_.user,
                                     "--password", options_.password,
                                     "--out", (dir / "mail").string(),
                                     "--cert", (dir / "server.pem").string(),
                                     "--key", (dir / "server.key").string(),
                                     "--slow-ms", std::to_string(options_.slowMs)};
    if (!options_.starttls) args.push_back("--no-starttls");
    // process_ is optional so that it can start here, after the files it needs exist. It is
    // declared after dir_ and so destroyed first, which ends the server before its folder is
    // removed.
    process_.emplace(args, "test mail server", false);
}

// Works in the order the signatures need: the authority's own key and certificate, then the
// server's key and request, then the server certificate signed by the chosen authority. A failing
// openssl run throws and stops the rest.
void SmtpTestServer::MakeCertificates() {
    auto dir = [&](const std::string& name) { return (dir_.Path() / name).string(); };
    const std::vector<std::string> ecKey = {"-newkey", "ec", "-pkeyopt",
                                            "ec_paramgen_curve:prime256v1", "-nodes"};
    auto makeCa = [&](const std::string& stem, const std::string& name) {
        // A verifying client accepts a certificate as an issuer by its CA:TRUE and keyCertSign, so
        // the authority's config must have both.
        WriteFile(dir_.Path() / (stem + ".cnf"),
                  "[req]\ndistinguished_name = dn\nprompt = no\nx509_extensions = ext\n"
                  "[dn]\nCN = " + name + "\n"
                  "[ext]\nbasicConstraints = critical, CA:TRUE\n"
                  "keyUsage = critical, keyCertSign, cRLSign\nsubjectKeyIdentifier = hash\n");
        std::vector<std::string> args = {"openssl", "req", "-x509", "-days", "2"};
        args.insert(args.end(), ecKey.begin(), ecKey.end());
        args.insert(args.end(), {"-config", dir(stem + ".cnf"), "-keyout",
                                 dir(stem + ".key"), "-out", dir(stem + ".pem")});
        Run(args);
    };
    // Made in every case, because CaFile() names ca.pem even when the other authority signs.
    makeCa("ca", "Cake Test Mail CA");
    std::string signer = "ca";
    // The names still match here, but the chain leads to an authority that is not in ca.pem, so a
    // client trusting only that file fails on the signer alone.
    if (options_.certificate == Certificate::UntrustedCa) {
        makeCa("other-ca", "Cake Untrusted CA");
        signer = "other-ca";
    }

    // With WrongHost the chain verifies and only the name check can fail. The alternative names
    // decide this, as clients look there before the common name, but both are kept in step.
    const bool rightName = options_.certificate != Certificate::WrongHost;
    const std::string altNames = rightName ? "DNS:localhost, IP:127.0.0.1" : "DNS:elsewhere.invalid";
    WriteFile(dir_.Path() / "server.cnf", "[req]\ndistinguished_name = dn\nprompt = no\n[dn]\nCN = " +
                                       std::string(rightName ? "localhost" : "elsewhere.invalid") +
                                       "\n");
    // The extensions are in a file of their own because openssl x509 takes them from -extfile when
    // it signs, not from the request.
    WriteFile(dir_.Path() / "server-ext.cnf",
              "[ext]\nbasicConstraints = CA:FALSE\nkeyUsage = critical, digitalSignature\n"
              "extendedKeyUsage = serverAuth\nsubjectAltName = " + altNames + "\n"
              "subjectKeyIdentifier = hash\nauthorityKeyIdentifier = keyid\n");
    std::vector<std::string> request = {"openssl", "req", "-new"};
    request.insert(request.end(), ecKey.begin(), ecKey.end());
    request.insert(request.end(), {"-config", dir("server.cnf"), "-keyout", dir("server.key"),
                                   "-out", dir("server.csr")});
    Run(request);
    Run({"openssl", "x509", "-req", "-in", dir("server.csr"), "-CA", dir(signer + ".pem"),
         "-CAkey", dir(signer + ".key"), "-set_serial", "1001", "-days", "2",
         "-extfile", dir("server-ext.cnf"), "-extensions", "ext", "-out", dir("server.pem")});
}

std::vector<SmtpMessage> SmtpTestServer::Messages() const {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(dir_.Path() / "mail")) {
        if (entry.path().extension() == ".eml") files.push_back(entry.path());
    }
    // A directory lists its files in no set order. Sorting by path gives the order of arrival as
    // long as the server's file names sort that way.
    std::sort(files.begin(), files.end());
    std::vector<SmtpMessage> messages;
    for (const auto& file : files) {
        SmtpMessage message;
        message.raw = ReadFile(file);
        ParseHeaders(message);
        fs::path info = file;
        info.replace_extension(".json");
        // The .json is written after the .eml; a message caught in between counts next time.
        if (!fs::exists(info)) break;
        auto json = nlohmann::json::parse(ReadFile(info));
        message.mailFrom = json.value("mail_from", "");
        message.rcptTo = json.value("rcpt_tos", std::vector<std::string>{});
        // On this non-const object a missing "login" becomes null, so missing and null alike leave
        // the login empty; get<std::string>() would throw on null.
        if (json["login"].is_string()) message.login = json["login"].get<std::string>();
        // The default given to value() stands in only for a missing key; a value of the wrong type
        // throws.
        message.tls = json.value("tls", false);
        message.subject = json.value("subject", "");
        message.decodedBody = json.value("decoded_body", "");
        messages.push_back(std::move(message));
    }
    return messages;
}

std::vector<std::string> SmtpTestServer::AuthAttempts() const {
    std::vector<std::string> lines;
    // Before the server has written a log, this text is empty and so is the list.
    std::istringstream text(ReadFile(dir_.Path() / "mail" / "auth.log"));
    for (std::string line; std::getline(text, line);) {
        if (!line.empty()) lines.push_back(line);
    }
    return lines;
}

}  // namespace cake_test
