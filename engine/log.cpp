#include "engine/log.h"

#include <cstdio>
#include <memory>

namespace engine {
namespace {
std::mutex& LogMutex() {
    static std::mutex m;
    return m;
}
std::shared_ptr<Log::Listener>& ListenerSlot() {
    static std::shared_ptr<Log::Listener> slot;
    return slot;
}
bool& Echo() {
    static bool echo = true;
    return echo;
}
}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
        case LogLevel::Exception: return "exception";
    }
    return "?";
}

void Log::Info(const std::string& text) { Write(LogLevel::Info, text); }
void Log::Warning(const std::string& text) { Write(LogLevel::Warning, text); }
void Log::Error(const std::string& text) { Write(LogLevel::Error, text); }
void Log::Exception(const std::string& text, const std::string& stack) {
    Write(LogLevel::Exception, text, stack);
}

void Log::Write(LogLevel level, const std::string& text, const std::string& stack) {
    std::shared_ptr<Listener> listener;
    {
        std::lock_guard lock(LogMutex());
        if (Echo()) {
            std::fprintf(stderr, "[%s] %s\n", LogLevelName(level), text.c_str());
            if (!stack.empty()) std::fprintf(stderr, "%s\n", stack.c_str());
        }
        listener = ListenerSlot();
    }
    if (listener && *listener) (*listener)(level, text, stack);
}

void Log::SetListener(Listener listener) {
    std::lock_guard lock(LogMutex());
    ListenerSlot() = listener ? std::make_shared<Listener>(std::move(listener)) : nullptr;
}

void Log::SetEcho(bool echo) {
    std::lock_guard lock(LogMutex());
    Echo() = echo;
}

}  // namespace engine
