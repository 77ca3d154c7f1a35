/*
 * Turns the program's arguments into a CommandLine and builds the help and data folder texts.
 * ParseCommandLine walks the arguments once from left to right, and the first problem ends the
 * walk with a new line that holds only the refusal and its reason. Nothing here prints or exits;
 * main acts on the result.
 */
#include "command_line.h"

#include <cstdlib>

namespace {

// Takes the value after a flag; false when there is none.
bool TakeValue(const std::vector<std::string>& args, size_t& i, std::string& out) {
    // An empty value counts as missing. Any other next argument is taken, even one that starts
    // with dashes, and the index moves past it.
    if (i + 1 >= args.size() || args[i + 1].empty()) return false;
    out = args[++i];
    return true;
}

CommandLine Refused(std::string problem) {
    CommandLine line;
    line.action = CommandLine::Action::Refuse;
    line.problem = std::move(problem);
    return line;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
    CommandLine line;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            // The walk goes on, so a later bad option still refuses the line, and the last of
            // --help and --version wins.
            line.action = CommandLine::Action::Help;
        } else if (a == "--version") {
            line.action = CommandLine::Action::Version;
        } else if (a == "--headless") {
            line.options.headless = true;
        } else if (a == "--software") {
            line.options.window.software = true;
        } else if (a == "--seconds") {
            std::string value;
            char* end = nullptr;
            if (!TakeValue(args, i, value)) return Refused("--seconds wants a number of seconds");
            line.headlessSeconds = std::strtof(value.c_str(), &end);
            // For "10s" strtof stops at the s, so the value is refused. The negated range test
            // also refuses NaN, for which both comparisons are false. The upper limit keeps main's
            // frame count, at most 86400 * 60 = 5184000, within an int.
            if (*end != '\0' || !(line.headlessSeconds >= 0.0f && line.headlessSeconds <= 86400.0f))
                return Refused("--seconds wants a number of seconds from 0 to 86400, not \"" + value + "\"");
            // Lets main tell a given 10 from the default 10: an --autoplay run without --seconds
            // gets 3600 instead.
            line.secondsGiven = true;
        } else if (a == "--autoplay") {
            line.autoplay = true;
        } else if (a == "--cake") {
            std::string value;
            if (!TakeValue(args, i, value) || (value != "1" && value != "2" && value != "3"))
                return Refused("--cake wants 1 (round), 2 (square) or 3 (star)");
            // Only one-character values get here, so subtracting '0' turns "3" into 3.
            line.cake = value[0] - '0';
        } else if (a == "--data-dir") {
            if (!TakeValue(args, i, line.options.dataFolder)) return Refused("--data-dir wants a folder");
        } else if (a == "--assets") {
            if (!TakeValue(args, i, line.options.assetsRoot)) return Refused("--assets wants a folder");
        } else {
            return Refused("unknown option \"" + a + "\"");
        }
    }
    return line;
}

std::string HelpText(const std::string& dataFolder) {
    return "usage: cake_game [--software] [--headless [--seconds S]] [--autoplay [--cake N]] [--data-dir DIR]\n"
           "                 [--assets DIR]\n"
           "       cake_game --help | --version\n"
           "\n"
           "A cake-making game for young children.\n"
           "\n"
           "  --software      draw on the CPU even when a GPU renderer exists\n"
           "  --headless      run the frame loop without a window or sound (smoke runs)\n"
           "  --seconds S     how much game time a headless run plays (default 10; with --autoplay, until\n"
           "                  the round is over)\n"
           "  --autoplay      play one whole round by itself, from the splash back to the menu, with\n"
           "                  simulated taps and drags\n"
           "  --cake N        the cake that round makes: 1 round (default), 2 square, 3 star\n"
           "  --data-dir DIR  keep saved settings, caches and screenshots in DIR\n"
           "  --assets DIR    read scenes, pictures and sounds from DIR instead of the installed ones\n"
           "  --help          show this text\n"
           "  --version       show the game's version\n"
           "\n"
           "Saved data: " + dataFolder + "\n"
           "Crash reports are mailed only when the mail password file named in the game's settings\n"
           "is in that folder.\n";
}

std::string DefaultDataFolderText() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    std::string base;
    // An empty variable counts as unset. With only HOME=/home/u the result is
    // /home/u/.local/share/SweetKitchen/CakeMaker; with neither set, the ~ stays in the text
    // unexpanded.
    if (xdg && *xdg) base = xdg;
    else if (home && *home) base = std::string(home) + "/.local/share";
    else base = "~/.local/share";
    return base + "/SweetKitchen/CakeMaker";
}
