#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

class Driver;
class ErrorWatch;

/// Runs the driver's commands from text, one to a line. An argument with spaces goes in double quotes, and a line that
/// starts with "#" is a comment.
struct Script {
    /// Runs each line as it arrives, up to `quit` or the end. The first that fails throws a `DriverError` with its
    /// number.
    void Run(std::istream& lines);
    /// Every command, with its arguments and what it does.
    static std::string Help();

    Driver& driver;
    ErrorWatch& errors;
    std::ostream& output;
    bool ended = false;
};
