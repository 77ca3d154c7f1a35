#include "reference_page.h"

#include <map>
#include <sstream>
#include <vector>

namespace {

using ClassEntry = engine::BehaviourRegistry::ClassEntry;

std::string RelativeFile(const std::string& file, const std::string& root) {
    if (!root.empty() && file.rfind(root, 0) == 0) {
        std::string rest = file.substr(root.size());
        while (!rest.empty() && rest.front() == '/') rest.erase(0, 1);
        return rest;
    }
    return file;
}

std::string Folder(const std::string& relativeFile) {
    const auto slash = relativeFile.rfind('/');
    return slash == std::string::npos ? "(no folder)" : relativeFile.substr(0, slash);
}

// GitHub-style anchors: lower case, blanks to dashes, most punctuation dropped.
std::string Anchor(const std::string& name) {
    std::string out;
    for (char c : name) {
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-') out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        else if (c == ' ') out += '-';
    }
    return out;
}

void WriteClass(std::ostringstream& out, const ClassEntry& entry, const std::string& file) {
    out << "### " << entry.name << "\n\n";
    out << "In `" << file << "`.\n\n";
    const auto& fields = entry.info.Fields();
    if (fields.empty()) {
        out << "No scene-set fields.\n\n";
    } else {
        out << "| Field | Takes |\n|---|---|\n";
        for (const auto& f : fields) out << "| `" << f.name << "` | " << f.typeName << " |\n";
        out << "\n";
    }
    const auto& operations = entry.info.Operations();
    if (operations.empty()) {
        out << "No operations.\n\n";
    } else {
        out << "| Operation | Argument | Runs as |\n|---|---|---|\n";
        for (const auto& o : operations)
            out << "| `" << o.name << "` | " << (o.takesInt ? "an integer" : "none") << " | "
                << (o.sequence ? "a step sequence" : "a plain call") << " |\n";
        out << "\n";
    }
}

}  // namespace

std::string ReferencePage(const engine::BehaviourRegistry& registry, const std::string& sourceRoot) {
    std::map<std::string, std::vector<const ClassEntry*>> byFolder;
    std::map<const ClassEntry*, std::string> files;
    for (const auto& [name, entry] : registry.Classes()) {
        const std::string file = RelativeFile(entry.sourceFile, sourceRoot);
        files[&entry] = file;
        byFolder[Folder(file)].push_back(&entry);
    }

    std::ostringstream out;
    out << "# Behaviours\n\n"
           "Every behaviour class a scene file can name: the fields a scene sets on it and the operations\n"
           "a button (`\"button\": {\"operation\": ...}`) or a message calls. An operation with an integer\n"
           "argument takes it from the button's `argument`. This page is written from the classes' own\n"
           "`Describe` by `behaviour_reference --write docs/behaviours.md` (built into\n"
           "`build*/tools/behaviour_reference/`); a test fails when it is out of date, so do not edit it\n"
           "by hand.\n\n";
    for (const auto& [folder, entries] : byFolder) {
        out << "- `" << folder << "`:";
        const char* sep = " ";
        for (const ClassEntry* e : entries) {
            out << sep << "[" << e->name << "](#" << Anchor(e->name) << ")";
            sep = ", ";
        }
        out << "\n";
    }
    out << "\n";
    for (const auto& [folder, entries] : byFolder) {
        out << "## " << folder << "\n\n";
        for (const ClassEntry* e : entries) WriteClass(out, *e, files[e]);
    }
    return out.str();
}
