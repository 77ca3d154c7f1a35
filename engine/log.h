#pragma once
#include <functional>
#include <mutex>
#include <string>

namespace engine {

enum class LogLevel { Info, Warning, Error, Exception };

const char* LogLevelName(LogLevel level);

// The application log. Every line goes to stderr; one listener slot lets the crash reporter
// see each line (with the stack text for exceptions). Safe to call from any thread; the
// listener is called on the thread that logged, outside the log's lock. Control characters in a
// line (a NUL, a line feed) are written as \xHH, so a line is always the one line it was.
class Log {
public:
    using Listener = std::function<void(LogLevel, const std::string& text, const std::string& stack)>;

    static void Info(const std::string& text);
    static void Warning(const std::string& text);
    static void Error(const std::string& text);
    static void Exception(const std::string& text, const std::string& stack);
    static void Write(LogLevel level, const std::string& text, const std::string& stack = {});

    // Replaces whatever listener was set; an empty function clears the slot.
    static void SetListener(Listener listener);
    // Tests and tools may silence stderr; the listener still hears everything.
    static void SetEcho(bool echo);
    // Extra observers for tests and tools, beside the one listener slot.
    static int AddTap(Listener tap);
    static void RemoveTap(int id);
};

}  // namespace engine
