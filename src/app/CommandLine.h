#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/AppOptions.h"

/// The command line of a program that hosts the game: the game's own options, and whichever the program adds.
struct CommandLine {
    struct Option {
        /// "--name", or a bare word for a positional one.
        std::string name;
        std::string valueName;
        std::string help;
        /// Answers whether the value will do.
        std::function<bool(const std::string& value)> take;
    };

    std::string program;
    std::string description;
    /// What the help says of the data folder when none is given.
    std::string defaultDataDir;
    std::vector<Option> extraOptions;
    std::string extraHelp;

    /// Reads the arguments, runs the program's body and gives the exit code. A bad option, or an exception from the
    /// body, ends in one line on the standard error stream.
    int Run(int argc, char** argv, const std::function<int(AppOptions)>& body) const;
};
