/*
 * Fetches web addresses through libcurl's multi interface on one worker thread. Fetch checks the
 * scheme and headers, queues a job and wakes the worker, which opens the library for the first
 * job, runs transfers up to the parallel limit and turns each finished one into a result. Results,
 * failures and cancellations alike go through Deliver to the main-thread queue, where the caller's
 * target is set. The mutex guards jobs_ and stop_, while active_ belongs to the worker. The queue
 * must outlive this object, since the destructor still causes cancellations to be posted.
 */
#include "platform/net/curl_web.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstddef>
#include <cctype>
#include <cstring>
#include <mutex>
#include <utility>

#include "engine/quoted_text.h"
#include "platform/net/curl_library.h"

namespace platform {
namespace {

// Applied to the first address and to redirects, so a server cannot send a request on to file: or
// ftp:.
constexpr const char* kAllowedProtocols = "http,https";
constexpr long kMaxRedirects = 5;

CURLM* Multi(void* handle) { return static_cast<CURLM*>(handle); }

// Empty when the address names a web scheme, otherwise why not; needs no library, so that
// what is plainly not a web address is refused at once.
std::string CheckScheme(const std::string& url) {
    if (url.empty()) return "no web address given";
    // libcurl gets the address as a C string and would silently drop whatever follows a NUL.
    if (url.find('\0') != std::string::npos) return "not a valid web address";
    const size_t colon = url.find(':');
    const auto schemeLetter = [](unsigned char c) { return std::isalnum(c) || c == '+' || c == '-' || c == '.'; };
    // "example.com/a" has no colon and stops here. "localhost:80" passes as the scheme "localhost"
    // and is refused by the http and https test below.
    if (colon == std::string::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(url[0])) ||
        !std::all_of(url.begin(), url.begin() + static_cast<std::ptrdiff_t>(colon), schemeLetter))
        return "not a valid web address: no scheme";
    std::string lower = url.substr(0, colon);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower != "http" && lower != "https") return "only http and https addresses are fetched, not " + engine::Quoted(lower);
    return {};
}

// Empty when libcurl's own parser takes the address (already known to be http or https).
std::string CheckAddress(const CurlLibrary& curl, const std::string& url) {
    CURLU* parsed = curl.url();
    if (!parsed) return "out of memory";
    std::string problem;
    CURLUcode rc = curl.url_set(parsed, CURLUPART_URL, url.c_str(), 0);
    if (rc != CURLUE_OK) problem = std::string("not a valid web address: ") + curl.url_strerror(rc);
    curl.url_cleanup(parsed);
    return problem;
}

}  // namespace

// One request in flight. libcurl holds pointers to this object and to its error buffer, so it
// lives behind a unique_ptr and keeps its address when active_ grows or shrinks.
struct CurlWeb::Transfer {
    explicit Transfer(const CurlLibrary& library) : curl(library) {}
    const CurlLibrary& curl;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    engine::AsyncPtr<WebResult> target;
    std::vector<uint8_t> body;
    std::string etag, lastModified;
    std::size_t cap = 0;
    bool over_cap = false;
    char error_detail[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        // The handle goes first because it still refers to the header list. Freeing a null list is
        // allowed.
        if (easy) curl.easy_cleanup(easy);
        curl.slist_free_all(headers);
    }

    // Keeps the validators of the last answer (a redirect's own headers come first).
    static size_t Header(char* data, size_t size, size_t count, void* self) {
        // libcurl calls this once for each header line, and the data has no ending NUL.
        auto& t = *static_cast<Transfer*>(self);
        const size_t n = size * count;
        std::string line(data, n);
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r' || line.back() == ' ')) line.pop_back();
        // A status line begins a new answer. If a 301 carries an etag and the 200 after it has
        // none, the result's etag stays empty.
        if (line.rfind("HTTP/", 0) == 0) {
            t.etag.clear();
            t.lastModified.clear();
        }
        const size_t colon = line.find(':');
        // Status lines without a colon, the blank line that ends the headers and overlong lines
        // are passed over. Returning n still counts them as handled; another value would abort the
        // transfer.
        if (colon == std::string::npos || line.size() > 1024) return n;
        std::string name = line.substr(0, colon);
        // Header names are the same in upper and lower case.
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        size_t start = colon + 1;
        while (start < line.size() && line[start] == ' ') ++start;
        if (name == "etag") t.etag = line.substr(start);
        if (name == "last-modified") t.lastModified = line.substr(start);
        return n;
    }

    static size_t Write(char* data, size_t size, size_t count, void* self) {
        auto& t = *static_cast<Transfer*>(self);
        const size_t n = size * count;
        // Written as a subtraction because the body never exceeds the cap, so this cannot wrap as
        // a sum might. With a cap of 100 and 90 bytes held, 10 more fit and 11 stop the transfer.
        // The bytes counted are those after decompression.
        if (n > t.cap - t.body.size()) {
            t.over_cap = true;
            return 0;  // anything but n aborts the transfer
        }
        t.body.insert(t.body.end(), data, data + n);
        return n;
    }
};

CurlWeb::CurlWeb() : CurlWeb(Options{}) {}

CurlWeb::CurlWeb(Options options, engine::MainThreadQueue& queue)
    : options_(std::move(options)), queue_(queue) {
    // With a limit below one the worker would never take a job.
    if (options_.max_parallel < 1) options_.max_parallel = 1;
    worker_ = std::thread([this] { Run(); });
}

CurlWeb::~CurlWeb() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock, so the worker cannot test it, miss the change and then go to sleep
        // on idle_.
        stop_ = true;
    }
    Wake();
    // The worker uses the multi handle until it ends, so the join comes before the cleanup. The
    // handle is null when the library was never opened.
    worker_.join();
    if (void* multi = multi_.load()) curl_->multi_cleanup(Multi(multi));
}

// The worker sleeps on idle_ before the library is open and in multi_poll afterwards, so both are
// woken. A wakeup sent between polls makes the next poll return at once. While the library is
// still opening, the new job is found in jobs_ before the first poll.
void CurlWeb::Wake() {
    idle_.notify_one();
    if (void* multi = multi_.load()) curl_->multi_wakeup(Multi(multi));
}

engine::AsyncPtr<WebResult> CurlWeb::Get(const std::string& url) { return Fetch(WebRequest{url, {}, {}}); }

engine::AsyncPtr<WebResult> CurlWeb::Fetch(const WebRequest& request) {
    const std::string& url = request.url;
    auto target = std::make_shared<engine::AsyncValue<WebResult>>();
    std::string problem = CheckScheme(url);
    // The lengths are given because both sets contain a NUL, which would otherwise end them early.
    const std::string lineBreaks("\r\n\0", 3), badInName("\r\n\0: ", 5);
    // A line break in a name or value would start another header line. The first problem found is
    // the one reported.
    for (const auto& [name, value] : request.headers)
        if (problem.empty() && (name.empty() || name.find_first_of(badInName) != std::string::npos ||
                                value.find_first_of(lineBreaks) != std::string::npos))
            problem = "not a valid request header: " + engine::Quoted(name);
    if (!problem.empty()) {
        // Still through the queue, so callers see one behaviour for every failure.
        WebResult refused;
        refused.error = std::move(problem);
        Deliver(target, std::move(refused));
        return target;
    }
    {
        std::lock_guard lock(mutex_);
        // Once stopping, the worker may already have emptied jobs_ for the last time, so a job
        // added now could wait forever.
        if (stop_) {
            WebResult cancelled;
            cancelled.error = "cancelled: the web service is shutting down";
            Deliver(target, std::move(cancelled));
            return target;
        }
        jobs_.push_back({request, target});
    }
    Wake();
    return target;
}

// The posted function owns the target and the result and does not touch this object, so it may run
// after the object is gone.
void CurlWeb::Deliver(engine::AsyncPtr<WebResult> target, WebResult result) {
    queue_.Post([target = std::move(target), result = std::move(result)]() mutable {
        target->Set(std::move(result));
    });
}

// Runs on the worker. False means the request has already been answered with its failure, so the
// caller has nothing left to do for it.
bool CurlWeb::Start(Job job) {
    const CurlLibrary& curl = *curl_;
    // Left until now because this parser needs the library, which Fetch must not wait for.
    if (std::string problem = CheckAddress(curl, job.request.url); !problem.empty()) {
        WebResult refused;
        refused.error = std::move(problem);
        Deliver(std::move(job.target), std::move(refused));
        return false;
    }
    auto t = std::make_unique<Transfer>(curl);
    // Copied, not moved: the failure paths below still answer through job.target.
    t->target = job.target;
    t->cap = options_.max_body_bytes;
    t->easy = curl.easy_init();
    if (!t->easy) {
        WebResult failed;
        failed.error = "out of memory starting a web request";
        Deliver(std::move(job.target), std::move(failed));
        return false;
    }
    CURL* e = t->easy;
    bool ok = true;
    // After one failure the remaining options are skipped, and ok is tested once at the end. The
    // value goes through a variadic call that converts nothing, so its type must be exactly what
    // the option expects, hence 1L and the casts to long.
    auto set = [&](CURLoption option, auto value) { ok = ok && curl.easy_setopt(e, option, value) == CURLE_OK; };

    set(CURLOPT_URL, job.request.url.c_str());
    // libcurl copies the string, so the temporary may go at once.
    for (const auto& [name, value] : job.request.headers)
        if (curl_slist* more = curl.slist_append(t->headers, (name + ": " + value).c_str())) t->headers = more;
    // The list itself is not copied; it has to live as long as the handle uses it, which is why
    // the Transfer owns it.
    if (t->headers) set(CURLOPT_HTTPHEADER, t->headers);
    set(CURLOPT_HEADERFUNCTION, &Transfer::Header);
    set(CURLOPT_HEADERDATA, static_cast<void*>(t.get()));
    set(CURLOPT_PRIVATE, static_cast<void*>(t.get()));
    set(CURLOPT_ERRORBUFFER, t->error_detail);
    set(CURLOPT_WRITEFUNCTION, &Transfer::Write);
    set(CURLOPT_WRITEDATA, static_cast<void*>(t.get()));
    set(CURLOPT_NOSIGNAL, 1L);
#if LIBCURL_VERSION_NUM >= 0x075500
    set(CURLOPT_PROTOCOLS_STR, kAllowedProtocols);
    set(CURLOPT_REDIR_PROTOCOLS_STR, kAllowedProtocols);
#else
    set(CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
    set(CURLOPT_REDIR_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
    set(CURLOPT_FOLLOWLOCATION, 1L);
    set(CURLOPT_MAXREDIRS, kMaxRedirects);
    set(CURLOPT_SSL_VERIFYPEER, 1L);
    set(CURLOPT_SSL_VERIFYHOST, 2L);
    if (!options_.extra_ca_file.empty()) set(CURLOPT_CAINFO, options_.extra_ca_file.c_str());
    set(CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options_.connect_timeout.count()));
    // A request can shorten the limit but not extend it: with a total of 30 s, a request's 5 s
    // gives 5 s and its 60 s gives 30 s. Zero or less means the total.
    const auto limit = job.request.timeout.count() > 0 ? std::min(job.request.timeout, options_.total_timeout)
                                                       : options_.total_timeout;
    set(CURLOPT_TIMEOUT_MS, static_cast<long>(limit.count()));
    // Refuses early when the server announces a size over the cap; the write callback
    // catches the ones that do not say.
    set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options_.max_body_bytes));
    set(CURLOPT_ACCEPT_ENCODING, "");
    set(CURLOPT_USERAGENT, "cake-game/1");
#if LIBCURL_VERSION_NUM >= 0x075700
    // A name lookup still running must not hold up shutdown.
    set(CURLOPT_QUICK_EXIT, 1L);
#endif
    // Returning here destroys t, which frees the handle and the header list.
    if (!ok) {
        WebResult failed;
        failed.error = "could not set up the web request";
        Deliver(std::move(job.target), std::move(failed));
        return false;
    }
    if (curl.multi_add_handle(Multi(multi_.load()), e) != CURLM_OK) {
        WebResult failed;
        failed.error = "could not start the web request";
        Deliver(std::move(job.target), std::move(failed));
        return false;
    }
    // From here the Transfer belongs to active_ and takes up one of the parallel slots.
    active_.push_back(std::move(t));
    return true;
}

void CurlWeb::Finish(Transfer& t, int curl_code) {
    const auto code = static_cast<CURLcode>(curl_code);
    WebResult result;
    long status = 0;
    t.curl.easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    result.status = status;
    // Tested before the general case, because a stop by the write callback reaches us as a plain
    // write error that says nothing of the limit.
    if (t.over_cap || code == CURLE_FILESIZE_EXCEEDED) {
        result.error = "the answer is larger than the limit of " + std::to_string(options_.max_body_bytes) + " bytes";
    } else if (code != CURLE_OK) {
        result.error = t.curl.easy_strerror(code);
        // The buffer often names the host or cause; it is added only when it says more than the
        // general text.
        if (t.error_detail[0] != '\0' && result.error != t.error_detail)
            result.error += std::string(" (") + t.error_detail + ")";
    } else if (status >= 400) {
        result.error = "HTTP " + std::to_string(status);
    } else {
        // The text is a byte-for-byte copy, made before the body is moved away. A status below 400
        // comes here, so a 304 is a success with an empty body, and callers must look at the
        // status.
        result.text.assign(t.body.begin(), t.body.end());
        result.bytes = std::move(t.body);
        result.etag = std::move(t.etag);
        result.lastModified = std::move(t.lastModified);
    }
    Deliver(t.target, std::move(result));
}

bool CurlWeb::OpenLibrary() {
    // Nothing of libcurl is loaded until a request wants it.
    for (;;) {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
        if (stop_) return false;
        // Opening the library can take a while, and Fetch must be able to queue jobs meanwhile.
        lock.unlock();
        std::string problem;
        const CurlLibrary* curl = OpenCurl(&problem);
        CURLM* multi = curl ? curl->multi_init() : nullptr;
        if (curl && !multi) problem = "the web library could not make a transfer set";
        if (multi) {
            // Set before multi_ is stored: Wake may run on another thread and uses curl_ as soon
            // as it sees a multi handle.
            curl_ = curl;
            multi_.store(multi);
            return true;
        }
        // Each request waiting fails with the reason; the next one tries again.
        std::deque<Job> failed;
        lock.lock();
        // Takes jobs that arrived during the failed attempt as well. With the queue empty the loop
        // sleeps until a new job comes, so it does not retry on its own.
        failed.swap(jobs_);
        lock.unlock();
        for (auto& job : failed) {
            WebResult result;
            result.error = problem;
            Deliver(std::move(job.target), std::move(result));
        }
    }
}

// Both ways out of the work mean stop_ is set. Fetch then queues nothing more, so one last
// emptying of the queue is enough.
void CurlWeb::Run() {
    if (OpenLibrary()) Transfers();
    CancelWaiting();
}

void CurlWeb::Transfers() {
    const CurlLibrary& curl = *curl_;
    CURLM* multi = Multi(multi_.load());
    for (;;) {
        std::vector<Job> fresh;
        {
            std::lock_guard lock(mutex_);
            if (stop_) break;
            // Jobs in fresh are counted too, as they join active_ only in Start. With a limit of
            // 4, 3 active and 2 waiting, one is taken.
            while (!jobs_.empty() && active_.size() + fresh.size() < static_cast<size_t>(options_.max_parallel)) {
                fresh.push_back(std::move(jobs_.front()));
                jobs_.pop_front();
            }
        }
        // Started outside the lock, so callers of Fetch are not held up by the setup.
        for (auto& job : fresh) Start(std::move(job));

        int running = 0;
        curl.multi_perform(multi, &running);

        bool freed_slot = false;
        int left = 0;
        while (CURLMsg* msg = curl.multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            // Both values are copied out now, because the message is no longer valid once its
            // handle is removed.
            CURL* easy = msg->easy_handle;
            const CURLcode code = msg->data.result;
            auto it = std::find_if(active_.begin(), active_.end(), [&](const auto& t) { return t->easy == easy; });
            if (it == active_.end()) continue;
            // The order matters: Finish still reads the status from the handle, the handle must
            // leave the multi set before it is cleaned up, and erasing the Transfer does that
            // cleanup.
            Finish(**it, code);
            curl.multi_remove_handle(multi, easy);
            active_.erase(it);
            freed_slot = true;
        }
        if (freed_slot) {
            std::lock_guard lock(mutex_);
            if (!jobs_.empty()) continue;  // fill the free slots before sleeping
        }
        // Wakes on socket activity, curl's own timers, or curl_multi_wakeup from Get and the destructor.
        curl.multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    // Transfers cut short by the shutdown are answered as cancelled. Each handle leaves the set
    // before clear() destroys it; the set itself is freed by the destructor after the join.
    for (auto& t : active_) {
        curl.multi_remove_handle(multi, t->easy);
        WebResult cancelled;
        cancelled.error = "cancelled: the web service is shutting down";
        Deliver(t->target, std::move(cancelled));
    }
    active_.clear();
}

void CurlWeb::CancelWaiting() {
    // Shutting down: nothing waits for a server any more.
    std::deque<Job> waiting;
    {
        std::lock_guard lock(mutex_);
        // Swapped out so that the results are posted without holding the lock.
        waiting.swap(jobs_);
    }
    for (auto& job : waiting) {
        WebResult cancelled;
        cancelled.error = "cancelled: the web service is shutting down";
        Deliver(std::move(job.target), std::move(cancelled));
    }
}

}  // namespace platform
