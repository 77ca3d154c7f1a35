/*
 * Turns a scene's JSON voice file into a checked LineTable and builds the names of its clips.
 * LoadLineTable reads the bytes and hands them to ParseLineTable, which fills the lines first,
 * because ReadMoment looks each moment's line up in the table built so far. A broken rule ends in
 * Refuse, which throws with the place in the document, so a caller gets a whole table or none.
 */
#include "shell/voice_lines.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/error.h"
#include "engine/json_read.h"

namespace shell {
namespace {

// A scene has a dozen lines; these leave room and still refuse a runaway file.
constexpr std::size_t kMaxTableBytes = 64 * 1024;
// Counts for each list on its own: 200 lines and 200 moments may stand in one table.
constexpr std::size_t kMaxEntries = 200;
constexpr std::size_t kMaxShows = 8;

[[noreturn]] void Refuse(const std::string& where, const std::string& what) {
    throw engine::EngineError(where + ": " + what);
}

std::string Text(const nlohmann::json& j, const char* field, const std::string& where) {
    auto it = j.find(field);
    // find gives end() on a value that is not an object too, so a bare number in a list is refused
    // here as well.
    if (it == j.end() || !it->is_string() || it->get<std::string>().empty())
        Refuse(where, std::string("expected a text \"") + field + "\", found " + engine::JsonPrefix(j));
    return it->get<std::string>();
}

// Keys become file names: lower-case letters, digits and underscores only.
bool FileSafe(const std::string& key) {
    // An empty key would pass this function; Text has already refused it by then.
    if (key.size() > 40) return false;
    for (char c : key)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
    return true;
}

MomentKind Kind(const std::string& when, const std::string& where) {
    if (when == "hint") return MomentKind::Hint;
    if (when == "once") return MomentKind::Once;
    if (when == "idle") return MomentKind::Idle;
    Refuse(where, "\"when\" is \"" + when + "\"; expected \"hint\", \"once\" or \"idle\"");
}

const nlohmann::json& List(const nlohmann::json& doc, const char* field, const std::string& where) {
    // Static because a reference is returned; the other return points into doc, which must outlive
    // its use.
    static const nlohmann::json empty = nlohmann::json::array();
    auto it = doc.find(field);
    if (it == doc.end()) return empty;
    // A missing field counts as an empty list, but one present as null is refused.
    if (!it->is_array() || it->size() > kMaxEntries)
        Refuse(where, std::string("\"") + field + "\" must be a list of at most " + std::to_string(kMaxEntries));
    return *it;
}

VoiceMoment ReadMoment(const nlohmann::json& m, const std::string& at, const LineTable& table) {
    VoiceMoment moment;
    moment.line = Text(m, "line", at);
    if (!table.Find(moment.line)) Refuse(at, "the line \"" + moment.line + "\" is not in \"lines\"");
    moment.when = Kind(Text(m, "when", at), at);
    auto shows = m.find("shows");
    if (shows == m.end() || !shows->is_array() || shows->empty() || shows->size() > kMaxShows)
        Refuse(at, "\"shows\" must list 1 to " + std::to_string(kMaxShows) + " object names");
    for (auto& name : *shows) {
        if (!name.is_string() || name.get<std::string>().empty()) Refuse(at, "\"shows\" holds " + engine::JsonPrefix(name));
        moment.shows.push_back(name.get<std::string>());
    }
    return moment;
}

}  // namespace

// The pointer leads into the vector, so adding a line afterwards can leave it dangling.
const VoiceLine* LineTable::Find(const std::string& key) const {
    for (auto& l : lines)
        if (l.key == key) return &l;
    return nullptr;
}

LineTable ParseLineTable(const std::string& text, const std::string& where) {
    nlohmann::json doc;
    try {
        doc = engine::ReadJson(text, {.maxBytes = kMaxTableBytes, .maxDepth = 5});
    } catch (const engine::JsonReadError& e) {
        Refuse(where, e.what());
    }
    if (!doc.is_object()) Refuse(where, "expected an object, found " + engine::JsonPrefix(doc));
    LineTable table;
    const nlohmann::json& lines = List(doc, "lines", where);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string at = where + ": /lines/" + std::to_string(i);
        VoiceLine line{Text(lines[i], "key", at), Text(lines[i], "text", at)};
        if (!FileSafe(line.key)) Refuse(at, "the key \"" + line.key + "\" must be lower-case letters, digits and _");
        // The line is not in the table yet, so a match here is an earlier entry with the same key.
        if (table.Find(line.key)) Refuse(at, "the key \"" + line.key + "\" is there twice");
        table.lines.push_back(std::move(line));
    }
    const nlohmann::json& moments = List(doc, "moments", where);
    for (std::size_t i = 0; i < moments.size(); ++i)
        table.moments.push_back(ReadMoment(moments[i], where + ": /moments/" + std::to_string(i), table));
    return table;
}

LineTable LoadLineTable(const std::string& assetsRoot, const std::string& sceneFile) {
    // Directories are dropped: "scenes/a.json" reads voice/a.json under the root.
    const std::string file = std::filesystem::path(sceneFile).filename().string();
    const std::filesystem::path path = std::filesystem::path(assetsRoot) / "voice" / file;
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    // One byte more than the limit: a longer file fills all 65537 bytes and still breaks maxBytes,
    // where a buffer of exactly the limit would cut it to an allowed size.
    std::string text(kMaxTableBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    return ParseLineTable(text, "voice/" + file);
}

std::string VoiceClip(const std::string& language, const std::string& key) { return "voice_" + language + "_" + key; }

}  // namespace shell
