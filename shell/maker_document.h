#pragma once
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/json_read.h"

// The rules every list document the maker publishes for the game follows: the ad
// configuration and the apps documents (loading-screen promotion, native ads, more apps). Each
// is a JSON object with a "Version" and one list of records under "AppsList-Android"; a
// record is an object whose texts are JSON strings and whose numbers are JSON numbers or texts
// of decimal digits. Each document's own reader names its record's keys and builds on these,
// so a rule fixed here holds for every document. tools/doccheck reads with the same code.

namespace shell {

// What was wrong with a document, for the maker; the game itself logs only its fixed lines.
class DocumentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The documents are small; anything bigger or deeper is refused before it is looked at.
inline constexpr engine::JsonLimits kDocumentLimits{2 * 1024 * 1024, 64};
// The list key is written this way in the published documents.
inline const std::string kDocumentListKey = std::string("AppsList") + "-Android";

// The parsed text of a document; throws DocumentError with one short line.
nlohmann::json ReadDocumentText(const std::string& text);

// "Version" of a parsed document, read as any number of a record (missing reads 0); throws.
int32_t ReadDocumentVersion(const nlohmann::json& document);
// The document's list of records; `noun` names one in messages ("record", "app"). Throws.
const nlohmann::json& DocumentList(const nlohmann::json& document, const std::string& noun);

// A record must be a JSON object; throws otherwise.
void ExpectRecord(const nlohmann::json& node);
// A text of a record: a JSON string; missing or null reads empty. Throws for anything else.
std::string ReadRecordText(const nlohmann::json& record, const char* key);
// A 32-bit number of a record, read from its text: 5 and "5" are the same, an optional sign,
// decimal digits and nothing else; missing or null reads 0. Throws for anything else.
int32_t ReadRecordNumber(const nlohmann::json& record, const char* key);

// Wraps the error being handled of record `index` (from 0) so that the message says which
// record it was ("app 2 (\"Id\" \"com.x\"): ...").
[[noreturn]] void RethrowForRecord(const std::string& noun, size_t index, const nlohmann::json& node);

// Parses a whole document into `into` (a descriptor with AppsCount, Version and Items; its
// list emptied first): the version, then `readItem` of each record in document order.
template <class Descriptor, class ReadItem>
void ReadListDocument(const std::string& text, const std::string& noun, Descriptor& into, ReadItem&& readItem) {
    into.Items.clear();
    const nlohmann::json document = ReadDocumentText(text);
    into.Version = ReadDocumentVersion(document);
    const nlohmann::json& list = DocumentList(document, noun);
    into.AppsCount = static_cast<int32_t>(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        try {
            into.Items.push_back(readItem(list[i]));
        } catch (...) {
            RethrowForRecord(noun, i, list[i]);
        }
    }
}

}  // namespace shell
