/*
 * Turns a JSON settings document into a flat map from dotted keys to texts and integers, refusing
 * it at the first mistake found. Load reads the file and hands its text to FromText, which parses
 * it, checks the keys in kRules and then flattens the whole tree into values_. Checker carries the
 * file name so that its errors share one form. Text and Int afterwards only look up that map.
 */
#include "platform/build_settings.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "engine/error.h"
#include "engine/json_read.h"

namespace platform {
namespace {

using nlohmann::json;

// The checks a required key can ask for. Text, Address and Email must be non-empty strings,
// OptionalText may be absent or empty, and Port must be an integer.
enum class Kind { Text, OptionalText, Address, Port, Email };

struct Rule {
    const char* key;
    Kind kind;
};

// What the game cannot run without, and the checks worth making before the first scene.
constexpr Rule kRules[] = {
    {"web.ad_config", Kind::Address},
    {"web.promotion_permission", Kind::Address},
    {"web.cross_promotion", Kind::Address},
    {"web.native_ads", Kind::Address},
    {"web.more_apps", Kind::Address},
    {"store.details_prefix", Kind::Address},
    {"store.game_page", Kind::Address},
    {"store.maker_page", Kind::Address},
    {"store.privacy_policy", Kind::Address},
    {"ads.admob_app_id", Kind::Text},
    {"ads.admob_banner", Kind::Text},
    {"ads.admob_interstitial", Kind::Text},
    {"ads.admob_rewarded", Kind::Text},
    {"ads.vireo_game_id", Kind::Text},
    {"ads.applovin_key", Kind::Text},
    {"ads.ironsource_key", Kind::Text},
    {"ads.ironsource_interstitial_key", Kind::Text},
    {"mail.host", Kind::Text},
    {"mail.port", Kind::Port},
    {"mail.account", Kind::Email},
    {"mail.subject", Kind::Text},
    {"mail.password_file", Kind::Text},
    {"mail.extra_ca_file", Kind::OptionalText},
    {"share.text", Kind::Text},
    {"app.package", Kind::Text},
};

// "mail.host" becomes "mail" and "host", the names CheckRule follows down the tree.
std::vector<std::string> SplitKey(const std::string& key) {
    std::vector<std::string> parts;
    std::stringstream stream(key);
    for (std::string part; std::getline(stream, part, '.');) parts.push_back(part);
    return parts;
}

// Escapes one name as a JSON Pointer step: "a/b~c" becomes "/a~1b~0c". Going character by
// character keeps a "~" that was just added from being escaped again.
std::string PointerPart(const std::string& name) {
    std::string escaped;
    for (char c : name) {
        if (c == '~') escaped += "~0";
        else if (c == '/') escaped += "~1";
        else escaped += c;
    }
    return "/" + escaped;
}

// Words the "found" part of an error; a null pointer stands for a key that is absent.
std::string Describe(const json* value) {
    if (!value) return "nothing";
    if (value->is_object()) return "an object";
    if (value->is_array()) return "an array";
    return engine::JsonPrefix(*value);
}

// Tests the end of the name only, and by exact case: "smtp_password" matches, "password_file" does
// not.
bool IsPasswordName(const std::string& name) {
    const std::string suffix = "password";
    return name.size() >= suffix.size() &&
           name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}

class Checker {
public:
    explicit Checker(std::string fileName) : fileName_(std::move(fileName)) {}

    // Does not return, so callers may use a value straight after their check. A missing port reads
    // "settings.json: /mail/port: expected an integer, found nothing"; an empty pointer, the root,
    // is shown as "/".
    [[noreturn]] void Refuse(const std::string& pointer, const std::string& expected,
                             const std::string& found) const {
        throw engine::EngineError(fileName_ + ": " + (pointer.empty() ? "/" : pointer) +
                                  ": expected " + expected + ", found " + found);
    }

    // Walks from the root to the rule's leaf, growing the pointer as it goes so an error names the
    // exact step that failed. It checks only; present values are stored later by Flatten.
    void CheckRule(const json& root, const Rule& rule,
                   std::map<std::string, std::variant<std::string, int>>& values) const {
        const json* node = &root;
        std::string pointer;
        const auto parts = SplitKey(rule.key);
        for (size_t i = 0; i < parts.size(); ++i) {
            pointer += PointerPart(parts[i]);
            const bool leaf = i + 1 == parts.size();
            const auto found = node->find(parts[i]);
            const json* child = found == node->end() ? nullptr : &*found;
            if (!leaf) {
                if (!child || !child->is_object()) Refuse(pointer, "an object", Describe(child));
                node = child;
                continue;
            }
            // Only the leaf may be absent: without the "mail" object itself, mail.extra_ca_file is
            // refused above. Storing an empty text lets Text return it instead of throwing.
            if (!child && rule.kind == Kind::OptionalText) {
                values[rule.key] = std::string();
                return;
            }
            CheckLeaf(pointer, rule.kind, child);
        }
    }

    // Every leaf becomes a text or an integer setting; anything else is a mistake in the file.
    void Flatten(const json& node, const std::string& pointer, const std::string& key,
                 std::map<std::string, std::variant<std::string, int>>& values) const {
        if (node.is_object()) {
            for (const auto& [name, child] : node.items()) {
                const std::string childPointer = pointer + PointerPart(name);
                // A dot in a name would make two places share one key: {"mail.host": ...} and
                // {"mail": {"host": ...}} both flatten to "mail.host".
                if (name.empty() || name.find('.') != std::string::npos)
                    Refuse(childPointer, "a key name without dots", json(name).dump());
                Flatten(child, childPointer, key.empty() ? name : key + "." + name, values);
            }
            return;
        }
        // Only the root can arrive with an empty key, since empty names are refused above.
        if (key.empty()) Refuse(pointer, "an object", Describe(&node));
        // Without a dot, rfind gives npos, and npos + 1 wraps to 0, so the whole key is taken.
        const std::string leafName = key.substr(key.rfind('.') + 1);
        if (IsPasswordName(leafName))
            // Never echo the value: it may be the secret itself.
            Refuse(pointer, "no password in this file (name a password_file instead)",
                   "a value");
        if (node.is_string()) {
            values[key] = node.get<std::string>();
        } else if (node.is_number_integer()) {
            // Must come before get<int>(), which would narrow a larger number without an error.
            if (!FitsInt(node)) Refuse(pointer, "a 32-bit integer", Describe(&node));
            values[key] = node.get<int>();
        } else {
            // Fractions, booleans, nulls and arrays all end here.
            Refuse(pointer, "a text or an integer", Describe(&node));
        }
    }

private:
    // Compares in the width and signedness the JSON library stored, so no conversion can wrap
    // first: 2147483647 fits and 2147483648 does not.
    static bool FitsInt(const json& node) {
        if (node.is_number_unsigned())
            return node.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max());
        const auto value = node.get<int64_t>();
        return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
    }

    void CheckLeaf(const std::string& pointer, Kind kind, const json* value) const {
        switch (kind) {
            case Kind::Port: {
                if (!value || !value->is_number_integer())
                    Refuse(pointer, "an integer", Describe(value));
                // Reads the number by its stored signedness; a huge unsigned value read as signed
                // could turn negative, and a negative one read as unsigned would turn huge.
                const bool inRange = value->is_number_unsigned()
                                         ? value->get<uint64_t>() >= 1 && value->get<uint64_t>() <= 65535
                                         : value->get<int64_t>() >= 1 && value->get<int64_t>() <= 65535;
                if (!inRange) Refuse(pointer, "a port number from 1 to 65535", Describe(value));
                return;
            }
            case Kind::OptionalText:
                if (!value || !value->is_string()) Refuse(pointer, "a text", Describe(value));
                return;
            // These three leave the switch for the shared string checks below; the other two kinds
            // have returned by then.
            case Kind::Text:
            case Kind::Address:
            case Kind::Email:
                break;
        }
        if (!value || !value->is_string()) Refuse(pointer, "a text", Describe(value));
        const auto& text = value->get_ref<const std::string&>();
        if (text.empty()) Refuse(pointer, "a non-empty text", Describe(value));
        if (kind == Kind::Address) {
            const bool web = (text.rfind("https://", 0) == 0 && text.size() > 8) ||
                             (text.rfind("http://", 0) == 0 && text.size() > 7);
            if (!web) Refuse(pointer, "an address beginning with http:// or https://", Describe(value));
        }
        if (kind == Kind::Email) {
            // Checks the shape only: "a@b" passes, while "@b", "a@" and "a@b, c@d" are refused.
            // Spaces, angle brackets and separators would allow more than one plain address.
            const auto at = text.find('@');
            if (at == std::string::npos || at == 0 || at + 1 == text.size() ||
                text.find_first_of(" \t\r\n<>,;") != std::string::npos)
                Refuse(pointer, "an e-mail address", Describe(value));
        }
    }

    std::string fileName_;
};

}  // namespace

BuildSettings BuildSettings::Load(const std::string& path) {
    const std::string fileName = std::filesystem::path(path).filename().string();
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        // Copied at once, because building the message may change errno.
        const int error = errno;
        throw engine::EngineError(fileName + ": cannot read \"" + path + "\": " +
                                  std::strerror(error));
    }
    std::ostringstream text;
    text << file.rdbuf();
    return FromText(text.str(), fileName);
}

BuildSettings BuildSettings::FromText(const std::string& text, const std::string& fileName) {
    json root;
    try {
        root = engine::ReadJson(text);
    } catch (const engine::JsonReadError& e) {
        // Rethrown as EngineError so that callers meet one error type, with the file name in
        // front.
        throw engine::EngineError(fileName + ": " + e.what());
    }
    Checker checker(fileName);
    if (!root.is_object()) checker.Refuse("", "an object", Describe(&root));

    BuildSettings settings;
    settings.fileName_ = fileName;
    // Runs before Flatten, so a missing or wrong required key is reported ahead of mistakes
    // elsewhere. An optional key recorded as empty here is absent from the tree, so Flatten does
    // not overwrite it.
    for (const Rule& rule : kRules) checker.CheckRule(root, rule, settings.values_);
    checker.Flatten(root, "", "", settings.values_);
    return settings;
}

// The reference points into values_, so it must not outlive this BuildSettings object.
const std::string& BuildSettings::Text(const std::string& key) const {
    const auto found = values_.find(key);
    if (found == values_.end())
        throw engine::EngineError("build setting \"" + key + "\" is not in " + fileName_);
    if (const auto* text = std::get_if<std::string>(&found->second)) return *text;
    throw engine::EngineError("build setting \"" + key + "\" in " + fileName_ +
                              " is an integer, not a text");
}

// No conversion takes place: a setting written as "1" in quotes is a text and throws here.
int BuildSettings::Int(const std::string& key) const {
    const auto found = values_.find(key);
    if (found == values_.end())
        throw engine::EngineError("build setting \"" + key + "\" is not in " + fileName_);
    if (const auto* value = std::get_if<int>(&found->second)) return *value;
    throw engine::EngineError("build setting \"" + key + "\" in " + fileName_ +
                              " is a text, not an integer");
}

}  // namespace platform
