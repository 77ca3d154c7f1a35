// doccheck promo / doccheck moreapps: what the game would take from a promotion document.
#include <string>
#include <vector>

#include "tools/doccheck/doccheck.h"
#include "promo/promo_document.h"

namespace {

// Puts two commands on one shared check, with a Page value carrying what differs between them. The
// check settles the package identifier, reads the file, parses it with the promo reader, then
// prints each app, any notes and a verdict. Unusable arguments or an unreadable file give kUsage,
// an exception while parsing gives kRefused, and everything else gives kAccepted, since notes
// never change the result.
bool IsWebAddress(const std::string& url) {
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

int Usage(std::ostream& out, const std::string& problem) {
    out << "doccheck: " << problem << " (doccheck --help lists the commands)\n";
    return doccheck::kUsage;
}

struct Page {
    const char* command;
    const char* logPrefix;
    bool listsRunningGame;  // the panel may pick it (image hidden); the page never lists it
};

int Check(const Page& page, const std::vector<std::string>& args, std::ostream& out) {
    if (args.empty() || args.size() > 2)
        return Usage(out, std::string(page.command) + " takes a file and, optionally, a package identifier");
    // An identifier on the command line wins over the one from the build settings. This is settled
    // before the file is opened, so having neither ends the command even when the document is
    // good.
    std::string package;
    if (args.size() == 2) package = args[1];
    else if (auto fromBuild = doccheck::BuildPackage()) package = *fromBuild;
    else return Usage(out, "no package identifier given, and no build settings to take \"app.package\" from");
    const std::optional<std::string> text = doccheck::ReadDocumentFile(args[0], out);
    if (!text) return doccheck::kUsage;

    promo::AppsDescriptor descriptor;
    try {
        promo::ReadAppsDocument(*text, descriptor, [](const nlohmann::json& node) { return promo::ReadAppItem(node); });
    } catch (const std::exception& e) {
        // The two lines the game logs, then what was wrong.
        out << page.logPrefix << "Json parse error\n"
            << page.logPrefix << "Error parsing downloaded descriptor file\n"
            << "why: " << e.what() << "\n"
            << "refused: the game would keep its cache and icons as they are\n";
        return doccheck::kRefused;
    }

    out << "document \"Version\" " << descriptor.Version << ", " << descriptor.AppsCount << " app"
        << (descriptor.AppsCount == 1 ? "" : "s") << "\n";
    // Counts the apps that can be shown, not those in the document: with three apps, one of them
    // the running game, promo reaches 3 and moreapps 2.
    int listed = 0;
    std::string names;
    for (size_t i = 0; i < descriptor.Items.size(); ++i) {
        const AppItem& app = descriptor.Items[i];
        const bool self = app.Id == package;
        out << "  " << i << ": " << doccheck::Quoted(app.AppTitle) << " " << doccheck::Quoted(app.Id);
        if (self && page.listsRunningGame) out << "  (the running game: its image is hidden, the buttons open its page)";
        if (self && !page.listsRunningGame) out << "  (the running game: not listed)";
        out << "\n      icon " << doccheck::Quoted(app.IconUrl) << "\n";
        if (!self || page.listsRunningGame) {
            ++listed;
            names += " " + doccheck::Quoted(app.AppTitle);
        }
        // This only prints a note. The app stays in the count and in names, which is why the
        // moreapps summary says each app appears once its icon is downloaded.
        if (!IsWebAddress(app.IconUrl))
            out << "note: app " << i << "'s \"IconUrl\" is not an http or https address; its icon download would fail"
                << (page.listsRunningGame ? "\n" : " and leave the app out\n");
        if (app.Id.empty()) out << "note: app " << i << " has no \"Id\"; its store button would open an empty page\n";
    }
    if (listed > 0 && page.listsRunningGame)
        out << "the panel picks one of these " << listed << " at random each time it is shown:" << names << "\n";
    if (listed > 0 && !page.listsRunningGame)
        out << "the page would list " << listed << " app" << (listed == 1 ? "" : "s")
            << ", in this order, each once its icon is downloaded:" << names << "\n";
    // Reached when the document has no items or, for moreapps, when every item is the running
    // game. The document is still accepted.
    if (listed == 0)
        out << "note: " << (page.listsRunningGame ? "no app to pick: the panel would show none"
                                                  : "no app to list: the page would be empty")
            << "\n";
    // The comparison is strict: for a document at version 7, a device with 6 cached takes it and
    // one with 7 keeps its cache.
    out << "accepted: a device without a cache takes this document, one with a cache only when its cached "
           "\"Version\" is below "
        << descriptor.Version << "\n";
    return doccheck::kAccepted;
}

int CheckPromo(const std::vector<std::string>& args, std::ostream& out) {
    return Check({"promo", "SelfCrossPromo: ", true}, args, out);
}
int CheckMoreApps(const std::vector<std::string>& args, std::ostream& out) {
    return Check({"moreapps", "MoreAppsPage: ", false}, args, out);
}

// The constant exists for its initialiser, which adds both commands during static initialisation,
// so nothing here needs calling by name. The && adds moreapps only after promo's AddCommand has
// returned true.
[[maybe_unused]] const bool registered =
    doccheck::AddCommand({"promo", "<file> [<package id>]",
                          "the loading-screen (or native-ad) promotion document: its version and the apps the "
                          "panel may pick",
                          CheckPromo}) &&
    doccheck::AddCommand({"moreapps", "<file> [<package id>]",
                          "the more-apps document: its version and the apps the page would list", CheckMoreApps});

}  // namespace
