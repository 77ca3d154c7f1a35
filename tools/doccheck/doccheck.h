#pragma once
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

// The maker's check of a published document, before it goes live: reads a file with the
// game's own parsing code and prints what the game would take from it, or the game's error
// line. The program tools/doccheck is a thin wrapper around RunDoccheck.

namespace doccheck {

// Exit statuses.
constexpr int kAccepted = 0;  // the game would take the document
constexpr int kRefused = 1;   // the game would refuse it (and change nothing)
constexpr int kUsage = 2;     // wrong arguments, or the file cannot be read

// One subcommand: `doccheck <name> <arguments>`. `run` gets the arguments after the name.
struct Command {
    std::string name;
    std::string arguments;  // for the usage text, e.g. "<file> [<package id>]"
    std::string summary;
    std::function<int(const std::vector<std::string>& args, std::ostream& out)> run;
};

// Adds a subcommand; meant for a static initialiser next to the code it checks:
//   static const bool registered = doccheck::AddCommand({"promo", "<file>", "...", Run});
bool AddCommand(Command command);
const std::vector<Command>& Commands();

// Helpers for subcommands.
// The whole file, or nothing after printing why it could not be read.
std::optional<std::string> ReadDocumentFile(const std::string& path, std::ostream& out);
// The package identifier of the build settings ("app.package"), when the settings are loaded.
std::optional<std::string> BuildPackage();
// A text shown the way a document writes it, quotes and escapes included.
std::string Quoted(const std::string& text);

}  // namespace doccheck

// args: the program's arguments without the program name. Returns the exit status.
int RunDoccheck(std::vector<std::string> args, std::ostream& out);
