#pragma once
#include <string>
#include <vector>

#include "platform/sdl/desktop_game.h"

// What the game was asked to do by its command line.
struct CommandLine {
    enum class Action { Play, Help, Version, Refuse };
    Action action = Action::Play;
    platform::sdl::DesktopOptions options;  // assetsRoot empty: look for the installed assets
    float headlessSeconds = 10.0f;
    bool secondsGiven = false;
    bool autoplay = false;  // play one round by itself with simulated taps and drags
    int cake = 1;           // the cake that round chooses
    std::string problem;                    // why the line was refused
};

// args: the arguments after the program's name.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

// The --help text; `dataFolder` is where saved data lives when --data-dir is not given.
std::string HelpText(const std::string& dataFolder);

// Where SDL puts this game's saved data, worked out without creating anything.
std::string DefaultDataFolderText();
