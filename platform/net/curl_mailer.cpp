/*
 * Sends mails over SMTP with libcurl, one at a time, on a worker thread. Send checks the settings
 * and queues a job; Run takes jobs in order and gives each to Transfer, which composes the message
 * and blocks until libcurl is finished. The outcome goes back through the main thread queue, where
 * it is logged and the caller's callback runs. mutex_ guards the job list, and Sockets has its own
 * mutex because the destructor reaches into a running transfer. Destruction drops waiting mails
 * and their callbacks.
 */
#include "platform/net/curl_mailer.h"

#include <curl/curl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <vector>

#include "engine/log.h"
#include "platform/net/curl_library.h"

namespace platform {
namespace {

// A plain char pointer, so joining it to a literal needs one side made a std::string first.
constexpr const char* kNotSent = "crash report not sent: ";
// RFC 5322 caps a line at 998 octets; servers refuse longer ones in 8bit bodies.
constexpr size_t kMaxLine = 998;

std::optional<std::string> ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    // Only a read error gives nullopt. An empty file sets a fail flag on `text`, not on `in`, and
    // comes back as an empty string.
    if (in.bad()) return std::nullopt;
    return text.str();
}

// An address goes into the envelope and the headers verbatim, so anything that could
// start a new command or header makes it unusable.
bool UsableAddress(const std::string& address) {
    // NewMessageId relies on the '@' to find the domain.
    if (address.empty() || address.find('@') == std::string::npos) return false;
    // The byte is taken as unsigned; as a signed char, anything from 0x80 up would be negative and
    // fail the c <= ' ' test.
    return std::none_of(address.begin(), address.end(), [](unsigned char c) {
        return c <= ' ' || c == 0x7f || c == '<' || c == '>' || c == ',' || c == '"';
    });
}

// The names come from tables because strftime would follow the locale, while mail dates are in
// English. A time of 0 gives "Thu, 01 Jan 1970 00:00:00 +0000".
std::string RfcDate(std::time_t now) {
    static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[64];
    std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d +0000", kDays[utc.tm_wday],
                  utc.tm_mday, kMonths[utc.tm_mon], utc.tm_year + 1900, utc.tm_hour, utc.tm_min,
                  utc.tm_sec);
    return text;
}

std::string NewMessageId(const std::string& account) {
    // The generator is shared by all calls and is not thread-safe, hence the lock around both
    // draws.
    static std::mutex m;
    static std::mt19937_64 random{std::random_device{}()};
    unsigned long long a, b;
    {
        std::lock_guard lock(m);
        a = random();
        b = random();
    }
    std::string domain = account.substr(account.find('@') + 1);
    // Two 16-digit numbers, a dot and the final NUL take 34 characters.
    char text[48];
    std::snprintf(text, sizeof text, "%016llx.%016llx", a, b);
    return "<" + std::string(text) + "@" + domain + ">";
}

// Every line break (CRLF, lone LF, lone CR) becomes CRLF.
std::string ToCrlf(const std::string& text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r') {
            out += "\r\n";
            // Skips the LF of a CRLF pair so that it counts as one break: "a\r\n\rb" has two
            // breaks, not three.
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else if (c == '\n') {
            out += "\r\n";
        } else {
            out += c;
        }
    }
    return out;
}

// Expects the output of ToCrlf, as only "\r\n" ends a line here. The break itself is not counted,
// so 998 characters pass and 999 do not.
bool HasLongLine(const std::string& crlfText) {
    size_t start = 0;
    while (start <= crlfText.size()) {
        size_t end = crlfText.find("\r\n", start);
        if (end == std::string::npos) end = crlfText.size();
        if (end - start > kMaxLine) return true;
        start = end + 2;
    }
    return false;
}

// Quoted-printable, only for bodies with lines too long to go as they are.
std::string QuotedPrintable(const std::string& crlfText) {
    static const char* const kHex = "0123456789ABCDEF";
    std::string out;
    size_t start = 0;
    while (start <= crlfText.size()) {
        size_t end = crlfText.find("\r\n", start);
        bool last = end == std::string::npos;
        if (last) end = crlfText.size();
        size_t column = 0;
        for (size_t i = start; i < end; ++i) {
            unsigned char c = static_cast<unsigned char>(crlfText[i]);
            bool atLineEnd = i + 1 == end;
            std::string piece;
            // A space or tab at the end of a line is escaped because mail servers may strip it
            // there. '=' starts an escape, so it becomes "=3D" itself.
            if ((c >= 33 && c <= 126 && c != '=') || ((c == ' ' || c == '\t') && !atLineEnd)) {
                piece = static_cast<char>(c);
            } else {
                piece = {'=', kHex[c >> 4], kHex[c & 15]};
            }
            // With the "=" of the soft break a line reaches 76 characters at most, the limit for
            // this encoding. Whole pieces are measured, so an escape is not cut in two: at column
            // 73 a three-character piece moves to the next line.
            if (column + piece.size() > 75) {
                out += "=\r\n";
                column = 0;
            }
            out += piece;
            column += piece.size();
        }
        // Leaves before adding a break, so the text ends just as the input did.
        if (last) break;
        out += "\r\n";
        start = end + 2;
    }
    return out;
}

// Three bytes become four characters of six bits each: "Hi!" gives "SGkh". The casts to unsigned
// char keep bytes from 0x80 up from spreading sign bits over their neighbours.
std::string Base64(const std::string& bytes) {
    static const char* const kAlphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        unsigned v = (unsigned char)bytes[i] << 16 | (unsigned char)bytes[i + 1] << 8 |
                     (unsigned char)bytes[i + 2];
        out += {kAlphabet[v >> 18], kAlphabet[(v >> 12) & 63], kAlphabet[(v >> 6) & 63],
                kAlphabet[v & 63]};
    }
    // One byte left over gives two characters and two pads: "H" becomes "SA==".
    if (i + 1 == bytes.size()) {
        unsigned v = (unsigned char)bytes[i] << 16;
        out += {kAlphabet[v >> 18], kAlphabet[(v >> 12) & 63], '=', '='};
    } else if (i + 2 == bytes.size()) {
        // Two bytes left over give three characters and one pad: "Hi" becomes "SGk=".
        unsigned v = (unsigned char)bytes[i] << 16 | (unsigned char)bytes[i + 1] << 8;
        out += {kAlphabet[v >> 18], kAlphabet[(v >> 12) & 63], kAlphabet[(v >> 6) & 63], '='};
    }
    return out;
}

// One line whatever the caller passed (a line break would start a header of its own);
// anything beyond short ASCII goes as UTF-8 encoded words, folded.
std::string SubjectHeader(const std::string& subject) {
    std::string flat;
    for (unsigned char c : subject) {
        bool control = c < ' ' || c == 0x7f;
        if (control) {
            // A run of control characters becomes one space, and one at the start disappears:
            // "a\r\nb" becomes "a b".
            if (!flat.empty() && flat.back() != ' ') flat += ' ';
        } else {
            flat += static_cast<char>(c);
        }
    }
    while (!flat.empty() && flat.back() == ' ') flat.pop_back();
    bool ascii = std::all_of(flat.begin(), flat.end(), [](unsigned char c) { return c < 0x80; });
    // "Subject: " and 66 characters make a line of 75. Text with "=?" in it is encoded even when
    // short, since a mail reader could take it for an encoded word.
    if (ascii && flat.size() <= 66 && flat.find("=?") == std::string::npos) {
        return "Subject: " + flat + "\r\n";
    }
    // 45 bytes make 60 base64 characters, so each word stays within 75; never split a
    // UTF-8 sequence between two words.
    std::string header = "Subject:";
    size_t i = 0;
    while (i < flat.size()) {
        size_t end = std::min(flat.size(), i + 45);
        // Bytes of the form 10xxxxxx continue a character, so `end` moves back to where one
        // starts. With two-byte characters 45 falls inside one and becomes 44. Stopping at i + 1
        // keeps the outer loop moving even when the text is not valid UTF-8.
        while (end < flat.size() && end > i + 1 &&
               (static_cast<unsigned char>(flat[end]) & 0xC0) == 0x80) {
            --end;
        }
        header += " =?UTF-8?B?" + Base64(flat.substr(i, end - i)) + "?=";
        // The next word starts with a space, which makes its line a continuation of this header.
        if (end < flat.size()) header += "\r\n";
        i = end;
    }
    return header + "\r\n";
}

// Points at the message without owning it, so the string must outlive the transfer. offset never
// passes the end of the data.
struct Upload {
    const std::string* data;
    size_t offset = 0;
};

// libcurl calls this for each next piece of the message. Once everything is handed over it returns
// 0, which libcurl takes as the end.
size_t ReadUpload(char* buffer, size_t size, size_t count, void* user) {
    auto* upload = static_cast<Upload*>(user);
    size_t n = std::min(size * count, upload->data->size() - upload->offset);
    std::copy_n(upload->data->data() + upload->offset, n, buffer);
    upload->offset += n;
    return n;
}

// A value other than 0 makes libcurl abandon the transfer. The pointer must be to the atomic flag
// set as CURLOPT_XFERINFODATA.
int Progress(void* stopping, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<std::atomic<bool>*>(stopping)->load() ? 1 : 0;
}

// Never let the password into a log line, whatever a server or library echoes back.
std::string Scrub(std::string line, const std::string& password) {
    // An empty password would be found at position 0 for ever. From four characters up each
    // replacement makes the line shorter, so the loop ends.
    if (password.size() < 4) return line;
    for (size_t at; (at = line.find(password)) != std::string::npos;) {
        line.replace(at, password.size(), "***");
    }
    return line;
}

}  // namespace

// The sockets libcurl has open at the moment, kept by its open and close callbacks on the worker.
// The destructor calls Cut from another thread, so the list and the flag are used under the mutex.
struct CurlMailer::Sockets {
    std::mutex mutex;
    std::vector<curl_socket_t> open;
    bool cut = false;

    static curl_socket_t Open(void* self, curlsocktype, curl_sockaddr* address) {
        auto* sockets = static_cast<Sockets*>(self);
        std::lock_guard lock(sockets->mutex);
        // After a cut libcurl may still try the server's next address; refusing the socket ends
        // that too.
        if (sockets->cut) return CURL_SOCKET_BAD;
        curl_socket_t fd = socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
        if (fd != CURL_SOCKET_BAD) sockets->open.push_back(fd);
        return fd;
    }
    static int Close(void* self, curl_socket_t fd) {
        auto* sockets = static_cast<Sockets*>(self);
        std::lock_guard lock(sockets->mutex);
        // The socket leaves the list and is closed under one lock. Otherwise Cut could shut down a
        // number that the system had already given to something else.
        sockets->open.erase(std::remove(sockets->open.begin(), sockets->open.end(), fd),
                            sockets->open.end());
        return close(fd);
    }
    // Every wait on these sockets ends at once; no new one opens.
    void Cut() {
        std::lock_guard lock(mutex);
        cut = true;
        // Shut down but not closed: libcurl still holds the descriptor and closes it through
        // Close.
        for (curl_socket_t fd : open) shutdown(fd, SHUT_RDWR);
    }
};

CurlMailer::CurlMailer(Options options, engine::MainThreadQueue& queue)
    : options_(std::move(options)), queue_(queue), sockets_(std::make_unique<Sockets>()) {
    if (!options_.extraCaFile.empty()) {
        auto extra = ReadWholeFile(options_.extraCaFile);
        // A file that cannot be read does not stop the mailer; extraCa_ stays unset and libcurl's
        // own certificates are used.
        if (!extra) engine::Log::Error("mail: certificate file not readable: " + options_.extraCaFile);
        else extraCa_ = std::move(*extra);
    }
    // libcurl is opened by the first mail, on the worker.
    worker_ = std::thread([this] { Run(); });
}

CurlMailer::~CurlMailer() {
    {
        // The flag changes under the mutex so that the worker cannot test it, miss the change and
        // then sleep through the notification.
        std::lock_guard lock(mutex_);
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    // Comes before the join, which would otherwise wait for the server or a timeout while a
    // transfer is stuck on the network.
    sockets_->Cut();
    worker_.join();
}

void CurlMailer::Send(Mail mail, std::function<void(bool sent)> done) {
    std::string problem;
    if (options_.password.empty()) {
        problem = "no mail password configured";
    } else if (!UsableAddress(options_.account)) {
        problem = "mail account is not a usable address";
    } else if (options_.host.empty()) {
        problem = "no mail server configured";
    }
    if (!problem.empty()) {
        engine::Log::Error(kNotSent + problem);
        // A refusal reaches the caller through the same queue as the result of a real transfer,
        // and `done` is posted only when there is one.
        if (done) queue_.Post([done = std::move(done)] { done(false); });
        return;
    }
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back({std::move(mail), std::move(done)});
    }
    wake_.notify_one();
}

void CurlMailer::Run() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            // The condition covers false wake-ups and jobs that were queued before the worker
            // began to wait.
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // Runs without the lock, so Send can add mails while one is on its way.
        std::string error = Transfer(job.mail);
        // A transfer cut off by the destructor is not reported: no line is logged and its callback
        // is not called.
        if (stopping_) return;
        // The line is logged on the frame loop, like every other diagnostic.
        queue_.Post([error = std::move(error), done = std::move(job.done)] {
            if (!error.empty()) engine::Log::Error(error);
            if (done) done(error.empty());
        });
    }
}

void CurlMailer::MakeCaBundle(const CurlLibrary& curl) {
    // Without an extra certificate the bundle stays empty and Transfer leaves libcurl's default
    // alone. Once built it is kept for later mails; only the worker touches it, so it needs no
    // lock.
    if (!extraCa_ || !caBundle_.empty()) return;
    // CURLOPT_CAINFO would replace the system bundle; a blob of both keeps every public
    // authority trusted and adds the extra one.
    std::string bundle;
    if (CURL* probe = curl.easy_init()) {
        char* defaultFile = nullptr;
        if (curl.easy_getinfo(probe, CURLINFO_CAINFO, &defaultFile) == CURLE_OK && defaultFile)
            bundle = ReadWholeFile(defaultFile).value_or("");
        curl.easy_cleanup(probe);
    }
    // The newline keeps the last line of the first file apart from the first line of the second,
    // should that file not end with one.
    caBundle_ = bundle + "\n" + *extraCa_;
}

// Gives an empty string after a good send, or else the whole line to log. It does not log anything
// itself because it runs on the worker.
std::string CurlMailer::Transfer(const Mail& mail) {
    const std::string where =
        " (smtp://" + options_.host + ":" + std::to_string(options_.port) + ")";
    std::string problem;
    const CurlLibrary* library = OpenCurl(&problem);
    if (!library) return kNotSent + problem;
    const CurlLibrary& curl = *library;
    MakeCaBundle(curl);
    std::unique_ptr<CURL, decltype(curl.easy_cleanup)> easy(curl.easy_init(), curl.easy_cleanup);
    std::unique_ptr<CURLU, decltype(curl.url_cleanup)> url(curl.url(), curl.url_cleanup);
    if (!easy || !url) return kNotSent + std::string("could not start a mail transfer");

    // The address is built from parts, so a host setting can only ever name a host.
    if (curl.url_set(url.get(), CURLUPART_SCHEME, "smtp", 0) != CURLUE_OK ||
        curl.url_set(url.get(), CURLUPART_HOST, options_.host.c_str(), 0) != CURLUE_OK ||
        curl.url_set(url.get(), CURLUPART_PORT, std::to_string(options_.port).c_str(), 0) !=
            CURLUE_OK) {
        return kNotSent + std::string("mail server setting is not a host name") + where;
    }

    // `message`, `recipients` and `errorText` are locals that libcurl uses through pointers, so
    // they must live until easy_perform has returned.
    const std::string message = ComposeMessage(options_.account, mail);
    Upload upload{&message};
    const std::string envelope = "<" + options_.account + ">";
    std::unique_ptr<curl_slist, decltype(curl.slist_free_all)> recipients(
        curl.slist_append(nullptr, envelope.c_str()), curl.slist_free_all);
    char errorText[CURL_ERROR_SIZE] = {};

    CURL* h = easy.get();
    curl.easy_setopt(h, CURLOPT_CURLU, url.get());
    curl.easy_setopt(h, CURLOPT_PROTOCOLS_STR, "smtp");
    // The smtp scheme starts in plain text and changes over with STARTTLS. This setting makes the
    // transfer fail when the server cannot, before the login is sent.
    curl.easy_setopt(h, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    curl.easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    // 2 asks for a certificate that carries the server's name; the line above asks for one signed
    // by a known authority.
    curl.easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caBundle_.empty()) {
        // libcurl takes its own copy, so the blob may go out of scope here.
        curl_blob blob{caBundle_.data(), caBundle_.size(), CURL_BLOB_COPY};
        curl.easy_setopt(h, CURLOPT_CAINFO_BLOB, &blob);
    }
    curl.easy_setopt(h, CURLOPT_USERNAME, options_.account.c_str());
    curl.easy_setopt(h, CURLOPT_PASSWORD, options_.password.c_str());
    curl.easy_setopt(h, CURLOPT_MAIL_FROM, envelope.c_str());
    curl.easy_setopt(h, CURLOPT_MAIL_RCPT, recipients.get());
    curl.easy_setopt(h, CURLOPT_UPLOAD, 1L);
    curl.easy_setopt(h, CURLOPT_READFUNCTION, ReadUpload);
    curl.easy_setopt(h, CURLOPT_READDATA, &upload);
    // The length in bytes of the finished message, headers included, which is what ReadUpload
    // delivers.
    curl.easy_setopt(h, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(message.size()));
    curl.easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(options_.connectTimeout.count()));
    curl.easy_setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(options_.totalTimeout.count()));
    // Keeps libcurl from using signals for its timeouts, which does not suit a program with
    // several threads.
    curl.easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    // libcurl calls Progress only when this is 0.
    curl.easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    curl.easy_setopt(h, CURLOPT_XFERINFOFUNCTION, Progress);
    curl.easy_setopt(h, CURLOPT_XFERINFODATA, &stopping_);
    curl.easy_setopt(h, CURLOPT_ERRORBUFFER, errorText);
    // The two socket callbacks belong together: with only one of them the list would miss sockets
    // or keep closed ones.
    curl.easy_setopt(h, CURLOPT_OPENSOCKETFUNCTION, &Sockets::Open);
    curl.easy_setopt(h, CURLOPT_OPENSOCKETDATA, sockets_.get());
    curl.easy_setopt(h, CURLOPT_CLOSESOCKETFUNCTION, &Sockets::Close);
    curl.easy_setopt(h, CURLOPT_CLOSESOCKETDATA, sockets_.get());

    CURLcode result = curl.easy_perform(h);
    if (result == CURLE_OK) return {};

    std::string reason;
    switch (result) {
        case CURLE_LOGIN_DENIED: reason = "the server refused the login"; break;
        case CURLE_USE_SSL_FAILED: reason = "the server does not offer STARTTLS"; break;
        case CURLE_PEER_FAILED_VERIFICATION: reason = "the server's certificate is not trusted"; break;
        default: reason = curl.easy_strerror(result); break;
    }
    // libcurl's detail is added only when there is one and it differs from the reason already
    // chosen.
    if (errorText[0] && reason != errorText) reason += std::string(": ") + errorText;
    long code = 0;
    curl.easy_getinfo(h, CURLINFO_RESPONSE_CODE, &code);
    // The last reply code from the server; it stays 0 when none came, and is then left out.
    if (code > 0) reason += ", last answer " + std::to_string(code);
    return Scrub(kNotSent + reason + where, options_.password);
}

// An empty date or id is filled in here. Passing both makes the result depend on the arguments
// alone.
std::string CurlMailer::ComposeMessage(const std::string& account, const Mail& mail,
                                       std::string date, std::string messageId) {
    if (date.empty()) date = RfcDate(std::time(nullptr));
    if (messageId.empty()) messageId = NewMessageId(account);
    // Line breaks are settled first, because the length check and the encoder look only for
    // "\r\n".
    std::string body = ToCrlf(mail.body);
    // One line that is too long has the whole body encoded, since the header names a single
    // encoding for all of it.
    const bool encode = HasLongLine(body);
    std::string message;
    message += "Date: " + date + "\r\n";
    message += "From: " + account + "\r\n";
    message += "To: " + account + "\r\n";
    message += SubjectHeader(mail.subject);
    message += "Message-ID: " + messageId + "\r\n";
    message += "MIME-Version: 1.0\r\n";
    message += "Content-Type: text/plain; charset=utf-8\r\n";
    message += encode ? "Content-Transfer-Encoding: quoted-printable\r\n"
                      : "Content-Transfer-Encoding: 8bit\r\n";
    // The empty line ends the headers; what follows is the body.
    message += "\r\n";
    message += encode ? QuotedPrintable(body) : body;
    return message;
}

std::optional<std::string> CurlMailer::ReadPasswordFile(const std::string& path) {
    auto text = ReadWholeFile(path);
    if (!text) {
        engine::Log::Error("mail password file not readable: " + path);
        return std::nullopt;
    }
    while (!text->empty() && (text->back() == '\n' || text->back() == '\r')) text->pop_back();
    // Only line breaks at the end were removed, so "abc \r\n" keeps its space. A file of nothing
    // but line breaks counts as empty.
    if (text->empty()) {
        engine::Log::Error("mail password file is empty: " + path);
        return std::nullopt;
    }
    return text;
}

}  // namespace platform
