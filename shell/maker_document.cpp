/*
 * Turns the text of a list document into checked JSON values and reports what does not fit as a
 * DocumentError with a readable message. ReadDocumentText parses, ReadDocumentVersion and
 * DocumentList take the top level apart, and the record readers fetch single values from one
 * record. No state is kept between calls. ReadListDocument in the header runs them in that order
 * and hands a failure inside a record to RethrowForRecord, which adds the record's position.
 */
#include "shell/maker_document.h"

#include <charconv>

using nlohmann::json;

namespace shell {
namespace {

std::string Shown(const json& value) { return engine::JsonPrefix(value); }

// Decimal digits with an optional sign, nothing else, within 32 bits.
bool ParseDecimal(const std::string& text, int32_t& out) {
    // Index of the first digit, 1 after a sign. An empty text and a lone "-" both end at their own
    // size and are refused, so text[0] exists further down.
    size_t digits = (!text.empty() && (text[0] == '+' || text[0] == '-')) ? 1 : 0;
    if (digits == text.size()) return false;
    for (size_t i = digits; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    const char* begin = text.data() + (text[0] == '+' ? 1 : 0);  // from_chars takes '-' only
    auto [ptr, ec] = std::from_chars(begin, text.data() + text.size(), out);
    // from_chars reports overflow through ec: "2147483648" fails, "-2147483648" still fits.
    return ec == std::errc() && ptr == text.data() + text.size();
}

}  // namespace

json ReadDocumentText(const std::string& text) {
    try {
        return engine::ReadJson(text, kDocumentLimits);
    } catch (const engine::JsonReadError& e) {
        throw DocumentError(e.what());
    }
}

int32_t ReadDocumentVersion(const json& document) {
    if (!document.is_object()) throw DocumentError("the document is not a JSON object but " + Shown(document));
    return ReadRecordNumber(document, "Version");
}

// The returned reference points into `document`, which must outlive its use.
const json& DocumentList(const json& document, const std::string& noun) {
    auto it = document.find(kDocumentListKey);
    if (it == document.end()) throw DocumentError("the document has no \"" + kDocumentListKey + "\" list");
    if (!it->is_array())
        throw DocumentError("\"" + kDocumentListKey + "\": expected a list of " + noun + "s, found " + Shown(*it));
    return *it;
}

void ExpectRecord(const json& node) {
    if (!node.is_object()) throw DocumentError("expected an object, found " + Shown(node));
}

std::string ReadRecordText(const json& record, const char* key) {
    auto it = record.find(key);
    if (it == record.end() || it->is_null()) return {};
    if (!it->is_string()) throw DocumentError(std::string("\"") + key + "\": expected a text, found " + Shown(*it));
    return it->get<std::string>();
}

int32_t ReadRecordNumber(const json& record, const char* key) {
    auto it = record.find(key);
    if (it == record.end() || it->is_null()) return 0;
    // The game reads every number from its text, so 5 and "5" are the same.
    std::string text;
    if (it->is_string()) text = it->get<std::string>();
    else if (it->is_number()) text = it->dump();
    else throw DocumentError(std::string("\"") + key + "\": expected a whole number, found " + Shown(*it));
    int32_t value = 0;
    if (!ParseDecimal(text, value))
        throw DocumentError(std::string("\"") + key + "\": " + Shown(*it) + " is not a decimal integer of 32 bits");
    return value;
}

void RethrowForRecord(const std::string& noun, size_t index, const json& node) {
    // Counted from 1 for the reader of the message: index 0 is "app 1".
    std::string which = noun + " " + std::to_string(index + 1);
    if (node.is_object()) {
        auto id = node.find("Id");
        if (id != node.end() && id->is_string()) which += " (\"Id\" " + Shown(*id) + ")";
    }
    try {
        // Throws the exception now being handled again to get at its text, so this function may
        // only be called from inside a catch block. Anything not derived from std::exception
        // passes on unwrapped.
        throw;
    } catch (const std::exception& e) {
        throw DocumentError(which + ": " + e.what());
    }
}

}  // namespace shell
