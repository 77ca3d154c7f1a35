/*
 * Escapes log texts and hands them to stderr, the taps and the listener. All the level calls end
 * in Write, the one place where lines go out. The mutex, listener, taps and echo flag are
 * function-local statics, built at first use, so even a log call made while other globals are
 * being set up finds them ready. Apart from the mutex itself, they are touched only with the lock
 * held.
 */
#include "engine/log.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "engine/quoted_text.h"

namespace engine {
namespace {
std::mutex& LogMutex() {
    static std::mutex m;
    return m;
}
// Shared ownership lets Write go on calling a listener that another thread replaces in the
// meantime.
std::shared_ptr<Log::Listener>& ListenerSlot() {
    static std::shared_ptr<Log::Listener> slot;
    return slot;
}
std::vector<std::pair<int, std::shared_ptr<Log::Listener>>>& Taps() {
    static std::vector<std::pair<int, std::shared_ptr<Log::Listener>>> taps;
    return taps;
}
bool& Echo() {
    static bool echo = true;
    return echo;
}

// Texts from outside end up in lines: a NUL must not cut one short, a line feed must not start
// a forged one. A stack is many lines by nature and keeps its line feeds.
std::string EscapedStack(const std::string& stack) {
    std::string out;
    std::size_t from = 0;
    // For "a\nb" the first turn takes "a" and moves on to 2, the second adds a line feed and "b",
    // and 4 is past the size of 3. Using <= keeps a line feed at the very end; an empty stack
    // takes one turn and stays empty.
    while (from <= stack.size()) {
        const auto end = std::min(stack.find('\n', from), stack.size());
        if (from) out += '\n';
        out += EscapeControls(std::string_view(stack).substr(from, end - from));
        from = end + 1;
    }
    return out;
}
}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
        case LogLevel::Exception: return "exception";
    }
    // Reached only by a value cast from outside the enumerators.
    return "?";
}

void Log::Info(const std::string& text) { Write(LogLevel::Info, text); }
void Log::Warning(const std::string& text) { Write(LogLevel::Warning, text); }
void Log::Error(const std::string& text) { Write(LogLevel::Error, text); }
void Log::Exception(const std::string& text, const std::string& stack) {
    Write(LogLevel::Exception, text, stack);
}

void Log::Write(LogLevel level, const std::string& rawText, const std::string& rawStack) {
    const std::string text = EscapeControls(rawText);
    const std::string stack = EscapedStack(rawStack);
    std::shared_ptr<Listener> listener;
    std::vector<std::shared_ptr<Listener>> taps;
    {
        // Line and stack are printed under one lock, so lines logged by other threads cannot come
        // between them.
        std::lock_guard lock(LogMutex());
        for (auto& t : Taps()) taps.push_back(t.second);
        if (Echo()) {
            std::fprintf(stderr, "[%s] %s\n", LogLevelName(level), text.c_str());
            if (!stack.empty()) std::fprintf(stderr, "%s\n", stack.c_str());
        }
        listener = ListenerSlot();
    }
    // Called after the lock is released: the mutex is not recursive, so a tap that logs or removes
    // itself would otherwise block forever. A tap removed by another thread just now may still get
    // this line.
    for (auto& t : taps) (*t)(level, text, stack);
    if (listener && *listener) (*listener)(level, text, stack);
}

int Log::AddTap(Listener tap) {
    static int next = 0;
    std::lock_guard lock(LogMutex());
    // The counter changes under the lock and does not go back: the first tap gets 1, the second 2,
    // and removing one does not free its number.
    Taps().emplace_back(++next, std::make_shared<Listener>(std::move(tap)));
    return next;
}

void Log::RemoveTap(int id) {
    std::lock_guard lock(LogMutex());
    // An unknown number removes nothing.
    std::erase_if(Taps(), [id](auto& t) { return t.first == id; });
}

void Log::SetListener(Listener listener) {
    std::lock_guard lock(LogMutex());
    // A Write that has already copied the old listener still calls it once after the swap.
    ListenerSlot() = listener ? std::make_shared<Listener>(std::move(listener)) : nullptr;
}

void Log::SetEcho(bool echo) {
    std::lock_guard lock(LogMutex());
    Echo() = echo;
}

}  // namespace engine
