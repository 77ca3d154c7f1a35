/*
 * Carries out GETs through the browser's fetch and hands each result back through the main-thread
 * queue. Fetch checks the request, files its target in pending_ under a new id and starts the
 * script. The script answers through cake_fetch_done, which builds a WebResult and passes it to
 * Answer; that looks up the id in the current service and Deliver posts the result. Only the id
 * crosses to the browser and back, so an answer that comes after the service is gone finds no
 * target and is dropped.
 */
#include "platform/web/fetch_web.h"

#include <emscripten.h>

#include <nlohmann/json.hpp>

#include "engine/log.h"

namespace platform::web {
namespace {

// The one web service of the page, for the browser's answers to find.
FetchWeb*& Current() {
    // Not owned here: the constructor sets it and the destructor clears it.
    static FetchWeb* current = nullptr;
    return current;
}

// Counted across all services, so a late answer to an earlier one cannot match a request of its
// successor.
int NextId() {
    static int id = 0;
    return ++id;
}

bool StartsWithNoCase(const std::string& text, const std::string& start) {
    if (text.size() < start.size()) return false;
    for (size_t i = 0; i < start.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != start[i]) return false;
    return true;
}

// The body is read piece by piece and the request dropped once it passes the cap, so a
// huge answer never sits whole in the page's memory.
EM_JS(void, cake_fetch_start, (int id, const char* url, const char* headers, int timeoutMs, double maxBytes), {
    const address = UTF8ToString(url);
    const wanted = JSON.parse(UTF8ToString(headers));
    const stop = new AbortController();
    let timedOut = false;
    const timer = setTimeout(() => { timedOut = true; stop.abort(); }, timeoutMs);
    const finish = (status, body, etag, modified, error) => {
        clearTimeout(timer);
        const size = body ? body.length : 0;
        const data = size ? _malloc(size) : 0;
        if (size) HEAPU8.set(body, data);
        const texts = [etag, modified, error].map((t) => allocateUTF8(t || ""));
        _cake_fetch_done(id, status, data, size, texts[0], texts[1], texts[2]);
        texts.forEach((t) => _free(t));
        if (data) _free(data);
    };
    (async () => {
        let answer;
        try {
            // An HTTP error such as 404 does not throw here; only a request that got no usable
            // answer does.
            answer = await fetch(address, { headers: wanted, signal: stop.signal, cache: "no-cache" });
        } catch (e) {
            finish(0, null, "", "", timedOut ? "timed out after " + timeoutMs + " ms"
                : "the browser refused the request or the server did not allow this page (" + e.message + ")");
            return;
        }
        const parts = [];
        let size = 0;
        try {
            // An answer without a body has no reader: the loop is skipped and the size stays 0.
            const reader = answer.body ? answer.body.getReader() : null;
            while (reader) {
                const { done, value } = await reader.read();
                if (done) break;
                size += value.length;
                // Checked before the piece is kept; a body of exactly maxBytes still passes.
                if (size > maxBytes) {
                    stop.abort();
                    finish(answer.status, null, "", "", "the answer is larger than the limit of " + maxBytes + " bytes");
                    return;
                }
                parts.push(value);
            }
        } catch (e) {
            // The timer runs until finish, so the time limit can also strike while the body is
            // read.
            finish(answer.status, null, "", "", timedOut ? "timed out after " + timeoutMs + " ms" : "the answer broke off (" + e.message + ")");
            return;
        }
        const body = new Uint8Array(size);
        let at = 0;
        for (const p of parts) { body.set(p, at); at += p.length; }
        finish(answer.status, body, answer.headers.get("ETag"), answer.headers.get("Last-Modified"), "");
    })();
});

}  // namespace

FetchWeb::FetchWeb() : FetchWeb(Options{}, engine::MainThreadQueue::Main()) {}

FetchWeb::FetchWeb(Options options, engine::MainThreadQueue& queue) : options_(options), queue_(queue) {
    Current() = this;
}

FetchWeb::~FetchWeb() {
    if (Current() == this) Current() = nullptr;
    // Whoever still awaits a request gets an error instead of waiting forever.
    for (auto& [id, target] : pending_) {
        WebResult cancelled;
        cancelled.error = "cancelled: the web service is shutting down";
        Deliver(target, std::move(cancelled));
    }
}

engine::AsyncPtr<WebResult> FetchWeb::Get(const std::string& url) { return Fetch(WebRequest{url, {}, {}}); }

engine::AsyncPtr<WebResult> FetchWeb::Fetch(const WebRequest& request) {
    auto target = std::make_shared<engine::AsyncValue<WebResult>>();
    std::string problem;
    if (!StartsWithNoCase(request.url, "https://") && !StartsWithNoCase(request.url, "http://"))
        problem = "only http and https addresses are fetched";
    nlohmann::json headers = nlohmann::json::object();
    // The lengths are given because the NUL inside each literal would otherwise end the string
    // early.
    const std::string lineBreaks("\r\n\0", 3), badInName("\r\n\0: ", 5);
    for (const auto& [name, value] : request.headers) {
        if (name.empty() || name.find_first_of(badInName) != std::string::npos ||
            value.find_first_of(lineBreaks) != std::string::npos)
            problem = "not a valid request header: \"" + name + "\"";
        headers[name] = value;
    }
    // A refusal takes the same path as an answer, so the caller awaits both alike.
    if (!problem.empty()) {
        WebResult refused;
        refused.error = std::move(problem);
        Deliver(target, std::move(refused));
        return target;
    }
    // A request can shorten the service's limit but not extend it: with the default 30 s, 3 s
    // stays 3 s and 60 s becomes 30 s.
    const auto limit = request.timeout.count() > 0 ? std::min(request.timeout, options_.total_timeout)
                                                   : options_.total_timeout;
    const int id = NextId();
    pending_[id] = target;
    // `replace` keeps dump from throwing on bytes that are not UTF-8. The script copies both
    // strings before its first await, so these temporaries may die after the call.
    cake_fetch_start(id, request.url.c_str(), headers.dump(-1, ' ', true, nlohmann::json::error_handler_t::replace).c_str(),
                     static_cast<int>(limit.count()), static_cast<double>(options_.max_body_bytes));
    return target;
}

void FetchWeb::Answer(int id, WebResult result) {
    FetchWeb* web = Current();
    if (!web) return;
    auto found = web->pending_.find(id);
    if (found == web->pending_.end()) return;
    engine::AsyncPtr<WebResult> target = std::move(found->second);
    // Taken out before delivery, so an id is answered at most once.
    web->pending_.erase(found);
    web->Deliver(std::move(target), std::move(result));
}

// The posted task owns the target and the result and holds nothing of this service, so it can
// still run after the destructor.
void FetchWeb::Deliver(engine::AsyncPtr<WebResult> target, WebResult result) {
    queue_.Post([target = std::move(target), result = std::move(result)]() mutable { target->Set(std::move(result)); });
}

}  // namespace platform::web

// The script calls this by its C name, and the keep-alive mark stops the linker from dropping it.
// The script frees the buffers right after the call, so everything needed is copied here.
extern "C" EMSCRIPTEN_KEEPALIVE void cake_fetch_done(int id, int status, const uint8_t* data, int size,
                                                     const char* etag, const char* lastModified, const char* error) {
    platform::WebResult result;
    result.status = status;
    if (*error) {
        result.error = error;
    } else if (status >= 400) {
        result.error = "HTTP " + std::to_string(status);
    } else {
        // A 304 comes here too: no bytes, no error, so both Ok() and NotModified() hold.
        result.bytes.assign(data, data + size);
        result.text.assign(result.bytes.begin(), result.bytes.end());
        result.etag = etag;
        result.lastModified = lastModified;
    }
    platform::web::FetchWeb::Answer(id, std::move(result));
}
