#pragma once
#include <string>

namespace platform {

// The system's share sheet: a text and, optionally, a file.
class Share {
public:
    virtual ~Share() = default;
    virtual void ShareTextAndFile(const std::string& text, const std::string& filePath) = 0;
};

// Short messages over the game; a long toast stays 3.5 s.
class Toasts {
public:
    virtual ~Toasts() = default;
    virtual void ShowLong(const std::string& text) = 0;
};

}  // namespace platform
