#pragma once
#include "platform/share.h"

namespace platform::web {

// The browser's share sheet with the picture as a file where the browser offers one; else
// the picture is downloaded and the text goes to the clipboard.
class WebShare : public Share {
public:
    void ShareTextAndFile(const std::string& text, const std::string& filePath) override;
};

}  // namespace platform::web
