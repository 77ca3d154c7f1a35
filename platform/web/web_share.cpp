/*
 * Shares a text and, if a path is given, a picture. The C++ side reads the file whole from the
 * page's file system and passes bytes and name to the script, which picks the share sheet or the
 * download. Nothing reports back to the caller how the sharing ended.
 */
#include "platform/web/web_share.h"

#include <emscripten.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/log.h"

namespace platform::web {
namespace {

EM_JS(void, cake_share, (const char* text, const uint8_t* data, int size, const char* name), {
    const words = UTF8ToString(text);
    const file = size ? new File([HEAPU8.slice(data, data + size)], UTF8ToString(name), { type: "image/png" }) : null;
    const download = () => {
        if (navigator.clipboard) navigator.clipboard.writeText(words).catch(() => {});
        if (!file) return;
        const link = document.createElement("a");
        link.href = URL.createObjectURL(file);
        link.download = file.name;
        document.body.appendChild(link);
        link.click();
        link.remove();
        setTimeout(() => URL.revokeObjectURL(link.href), 60000);
        console.log("share: the picture was downloaded");
    };
    const asked = file ? { text: words, files: [file] } : { text: words };
    if (navigator.share && (!navigator.canShare || navigator.canShare(asked))) {
        // AbortError means the player closed the sheet, so nothing is downloaded then; any other
        // failure falls back to the download.
        navigator.share(asked).catch((e) => { if (e.name !== "AbortError") download(); });
    } else {
        download();
    }
});

}  // namespace

void WebShare::ShareTextAndFile(const std::string& text, const std::string& filePath) {
    std::vector<char> bytes;
    if (!filePath.empty()) {
        std::ifstream in(filePath, std::ios::binary);
        // A path that cannot be opened ends the whole share, the text included.
        if (!in) {
            engine::Log::Error("share: there is no picture at " + filePath);
            return;
        }
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const std::string name = filePath.empty() ? "" : std::filesystem::path(filePath).filename().string();
    // The script copies text, name and bytes before it returns, so these locals need not outlive
    // the call.
    cake_share(text.c_str(), reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<int>(bytes.size()), name.c_str());
}

}  // namespace platform::web
