/*
 * Turns autoplay JSON into the step trees the driver runs, refusing bad input at load time instead
 * of in the middle of a round. LoadScript reads the file within a size limit, ParseScript checks
 * the outer object, and Reader walks the lists, with Steps and OneStep calling each other for
 * nested ones. Small typed helpers check each value's kind and range before it is stored. The
 * first problem found throws an EngineError naming the file and, inside a script, the step, so a
 * half-read script is never returned.
 */
#include "scenes/autoplay/autoplay_script.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/error.h"
#include "engine/quoted_text.h"

namespace autoplay {
namespace {

using nlohmann::json;

// One Reader serves one script: total_ runs on through nested lists, so kMaxSteps limits the whole
// file and not a single list.
class Reader {
public:
    explicit Reader(std::string file) : file_(std::move(file)) {}

    std::vector<Step> Steps(const json& list, const std::string& where, int depth) {
        // The top list has depth 1, so eight levels pass and a ninth fails. Checking on entry also
        // bounds the recursion through OneStep.
        if (depth > kMaxDepth) Fail(where, "steps nested more than " + std::to_string(kMaxDepth) + " deep");
        if (!list.is_array()) Fail(where, "expected a list of steps");
        std::vector<Step> out;
        for (size_t i = 0; i < list.size(); ++i) {
            // Builds a path counted from 1: the second step inside the third is "3.2". The steps
            // and else lists of one if share the same prefix, so both have a "3.2".
            const std::string at = where.empty() ? std::to_string(i + 1) : where + "." + std::to_string(i + 1);
            if (++total_ > kMaxSteps) Fail(at, "more than " + std::to_string(kMaxSteps) + " steps");
            out.push_back(OneStep(list[i], at, depth));
        }
        return out;
    }

private:
    // Being noreturn, it lets callers carry on as if the check had passed, with no return after
    // it. An empty where means the top level, and the step part is left out of the message.
    [[noreturn]] void Fail(const std::string& where, const std::string& what) const {
        throw engine::EngineError("autoplay " + file_ + (where.empty() ? "" : ": step " + where) + ": " + what);
    }

    Step OneStep(const json& j, const std::string& where, int depth) {
        if (!j.is_object()) Fail(where, "expected a step object");
        Step s;
        // Kept in the step because the driver quotes it when an object turns out to be missing
        // during play.
        s.where = "step " + where;
        static const char* kinds[] = {"wait", "tap", "drag", "stir", "repeat", "if"};
        int found = 0;
        for (const char* k : kinds) found += j.contains(k) ? 1 : 0;
        // With exactly one kind present, the last branch below can take "if" for granted.
        if (found != 1) Fail(where, "a step names exactly one of wait, tap, drag, stir, repeat, if");
        for (auto it = j.begin(); it != j.end(); ++it)
            if (!Known(it.key())) Fail(where, "unknown key " + engine::Quoted(it.key()));

        if (j.contains("wait")) {
            s.kind = Step::Kind::Wait;
            s.seconds = Seconds(j["wait"], where, "wait");
        } else if (j.contains("tap")) {
            s.kind = Step::Kind::Tap;
            // A missing "offset" becomes a null json, which TargetOf reads as no offset; an
            // explicit null therefore means the same.
            s.at = TargetOf(j["tap"], j.value("offset", json()), where, "tap");
            s.hold = j.contains("hold") ? Seconds(j["hold"], where, "hold") : 0;
            if (j.contains("spread")) s.spread = Point(j["spread"], where, "spread");
        } else if (j.contains("drag")) {
            s.kind = Step::Kind::Drag;
            s.at = TargetOf(j["drag"], j.value("offset", json()), where, "drag");
            if (!j.contains("to")) Fail(where, "a drag says where \"to\"");
            s.to = TargetOf(j["to"], j.value("to_offset", json()), where, "to");
            if (j.contains("part")) s.part = Name(j["part"], where, "part");
            s.seconds = j.contains("seconds") ? Seconds(j["seconds"], where, "seconds") : 0.2f;
            s.hold = j.contains("hold") ? Seconds(j["hold"], where, "hold") : 0;
            if (j.contains("release")) {
                if (!j["release"].is_boolean()) Fail(where, "\"release\" is true or false");
                s.release = j["release"].get<bool>();
            }
        } else if (j.contains("stir")) {
            s.kind = Step::Kind::Stir;
            s.at = TargetOf(j["stir"], j.value("offset", json()), where, "stir");
            if (!j.contains("around") || !j.contains("radius")) Fail(where, "a stir names \"around\" and \"radius\"");
            s.around = TargetOf(j["around"], j.value("around_offset", json()), where, "around");
            s.radius = Point(j["radius"], where, "radius");
            if (j.contains("angle_step")) s.angleStep = Number(j["angle_step"], where, "angle_step");
            if (j.contains("every")) s.every = Seconds(j["every"], where, "every");
            // A "max" of 0 is accepted and gives a grab and a release with no moves between.
            s.count = j.contains("max") ? Count(j["max"], where, "max") : 60;
            if (j.contains("until")) s.until = ConditionOf(j["until"], where);
        } else if (j.contains("repeat")) {
            s.kind = Step::Kind::Repeat;
            s.count = Count(j["repeat"], where, "repeat");
            if (j.contains("until")) s.until = ConditionOf(j["until"], where);
            if (!j.contains("steps")) Fail(where, "a repeat has \"steps\"");
            s.steps = Steps(j["steps"], where, depth + 1);
        } else {
            s.kind = Step::Kind::If;
            s.when = ConditionOf(j["if"], where);
            if (!j.contains("steps")) Fail(where, "an if has \"steps\"");
            s.steps = Steps(j["steps"], where, depth + 1);
            if (j.contains("else")) s.otherwise = Steps(j["else"], where, depth + 1);
        }
        return s;
    }

    // One list serves all kinds, so this catches misspelt keys but not a key that belongs to
    // another kind: "radius" on a wait passes and is ignored.
    static bool Known(const std::string& key) {
        static const char* keys[] = {"wait", "tap", "drag", "stir", "repeat", "if", "offset", "hold", "spread",
                                     "to", "to_offset", "part", "seconds", "release", "around", "around_offset",
                                     "radius", "angle_step", "every", "max", "until", "steps", "else", "note"};
        for (const char* k : keys)
            if (key == k) return true;
        return false;
    }

    float Number(const json& j, const std::string& where, const std::string& key) const {
        if (!j.is_number()) Fail(where, "\"" + key + "\" is a number");
        const double v = j.get<double>();
        // Checked as a double, before narrowing to float. This bound holds for coordinates, radii
        // and angle steps alike; Seconds narrows it further.
        if (!std::isfinite(v) || std::abs(v) > 1000) Fail(where, "\"" + key + "\" is out of range");
        return static_cast<float>(v);
    }
    float Seconds(const json& j, const std::string& where, const std::string& key) const {
        const float v = Number(j, where, key);
        if (v < 0 || v > kMaxSeconds) Fail(where, "\"" + key + "\" is from 0 to " + std::to_string(int(kMaxSeconds)) + " s");
        return v;
    }
    int Count(const json& j, const std::string& where, const std::string& key) const {
        // The range is tested as long long because narrowing first could let a wrapped value
        // through: 4294967297 would become 1 in a 32-bit int. A value written as 3.0 is refused,
        // since the JSON library keeps it as a float.
        if (!j.is_number_integer() || j.get<long long>() < 0 || j.get<long long>() > kMaxCount)
            Fail(where, "\"" + key + "\" is a whole number from 0 to " + std::to_string(kMaxCount));
        return j.get<int>();
    }
    engine::Vec2 Point(const json& j, const std::string& where, const std::string& key) const {
        if (!j.is_array() || j.size() != 2) Fail(where, "\"" + key + "\" is a point [x, y]");
        return {Number(j[0], where, key), Number(j[1], where, key)};
    }
    std::string Name(const json& j, const std::string& where, const std::string& key) const {
        // An empty name must be refused, because an empty Target::name tells the driver to use the
        // point alone.
        if (!j.is_string() || j.get<std::string>().empty() || j.get<std::string>().size() > 200)
            Fail(where, "\"" + key + "\" names an object");
        return j.get<std::string>();
    }
    Target TargetOf(const json& j, const json& offset, const std::string& where, const std::string& key) const {
        Target t;
        if (j.is_string()) t.name = Name(j, where, key);
        else t.point = Point(j, where, key);
        if (!offset.is_null()) {
            // point holds either the absolute position or the offset, never both, so an offset
            // beside a bare point has nowhere to go.
            if (t.name.empty()) Fail(where, "an offset goes with an object's name");
            t.point = Point(offset, where, "offset");
        }
        return t;
    }
    Condition ConditionOf(const json& j, const std::string& where) const {
        // Exactly one key is required, which makes begin() below the condition itself.
        if (!j.is_object() || j.size() != 1) Fail(where, "a condition is one of active, inactive, tappable, trigger_off, cake");
        Condition c;
        const std::string key = j.begin().key();
        if (key == "cake") {
            c.kind = Condition::Kind::Cake;
            // Any count up to kMaxCount loads, but the driver only accepts cakes 1 to 3, so a
            // condition on cake 4 is simply never met.
            c.cake = Count(j["cake"], where, "cake");
            return c;
        }
        if (key == "active") c.kind = Condition::Kind::Active;
        else if (key == "inactive") c.kind = Condition::Kind::Inactive;
        else if (key == "tappable") c.kind = Condition::Kind::Tappable;
        else if (key == "trigger_off") c.kind = Condition::Kind::TriggerOff;
        else Fail(where, "unknown condition " + engine::Quoted(key));
        c.name = Name(j[key], where, key);
        return c;
    }

    std::string file_;
    int total_ = 0;
};

// The size is looked up first, so that an oversized file is refused before it is read into memory.
// The error_code form of file_size reports a missing file without throwing, and it then becomes an
// EngineError like the other failures.
std::string ReadLimited(const std::string& path) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) throw engine::EngineError("autoplay " + path + ": cannot be read");
    if (size > kMaxFileBytes)
        throw engine::EngineError("autoplay " + path + ": larger than " + std::to_string(kMaxFileBytes) + " bytes");
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

json ParseJson(const std::string& text, const std::string& file) {
    // Needed beside the check in ReadLimited because ParseScript can also be handed text directly.
    if (text.size() > kMaxFileBytes)
        throw engine::EngineError("autoplay " + file + ": larger than " + std::to_string(kMaxFileBytes) + " bytes");
    // With exceptions turned off, the library marks bad input as discarded, and the next line
    // turns that into an EngineError.
    json j = json::parse(text, nullptr, false);
    if (j.is_discarded()) throw engine::EngineError("autoplay " + file + ": not valid JSON");
    return j;
}

}  // namespace

Script ParseScript(const std::string& text, const std::string& file) {
    const json j = ParseJson(text, file);
    // contains has to come before j["steps"]: on a const json, operator[] must not be given a key
    // that is absent.
    if (!j.is_object() || !j.contains("steps"))
        throw engine::EngineError("autoplay " + file + ": expected {\"steps\": [...]}");
    Script script;
    script.steps = Reader(file).Steps(j["steps"], "", 1);
    return script;
}

Script LoadScript(const std::string& path) {
    return ParseScript(ReadLimited(path), std::filesystem::path(path).filename().string());
}

std::vector<std::string> LoadInterruptions(const std::string& path) {
    const std::string file = std::filesystem::path(path).filename().string();
    const json j = ParseJson(ReadLimited(path), file);
    // list points into j, so j has to stay alive until the loop below is done.
    const json* list = j.is_object() && j.contains("close_when_shown") ? &j["close_when_shown"] : nullptr;
    if (!list || !list->is_array() || list->size() > 16)
        throw engine::EngineError("autoplay " + file + ": expected {\"close_when_shown\": [names]} of at most 16");
    std::vector<std::string> names;
    for (const json& n : *list) {
        if (!n.is_string() || n.get<std::string>().empty())
            throw engine::EngineError("autoplay " + file + ": \"close_when_shown\" lists object names");
        // The order of the file is kept, and it decides which cover the driver closes first when
        // several show.
        names.push_back(n.get<std::string>());
    }
    return names;
}

}  // namespace autoplay
