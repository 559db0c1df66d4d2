// Checks a content pack and lists every mistake in it as "file:line: problem". Exits with 1 when there is one.

#include <fmt/core.h>

#include <cstdlib>

#include "check/ContentCheck.h"
#include "core/BuildInfo.h"
#include "core/TempFolder.h"
#include "engine/Engine.h"

namespace {

constexpr int kExitBadUsage = 2;

/// As the command line would name it, where that is shorter.
std::filesystem::path Near(const std::filesystem::path& path) {
    if (path.empty()) return path;
    const std::filesystem::path near = std::filesystem::proximate(path);
    return near.begin() != near.end() && *near.begin() == ".." ? path : near;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const bool asksForHelp = arguments.size() == 1 && (arguments[0] == "--help" || arguments[0] == "-h");
    if (asksForHelp || arguments.size() > 2 || (!arguments.empty() && arguments[0].starts_with('-'))) {
        fmt::print(asksForHelp ? stdout : stderr,
                   "usage: vriskorn-check [CONTENT_DIR [SOURCE_DIR]]\n"
                   "Checks the content pack (default: the game's own) and the names that the source code uses in "
                   "it (default: the game's own source; \"\" for none).\n");
        return asksForHelp ? EXIT_SUCCESS : kExitBadUsage;
    }
    const std::filesystem::path source = BuildInfo::SourceDir();
    const std::filesystem::path content =
        Near(arguments.empty() ? source / "content" : std::filesystem::path(arguments[0]));
    const std::filesystem::path code =
        Near(arguments.size() < 2 ? source / "src" : std::filesystem::path(arguments[1]));

    // A folder of its own for whatever the engine writes, so that no player's data is touched.
    const TempFolder data;
    ContentProblems problems;
    {
        const Engine engine({.content = content, .data = data.Path()});
        problems = ContentCheck::Check(content, code);
    }
    for (const std::string& problem : problems) fmt::print("{}\n", problem);
    if (problems.empty()) {
        fmt::print("{}: no problems\n", content.string());
        return EXIT_SUCCESS;
    }
    fmt::print(stderr, "{} problems in {}\n", problems.size(), content.string());
    return EXIT_FAILURE;
}
