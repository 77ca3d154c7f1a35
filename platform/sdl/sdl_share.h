#pragma once
#include <string>

#include "platform/share.h"

namespace platform::sdl {

// The desktop's stand-in for a share sheet: the text goes on the clipboard and the picture
// opens in the desktop's default viewer, from where it can be sent on.
class SdlShare : public Share {
public:
    void ShareTextAndFile(const std::string& text, const std::string& filePath) override;

    // The file:// address of an absolute path, percent-encoded; empty for a relative path.
    static std::string FileUrl(const std::string& path);
};

}  // namespace platform::sdl
