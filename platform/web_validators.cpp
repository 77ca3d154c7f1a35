/*
 * Carries a document's validators from one answer to a later request: ValidatorsOf takes them from
 * the answer, KeepValidators writes them as JSON, ReadValidators loads them and ConditionalRequest
 * turns them into headers. Sendable is checked both on writing and on reading, so a file changed
 * in between is still filtered.
 */
#include "platform/web_validators.h"

#include "engine/json_read.h"

namespace platform {
namespace {
constexpr engine::JsonLimits kValidatorLimits{4096, 2};
constexpr size_t kMaxValidatorChars = 512;

// Only what can go back into a request header unchanged.
bool Sendable(const std::string& value) {
    if (value.size() > kMaxValidatorChars) return false;
    // Carriage return and line feed are below 0x20, so no value can end its header line and begin
    // another; bytes from 0x80 up pass.
    for (unsigned char c : value)
        if (c < 0x20 || c == 0x7F) return false;
    return true;
}
}  // namespace

std::string ValidatorsFileName(const std::string& cacheName) { return cacheName + ".validators"; }

WebValidators ReadValidators(Files& files, const std::string& cacheName) {
    const auto text = files.ReadText(ValidatorsFileName(cacheName));
    if (!text) return {};
    try {
        const nlohmann::json doc = engine::ReadJson(*text, kValidatorLimits);
        WebValidators v;
        // A field of another type stays empty and the other one still counts.
        if (doc.contains("etag") && doc["etag"].is_string()) v.etag = doc["etag"].get<std::string>();
        if (doc.contains("lastModified") && doc["lastModified"].is_string())
            v.lastModified = doc["lastModified"].get<std::string>();
        if (!Sendable(v.etag) || !Sendable(v.lastModified)) return {};
        return v;
    } catch (const std::exception&) {
        return {};
    }
}

WebValidators ValidatorsOf(const WebResult& answer) { return {answer.etag, answer.lastModified}; }

void KeepValidators(Files& files, const std::string& cacheName, const WebValidators& v) {
    // An older file must go too, or its validators would be sent for a document they did not come
    // with.
    if (v.Empty() || !Sendable(v.etag) || !Sendable(v.lastModified)) {
        ForgetValidators(files, cacheName);
        return;
    }
    const nlohmann::json doc = {{"etag", v.etag}, {"lastModified", v.lastModified}};
    // Sendable lets invalid UTF-8 through, on which dump would throw by default; replace writes
    // U+FFFD instead.
    files.WriteText(ValidatorsFileName(cacheName), doc.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void ForgetValidators(Files& files, const std::string& cacheName) {
    if (files.Exists(ValidatorsFileName(cacheName))) files.Delete(ValidatorsFileName(cacheName));
}

WebRequest ConditionalRequest(const std::string& url, const WebValidators& validators) {
    WebRequest request{url, {}, {}};
    if (!validators.etag.empty()) request.headers.emplace_back("If-None-Match", validators.etag);
    if (!validators.lastModified.empty()) request.headers.emplace_back("If-Modified-Since", validators.lastModified);
    return request;
}

}  // namespace platform
