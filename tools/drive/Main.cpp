/*
 * Reads the command line, plays a script against the game and turns the outcome into an exit code.
 * The callbacks made by `OptionsFor` fill a `Request`; `Drive` then completes it with the game's
 * own options and hands it to `Play`, which owns the driver for one run. Success needs both a
 * saved game and no problem left in the `ErrorWatch`.
 */
#include <fmt/core.h>

#include <cstdlib>
#include <fstream>
#include <iostream>

#include "app/CommandLine.h"
#include "core/ErrorWatch.h"
#include "core/TempFolder.h"
#include "core/Text.h"
#include "drive/Driver.h"
#include "drive/Script.h"

namespace {

constexpr const char* kProgram = "vriskorn-drive";
constexpr int kLongestSide = 8192;

/// What the command line asks for beyond the game's own options.
struct Request {
    Driver::Options options;
    std::int64_t seed = 1;
    std::string shownTemplate;
    std::string scriptFile = "-";
};

// Leaves the target as it was when there is no value, so a default survives text that cannot be
// parsed.
template <class T>
bool Take(T& target, const std::optional<T>& value) {
    if (value) target = *value;
    return value.has_value();
}

// "720x1280" splits into two sides and is accepted; "720" and "1x2x3" do not, and a side of 0 or
// 8193 is out of range.
bool TakeSize(Driver::Options& options, const std::string& text) {
    const std::vector<std::string> sides = Text::Split(text, 'x');
    if (sides.size() != 2) return false;
    const auto takeSide = [](int& side, const std::string& number) {
        return Take(side, Text::ParseInt(number)) && side > 0 && side <= kLongestSide;
    };
    return takeSide(options.width, sides[0]) && takeSide(options.height, sides[1]);
}

// The callbacks keep references into the request, so it must stay in place for as long as they may
// run. The help texts read their defaults here, before any option is applied.
std::vector<CommandLine::Option> OptionsFor(Request& request) {
    using Value = const std::string&;
    Driver::Options& options = request.options;
    return {
        {"--seed", "N", fmt::format("The random seed (default: {})", request.seed),
         [&](Value text) { return Take(request.seed, Text::ParseInt64(text)); }},
        {"--now", "\"yyyy-MM-dd HH:mm:ss\"",
         fmt::format("The clock at the start (default: {})", options.now.ToString()),
         [&](Value text) { return Take(options.now, DateTime::ParseExact(text, DateTime::kSortable)); }},
        {"--size", "WxH", fmt::format("The screen in pixels (default: {}x{})", options.width, options.height),
         [&](Value text) { return TakeSize(options, text); }},
        {"--template", "ADDRESS", "Show this template instead of starting the game",
         [&](Value text) { return !(request.shownTemplate = text).empty(); }},
        {"script", "FILE", "The commands; - or nothing reads the standard input",
         [&](Value text) { return !(request.scriptFile = text).empty(); }},
    };
}

/// Whether the game's progress was saved at the end.
bool Play(const Request& request, ErrorWatch& errors) {
    const bool fromInput = request.scriptFile == "-";
    std::ifstream file(fromInput ? "" : request.scriptFile);
    // Checked before the driver exists, so a wrong path fails without starting the game. A
    // directory needs its own test because some platforms open one as a stream without an error.
    if (!fromInput && (!file || std::filesystem::is_directory(request.scriptFile))) {
        throw DriverError("cannot read the script " + request.scriptFile);
    }

    Driver driver(request.options);
    driver.Start();
    if (!request.shownTemplate.empty()) driver.Show(request.shownTemplate);
    Script{driver, errors, std::cout}.Run(fromInput ? std::cin : file);
    // Quitting saves once more, so the question about failed saves has to come after it.
    driver.Quit();
    return !driver.SavesFail();
}

int Drive(Request request, AppOptions app) {
    // Declared ahead of the call to `Play`, so it outlives the driver that uses its path.
    const TempFolder scratch;
    if (app.dataDir.empty()) app.dataDir = scratch.Path();
    app.seed = request.seed;
    request.options.app = std::move(app);
    // With a template to show, the game does not boot, and `Show` finds an empty scene.
    request.options.boot = request.shownTemplate.empty();

    ErrorWatch errors;
    const bool saved = Play(request, errors);
    for (const std::string& problem : errors.Problems()) fmt::print(stderr, "{}: {}\n", kProgram, problem);
    if (!saved) {
        fmt::print(stderr, "{}: the progress could not be saved in {}\n", kProgram,
                   request.options.app.dataDir.string());
    }
    return errors.Problems().empty() && saved ? EXIT_SUCCESS : EXIT_FAILURE;
}

}  // namespace

// fontconfig keeps its caches until the process ends, which a sanitizer build would report as a leak at every exit.
extern "C" const char* __lsan_default_suppressions() {
    // LeakSanitizer finds this function by its unmangled name, hence the C linkage outside the
    // namespace.
    return "leak:libfontconfig\n";
}

int main(int argc, char** argv) {
    Request request;
    const CommandLine commandLine{.program = kProgram,
                                  .description = "Plays Vriskorn from a script, without a window, on a virtual clock.",
                                  .defaultDataDir = "a temporary folder",
                                  .extraOptions = OptionsFor(request),
                                  .extraHelp = Script::Help() + "\n"};
    // The request is copied only when this runs, so the copy holds what the options' callbacks
    // wrote.
    return commandLine.Run(argc, argv, [&](AppOptions app) { return Drive(request, std::move(app)); });
}
