/*
 * Holds one process-wide lookup and passes texts through it, giving back the text itself when
 * nothing is found.
 */
#include "platform/shown_text.h"

namespace platform {
namespace {

struct Lookup {
    TextLookup find;
    unsigned generation = 0;
};

Lookup& Current() {
    static Lookup lookup;
    return lookup;
}

}  // namespace

void SetTextLookup(TextLookup lookup) {
    Current().find = std::move(lookup);
    ++Current().generation;
}

// May return a reference to the argument itself, so a result from a temporary must not be kept.
const std::string& Shown(const std::string& text) {
    const Lookup& l = Current();
    if (!l.find || text.empty()) return text;
    const std::string* found = l.find(text);
    return found ? *found : text;
}

unsigned TextLookupGeneration() { return Current().generation; }

}  // namespace platform
