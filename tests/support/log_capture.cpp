/*
 * Collects engine log lines through a tap that stays in place as long as the object does. The tap
 * appends under mutex_, and the searching methods work on the copy that Lines() takes under the
 * same lock, so logging can go on while a test looks.
 */
#include "tests/support/log_capture.h"

namespace cake_test {

LogCapture::LogCapture() {
    engine::Log::SetEcho(false);
    tap_ = engine::Log::AddTap([this](engine::LogLevel level, const std::string& text, const std::string& stack) {
        std::lock_guard lock(mutex_);
        lines_.push_back({level, text, stack});
    });
}

LogCapture::~LogCapture() {
    // The tap's lambda holds this, so it has to go before the members it writes to.
    engine::Log::RemoveTap(tap_);
    engine::Log::SetEcho(true);
}

std::vector<LogCapture::Line> LogCapture::Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

std::vector<std::string> LogCapture::Texts(engine::LogLevel level) const {
    std::vector<std::string> out;
    for (auto& l : Lines())
        if (l.level == level) out.push_back(l.text);
    return out;
}

bool LogCapture::Contains(const std::string& fragment) const {
    for (auto& l : Lines())
        if (l.text.find(fragment) != std::string::npos) return true;
    return false;
}

int LogCapture::Count(engine::LogLevel level) const {
    int n = 0;
    for (auto& l : Lines()) n += l.level == level;
    return n;
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

}  // namespace cake_test
