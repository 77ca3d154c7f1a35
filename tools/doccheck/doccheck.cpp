/*
 * Picks a subcommand by the first argument, runs it on a document file, and turns the outcome into
 * printed lines and an exit status. The subcommands sit in one shared table that static
 * initialisers fill before main, so RunDoccheck just looks names up. The two checks here read the
 * file, parse it inside a try block with the functions of `ads`, then print the resulting values.
 * A parser's exception becomes a refusal, while an unreadable file or wrong arguments become a
 * usage status.
 */
#include "tools/doccheck/doccheck.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

#include <nlohmann/json.hpp>

#include "ads/ad_document.h"
#include "platform/build_settings.h"
#include "platform/services.h"

namespace doccheck {
namespace {

// The table is a local static, built on the first call. An AddCommand in another source file's
// static initialiser therefore finds it constructed, whatever order the files initialise in.
std::vector<Command>& Table() {
    static std::vector<Command> table;
    return table;
}

// Sorts pointers by name because the table's own order depends on which source file initialised
// first. The pointers hold as long as nothing is added to the table meanwhile.
void PrintUsage(std::ostream& out) {
    std::vector<const Command*> sorted;
    for (const Command& c : Commands()) sorted.push_back(&c);
    std::sort(sorted.begin(), sorted.end(), [](auto* a, auto* b) { return a->name < b->name; });
    out << "usage:\n";
    for (const Command* c : sorted) out << "  doccheck " << c->name << " " << c->arguments << "\n      " << c->summary << "\n";
    out << "exit status: " << kAccepted << " the game would accept the document, " << kRefused
        << " it would refuse it, " << kUsage << " a usage error\n";
}

int Usage(std::ostream& out, const std::string& problem) {
    out << "doccheck: " << problem << "\n";
    PrintUsage(out);
    return kUsage;
}

// ---- doccheck ads ---------------------------------------------------------------------------

std::string ValueText(const ads::StoredValue& v) {
    // get_if yields null when the variant holds no string; std::get then expects an int32_t and
    // would throw on another type.
    if (auto* text = std::get_if<std::string>(&v.value)) return Quoted(*text);
    return std::to_string(std::get<int32_t>(v.value));
}

int CheckAds(const std::vector<std::string>& args, std::ostream& out) {
    if (args.empty() || args.size() > 2) return Usage(out, "ads takes a file and, optionally, a package identifier");
    std::string package;
    // A package given as an argument wins; the build settings are asked only without one.
    if (args.size() == 2) {
        package = args[1];
    } else if (auto fromBuild = BuildPackage()) {
        package = *fromBuild;
    } else {
        return Usage(out, "no package identifier given, and no build settings to take \"app.package\" from");
    }
    // ReadDocumentFile has already printed the reason. The status is kUsage and not kRefused, as
    // the document itself was never judged.
    std::optional<std::string> text = ReadDocumentFile(args[0], out);
    if (!text) return kUsage;

    AdsIdsDescriptor descriptor;
    try {
        // The lambda turns one record's JSON node into an AdIdsObject. If anything throws, the
        // descriptor is not assigned and the catch below ends the check.
        descriptor = ads::ReadAdDocument(*text, [](const nlohmann::json& node) { return node.get<AdIdsObject>(); });
    } catch (const std::exception& e) {
        // The two lines the game logs, then what was wrong.
        out << "NativeAds: Json parse error\n"
            << "NativeAds: Error parsing downloaded descriptor file\n"
            << "why: " << e.what() << "\n"
            << "refused: the game would change nothing stored\n";
        return kRefused;
    }

    out << "document \"Version\" " << descriptor.Version << ", " << descriptor.AppsCount << " record"
        << (descriptor.AppsCount == 1 ? "" : "s") << "\n";
    std::vector<std::string> seen;
    // The callback gathers the ids so that a failed lookup can list what the document does
    // contain. A negative index means no match, and must be ruled out before the cast to size_t
    // below.
    const int index = ads::FindRecord(descriptor, package, [&](const std::string& id) { seen.push_back(id); });
    if (index < 0) {
        out << "no record has the \"Id\" " << Quoted(package) << "; the ids are:";
        for (const std::string& id : seen) out << " " << Quoted(id);
        out << "\nrefused: the game would change nothing stored\n";
        return kRefused;
    }
    const AdIdsObject& record = descriptor.Items[static_cast<size_t>(index)];
    // Records are printed counting from 1: index 0 of three records reads "record 1 of 3".
    out << "record " << index + 1 << " of " << descriptor.AppsCount << " applies to " << Quoted(package) << "\n";
    for (const ads::StoredValue& v : ads::StoredValues(record)) out << "  " << v.key << " = " << ValueText(v) << "\n";

    namespace keys = ads::record_keys;
    const std::pair<const char*, int32_t> sequences[] = {
        {keys::pause_ads_sequence.document, record.pause_ads_sequence},
        {keys::menu_ads_sequence.document, record.menu_ads_sequence},
        {keys::selection_ads_sequence.document, record.selection_ads_sequence},
        {keys::gameEnd_ads_sequence.document, record.gameEnd_ads_sequence},
        {keys::rewarded_ads_sequence.document, record.rewarded_ads_sequence},
    };
    // A number without a network gets a note only; the verdict and exit status stay as they are.
    for (auto& [key, value] : sequences)
        if (!ads::NetworkName(value))
            out << "note: " << key << " " << value << " names no network (0 to 3): that placement would show no ad\n";
    // Starts just past the chosen record. With index 0 and the same id again at i = 2, the note
    // names record 3.
    for (size_t i = static_cast<size_t>(index) + 1; i < descriptor.Items.size(); ++i)
        if (descriptor.Items[i].app_Id == package)
            out << "note: record " << i + 1 << " has the same \"Id\" and is ignored\n";

    // Tests against 0, the lowest counter a device can have stored, so a record that fails here
    // would fail on every device.
    if (!ads::ReplacesStored(0, record)) {
        out << "refused: \"updateCounter\" " << record.updateCounter
            << " is never above a device's stored counter (0 or more), so no device would store this record\n";
        return kRefused;
    }
    out << "accepted: a device whose stored \"updateCounter\" is below " << record.updateCounter
        << " stores these sixteen values; ids count from its next launch, sequences at once\n";
    return kAccepted;
}

// ---- doccheck permission --------------------------------------------------------------------

int CheckPermission(const std::vector<std::string>& args, std::ostream& out) {
    if (args.size() != 1) return Usage(out, "permission takes exactly one file");
    std::optional<std::string> text = ReadDocumentFile(args[0], out);
    if (!text) return kUsage;
    try {
        // A document that says false is still accepted: the status tells whether it could be read,
        // not whether the promotion is on.
        const bool permitted = ads::ReadPermissionDocument(*text);
        out << "CB_Promotion = " << (permitted ? "true" : "false") << "\n"
            << "accepted: the promotion is " << (permitted ? "on" : "off") << " for the run\n";
        return kAccepted;
    } catch (const std::exception& e) {
        out << "error: " << e.what() << "\n"
            << "refused: the game would report this by mail and leave CB_Promotion as it was\n";
        return kRefused;
    }
}

// The variable exists for its initialiser, which registers both commands. The && chain relies on
// AddCommand returning true; a false from the first would skip the second.
[[maybe_unused]] const bool registered =
    AddCommand({"ads", "<file> [<package id>]",
                "the ad configuration document: the record for the package (default: the build's app.package) "
                "and the values a device would store",
                CheckAds}) &&
    AddCommand({"permission", "<file>", "the promotion permission document: the value CB_Promotion would take",
                CheckPermission});

}  // namespace

bool AddCommand(Command command) {
    // Growing the vector can move its elements, so pointers or references taken from Commands() do
    // not outlive a later AddCommand.
    Table().push_back(std::move(command));
    return true;
}

const std::vector<Command>& Commands() { return Table(); }

// Binary mode hands the parser the file's bytes without line-break translation. An empty file
// gives an empty string, not nullopt.
std::optional<std::string> ReadDocumentFile(const std::string& path, std::ostream& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        out << "doccheck: cannot read " << path << ": " << std::strerror(errno) << "\n";
        return std::nullopt;
    }
    // The braces matter: with parentheses this line would declare a function instead of a string.
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) {
        out << "doccheck: cannot read " << path << "\n";
        return std::nullopt;
    }
    return text;
}

std::optional<std::string> BuildPackage() {
    const platform::BuildSettings* build = platform::CurrentServices().build;
    // Missing settings and a missing key both give nullopt, which CheckAds reports as a usage
    // error.
    if (!build || !build->Has("app.package")) return std::nullopt;
    return build->Text("app.package");
}

std::string Quoted(const std::string& text) {
    // Compact output with non-ASCII characters left unescaped. The replace handler puts U+FFFD in
    // place of invalid UTF-8, where the default handler would throw in the middle of a report.
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace doccheck

int RunDoccheck(std::vector<std::string> args, std::ostream& out) {
    if (args.empty()) return doccheck::Usage(out, "no command given");
    // Help that was asked for exits with 0, while the same text printed after a mistake exits with
    // kUsage.
    if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        doccheck::PrintUsage(out);
        return doccheck::kAccepted;
    }
    for (const doccheck::Command& c : doccheck::Commands()) {
        if (c.name != args[0]) continue;
        // The command's name is dropped, so `ads f.json pkg` reaches CheckAds as {f.json, pkg},
        // with the file at args[0].
        return c.run(std::vector<std::string>(args.begin() + 1, args.end()), out);
    }
    return doccheck::Usage(out, "unknown command \"" + args[0] + "\"");
}
