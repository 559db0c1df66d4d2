#include <malloc.h>

#include <cstdlib>
#include <random>
#include <stdexcept>

#include "app/App.h"
#include "app/CommandLine.h"
#include "app/WindowHost.h"

namespace {

std::filesystem::path UserDataFolder() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && *dataHome == '/') return std::filesystem::path(dataHome) / "vriskorn";
    const char* home = std::getenv("HOME");
    if (!home || !*home) throw std::runtime_error("HOME is not set: name a folder for the save with --data-dir");
    return std::filesystem::path(home) / ".local/share/vriskorn";
}

int Play(AppOptions options) {
    if (options.dataDir.empty()) options.dataDir = UserDataFolder();
    options.seed = std::random_device()();
    PlayInWindow(options, App::Boot, App::Probe());
    return EXIT_SUCCESS;
}

}  // namespace

int main(int argc, char** argv) {
    // One heap for every thread. Each thread that allocates would otherwise get an arena of its own that keeps what it
    // freed: the rasterisers' and the sound decoder's bursts held a few megabytes each for the rest of the game, and
    // their allocations are few enough that sharing the main heap's lock costs nothing measurable.
    mallopt(M_ARENA_MAX, 1);
    const CommandLine commandLine{.program = "vriskorn",
                                  .description = "An idle restaurant game staffed by cats.",
                                  .defaultDataDir = "$XDG_DATA_HOME/vriskorn or ~/.local/share/vriskorn"};
    return commandLine.Run(argc, argv, Play);
}
