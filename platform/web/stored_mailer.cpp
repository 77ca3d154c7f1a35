#include "platform/web/stored_mailer.h"

#include <emscripten.h>

#include "engine/log.h"

namespace platform::web {
namespace {

// Returns how many reports are kept now, or -1 when the storage refused.
EM_JS(int, cake_keep_report, (const char* subject, const char* body, int kept), {
    const key = "cake-maker.crash-reports";
    try {
        const reports = JSON.parse(localStorage.getItem(key) || "[]");
        reports.push({ when: new Date().toISOString(), subject: UTF8ToString(subject), body: UTF8ToString(body) });
        while (reports.length > kept) reports.shift();
        localStorage.setItem(key, JSON.stringify(reports));
        return reports.length;
    } catch (e) {
        return -1;
    }
});

// The report on one line: its line breaks shown as " | ", cut at a length a console shows.
std::string OneLine(const Mail& mail) {
    std::string line = mail.subject + " | ";
    for (char c : mail.body) {
        if (c == '\r') continue;
        if (c == '\n') line += " | ";
        else line += c;
    }
    constexpr size_t kMaxLine = 2000;
    if (line.size() > kMaxLine) line = line.substr(0, kMaxLine) + "...";
    return line;
}

}  // namespace

void StoredMailer::Send(Mail mail, std::function<void(bool sent)> done) {
    const int kept = cake_keep_report(mail.subject.c_str(), mail.body.c_str(), kKept);
    if (kept < 0) engine::Log::Error("mail: the browser's storage refused the crash report: " + OneLine(mail));
    else engine::Log::Info("mail: crash report kept in this browser (" + std::to_string(kept) + " of the last " +
                           std::to_string(kKept) + "): " + OneLine(mail));
    if (done) queue_.Post([done = std::move(done), ok = kept >= 0] { done(ok); });
}

}  // namespace platform::web
