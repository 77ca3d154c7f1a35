#pragma once
#include <string>

#include "platform/files.h"
#include "platform/web.h"

// The validators a server gave with a document (ETag, Last-Modified), kept in a small file
// in the data folder beside the document's cache, so the next launch asks for the document
// only if it changed and a 304 answer costs no download.

namespace platform {

struct WebValidators {
    std::string etag;
    std::string lastModified;
    bool Empty() const { return etag.empty() && lastModified.empty(); }
};

// "<cache>.validators": the file the validators of that cache live in.
std::string ValidatorsFileName(const std::string& cacheName);

// What was kept (empty when nothing was, or the file is not one of ours).
WebValidators ReadValidators(Files& files, const std::string& cacheName);
// The validators an answer came with.
WebValidators ValidatorsOf(const WebResult& answer);
// Keeps the validators, or removes the file when there are none to keep.
void KeepValidators(Files& files, const std::string& cacheName, const WebValidators& validators);
void ForgetValidators(Files& files, const std::string& cacheName);

// A GET of `url` that the server may answer with 304 when the validators still hold.
WebRequest ConditionalRequest(const std::string& url, const WebValidators& validators);

}  // namespace platform
