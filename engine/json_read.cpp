#include "engine/json_read.h"

namespace engine {
namespace {

using nlohmann::json;

constexpr std::size_t kMaxReasonChars = 160;

// nlohmann's messages quote the token they stopped in, which can be the whole document.
std::string ShortReason(const std::exception& e) {
    std::string reason = e.what();
    if (const auto end = reason.find("] "); reason.rfind("[json.exception", 0) == 0 && end != std::string::npos)
        reason = reason.substr(end + 2);
    return TextPrefix(reason, kMaxReasonChars);
}

// Appends compact JSON text until `out` holds more than `budget` characters.
class PrefixWriter {
public:
    explicit PrefixWriter(std::size_t budget) : budget_(budget) {}

    void Write(const json& value) {
        if (Full()) return;
        switch (value.type()) {
            case json::value_t::object: {
                Put("{");
                bool first = true;
                for (auto it = value.begin(); it != value.end() && !Full(); ++it) {
                    if (!first) Put(",");
                    first = false;
                    PutString(it.key());
                    Put(":");
                    Write(it.value());
                }
                Put("}");
                break;
            }
            case json::value_t::array: {
                Put("[");
                bool first = true;
                for (const json& element : value) {
                    if (Full()) break;
                    if (!first) Put(",");
                    first = false;
                    Write(element);
                }
                Put("]");
                break;
            }
            case json::value_t::string: PutString(value.get_ref<const std::string&>()); break;
            default: Put(value.dump(-1, ' ', false, json::error_handler_t::replace)); break;
        }
    }

    bool Full() const { return out_.size() > budget_; }
    const std::string& Text() const { return out_; }

private:
    void Put(std::string_view s) {
        if (!Full()) out_.append(s.substr(0, budget_ + 1 - out_.size()));
    }
    void PutString(const std::string& s) {
        // Only the part that can still show is escaped.
        Put(json(s.substr(0, budget_ + 1)).dump(-1, ' ', false, json::error_handler_t::replace));
    }

    std::size_t budget_;
    std::string out_;
};

}  // namespace

json ReadJson(std::string_view text, const JsonLimits& limits) {
    if (text.size() > limits.maxBytes)
        throw JsonReadError("the document is " + std::to_string(text.size()) + " bytes, more than the limit of " +
                            std::to_string(limits.maxBytes));
    // The parser would take a NUL byte for the end of the text and ignore what follows.
    if (const auto nul = text.find('\0'); nul != std::string_view::npos)
        throw JsonReadError("not valid JSON: a NUL byte at offset " + std::to_string(nul));
    // The parser counts the containers it is inside; refusing at the first one too deep keeps
    // everything after it (reading, quoting, freeing) shallow.
    const auto depthCheck = [&limits](int depth, json::parse_event_t event, json&) {
        if ((event == json::parse_event_t::object_start || event == json::parse_event_t::array_start) &&
            depth >= limits.maxDepth)
            throw JsonReadError("the document is nested deeper than " + std::to_string(limits.maxDepth) + " levels");
        return true;
    };
    try {
        return json::parse(text.begin(), text.end(), depthCheck);
    } catch (const json::exception& e) {
        throw JsonReadError("not valid JSON: " + ShortReason(e));
    }
}

std::string JsonPrefix(const json& value, std::size_t maxChars) {
    PrefixWriter writer(maxChars);
    writer.Write(value);
    return TextPrefix(writer.Text(), maxChars);
}

}  // namespace engine
