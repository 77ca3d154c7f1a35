/*
 * Declares a scoped recorder of log lines whose readers return copies or counts, never references
 * into the shared list.
 */
#pragma once
#include <mutex>
#include <string>
#include <vector>

#include "engine/log.h"

namespace cake_test {

// Everything logged while it lives (stderr stays quiet).
class LogCapture {
public:
    struct Line {
        engine::LogLevel level;
        std::string text;
        std::string stack;
    };
    LogCapture();
    ~LogCapture();
    // The tap points at this very object, so a copy would record nothing and would remove the same
    // tap again.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Line> Lines() const;
    std::vector<std::string> Texts(engine::LogLevel level) const;
    bool Contains(const std::string& fragment) const;
    int Count(engine::LogLevel level) const;
    void Clear();

private:
    int tap_;
    mutable std::mutex mutex_;
    std::vector<Line> lines_;
};

}  // namespace cake_test
