#include "tests/support/smtp_test_server.h"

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

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace cake_test {
namespace {

namespace fs = std::filesystem;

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
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Runs a program without a shell; its output goes to `log` so a failure can be explained.
void Run(const std::vector<std::string>& args, const fs::path& log) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = -1;
    int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) throw std::runtime_error("could not run " + args[0] + ": " + std::strerror(rc));
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error(args[0] + " " + args[1] + " failed: " + ReadFile(log));
    }
}

void StopChild(pid_t pid) {
    if (pid <= 0) return;
    kill(pid, SIGKILL);
    while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
}

// Headers up to the first blank line, continuation lines joined to the one before.
void ParseHeaders(SmtpMessage& message) {
    const std::string& raw = message.raw;
    size_t split = raw.find("\r\n\r\n");
    std::string head = raw.substr(0, split == std::string::npos ? raw.size() : split);
    message.body = split == std::string::npos ? "" : raw.substr(split + 4);
    std::istringstream lines(head);
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && (line[0] == ' ' || line[0] == '\t') && !message.headers.empty()) {
            message.headers.back().second += line;
            continue;
        }
        size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        std::string value = line.substr(colon + 1);
        value.erase(0, value.find_first_not_of(" \t"));
        message.headers.emplace_back(line.substr(0, colon), value);
    }
}

}  // namespace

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
    std::string pattern = (fs::temp_directory_path() / "cake-smtp-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    dir_ = pattern;
    fs::create_directory(dir_ / "mail");
    try {
        MakeCertificates();
    } catch (...) {
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
        throw;
    }

    std::vector<std::string> args = {"/usr/bin/python3",
                                     std::string(CAKE_TEST_FIXTURES) + "/servers/smtp_server.py",
                                     "--user", options_.user,
                                     "--password", options_.password,
                                     "--out", (dir_ / "mail").string(),
                                     "--cert", (dir_ / "server.pem").string(),
                                     "--key", (dir_ / "server.key").string(),
                                     "--slow-ms", std::to_string(options_.slowMs)};
    if (!options_.starttls) args.push_back("--no-starttls");
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    // Close-on-exec, so that servers started side by side never hold each other's pipe.
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    int rc = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);

    std::string line;
    if (rc == 0) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (line.find('\n') == std::string::npos) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            pollfd p{out[0], POLLIN, 0};
            if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
            char buffer[64];
            ssize_t n = read(out[0], buffer, sizeof buffer);
            if (n <= 0) break;
            line.append(buffer, static_cast<size_t>(n));
        }
    }
    close(out[0]);
    try {
        port_ = std::stoi(line);
    } catch (...) {
        port_ = 0;
    }
    if (port_ <= 0) {
        StopChild(pid_);
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
        throw std::runtime_error("the test mail server did not report its port (got \"" + line +
                                 "\")");
    }
}

SmtpTestServer::~SmtpTestServer() {
    StopChild(pid_);
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
}

void SmtpTestServer::MakeCertificates() {
    const fs::path log = dir_ / "openssl.log";
    auto dir = [&](const std::string& name) { return (dir_ / name).string(); };
    const std::vector<std::string> ecKey = {"-newkey", "ec", "-pkeyopt",
                                            "ec_paramgen_curve:prime256v1", "-nodes"};
    auto makeCa = [&](const std::string& stem, const std::string& name) {
        WriteFile(dir_ / (stem + ".cnf"),
                  "[req]\ndistinguished_name = dn\nprompt = no\nx509_extensions = ext\n"
                  "[dn]\nCN = " + name + "\n"
                  "[ext]\nbasicConstraints = critical, CA:TRUE\n"
                  "keyUsage = critical, keyCertSign, cRLSign\nsubjectKeyIdentifier = hash\n");
        std::vector<std::string> args = {"openssl", "req", "-x509", "-days", "2"};
        args.insert(args.end(), ecKey.begin(), ecKey.end());
        args.insert(args.end(), {"-config", dir(stem + ".cnf"), "-keyout",
                                 dir(stem + ".key"), "-out", dir(stem + ".pem")});
        Run(args, log);
    };
    makeCa("ca", "Cake Test Mail CA");
    std::string signer = "ca";
    if (options_.certificate == Certificate::UntrustedCa) {
        makeCa("other-ca", "Cake Untrusted CA");
        signer = "other-ca";
    }

    const bool rightName = options_.certificate != Certificate::WrongHost;
    const std::string altNames = rightName ? "DNS:localhost, IP:127.0.0.1" : "DNS:elsewhere.invalid";
    WriteFile(dir_ / "server.cnf", "[req]\ndistinguished_name = dn\nprompt = no\n[dn]\nCN = " +
                                       std::string(rightName ? "localhost" : "elsewhere.invalid") +
                                       "\n");
    WriteFile(dir_ / "server-ext.cnf",
              "[ext]\nbasicConstraints = CA:FALSE\nkeyUsage = critical, digitalSignature\n"
              "extendedKeyUsage = serverAuth\nsubjectAltName = " + altNames + "\n"
              "subjectKeyIdentifier = hash\nauthorityKeyIdentifier = keyid\n");
    std::vector<std::string> request = {"openssl", "req", "-new"};
    request.insert(request.end(), ecKey.begin(), ecKey.end());
    request.insert(request.end(), {"-config", dir("server.cnf"), "-keyout", dir("server.key"),
                                   "-out", dir("server.csr")});
    Run(request, log);
    Run({"openssl", "x509", "-req", "-in", dir("server.csr"), "-CA", dir(signer + ".pem"),
         "-CAkey", dir(signer + ".key"), "-set_serial", "1001", "-days", "2",
         "-extfile", dir("server-ext.cnf"), "-extensions", "ext", "-out", dir("server.pem")},
        log);
}

std::vector<SmtpMessage> SmtpTestServer::Messages() const {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(dir_ / "mail")) {
        if (entry.path().extension() == ".eml") files.push_back(entry.path());
    }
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
        if (json["login"].is_string()) message.login = json["login"].get<std::string>();
        message.tls = json.value("tls", false);
        message.subject = json.value("subject", "");
        message.decodedBody = json.value("decoded_body", "");
        messages.push_back(std::move(message));
    }
    return messages;
}

std::vector<std::string> SmtpTestServer::AuthAttempts() const {
    std::vector<std::string> lines;
    std::istringstream text(ReadFile(dir_ / "mail" / "auth.log"));
    for (std::string line; std::getline(text, line);) {
        if (!line.empty()) lines.push_back(line);
    }
    return lines;
}

int SmtpTestServer::UnusedPort() {
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) throw std::runtime_error("socket failed");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        close(fd);
        throw std::runtime_error("could not find a free loopback port");
    }
    close(fd);
    return ntohs(address.sin_port);
}

}  // namespace cake_test
