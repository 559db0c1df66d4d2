/*
 * Turns a program's arguments into AppOptions, hands them to the program's body and maps every way
 * it can end to an exit code. The parser writes straight into the options, while a program's extra
 * options go through their own take callbacks. Bad usage gives 2, any other standard exception
 * EXIT_FAILURE, and otherwise the body's own result stands.
 */
#include "app/CommandLine.h"

#include <fmt/core.h>

#include <CLI/CLI.hpp>
#include <cstdlib>

#include "app/App.h"
#include "core/BuildInfo.h"
#include "engine/Settings.h"

namespace {

constexpr int kExitBadUsage = 2;

std::string SettingsHelp() {
    std::string help = fmt::format("Settings, for --set or for {} in the data folder:", App::kSettingsFile);
    for (const SettingBase* setting : Settings::All()) {
        help += fmt::format("\n  {}={}\n      {} ({})", setting->key, setting->defaultText, setting->help,
                            setting->Expects());
    }
    return help;
}

void AddOption(CLI::App& parser, const CommandLine::Option& option) {
    // Holds the option by reference, which is sound because it lives in extraOptions for the whole
    // parse. A refused value is thrown as a parse error, so it ends as bad usage.
    const auto take = [&option](const std::string& value) {
        if (option.take(value)) return;
        throw CLI::ValidationError(fmt::format("{} takes {}, not \"{}\"", option.name, option.valueName, value));
    };
    parser.add_option_function<std::string>(option.name, take, option.help)->type_name(option.valueName);
}

}  // namespace

int CommandLine::Run(int argc, char** argv, const std::function<int(AppOptions)>& body) const {
    AppOptions options;
    CLI::App parser(description, program);
    parser.set_version_flag("--version", fmt::format("{} {}", program, BuildInfo::Version()));
    parser.add_option("--data-dir", options.dataDir, "Where the save lives (default: " + defaultDataDir + ")")
        ->type_name("FOLDER");
    parser.add_option("--content-dir", options.contentDir, "Another content pack")->type_name("FOLDER");
    // Each --set takes exactly one value. Otherwise the list would also swallow the words that
    // follow, such as a positional option's.
    parser.add_option("--set", options.settings, "A setting for this run; may be repeated")
        ->type_name("KEY=VALUE")
        ->allow_extra_args(false);
    for (const Option& option : extraOptions) AddOption(parser, option);
    parser.footer(extraHelp + SettingsHelp());

    try {
        parser.parse(argc, argv);
        return body(std::move(options));
    } catch (const CLI::Success& helpOrVersion) {
        return parser.exit(helpOrVersion);
    } catch (const CLI::ParseError& error) {
        fmt::print(stderr, "{}: {} (see --help)\n", program, error.what());
        return kExitBadUsage;
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}: {}\n", program, error.what());
        return EXIT_FAILURE;
    }
}
