/*
 * Looks fuzz targets up by name, finds the content they run on and ends the process on a finding.
 */
#include "fuzz/targets/FuzzTargets.h"

#include <fmt/core.h>

#include <cstdlib>

#include "core/BuildInfo.h"

namespace FuzzTargets {

std::filesystem::path ContentDir() {
    // A variable that is set but empty counts as unset.
    if (const char* content = std::getenv("TEST_CONTENT"); content && *content) return content;
    return std::filesystem::path(BuildInfo::SourceDir()) / "content";
}

// Defined beside their classes, which stay hidden in unnamed namespaces.
std::unique_ptr<Target> MakeSave();
std::unique_ptr<Target> MakeSaveLoad();
std::unique_ptr<Target> MakeTable();
std::unique_ptr<Target> MakeTemplate();
std::unique_ptr<Target> MakeStory();
std::unique_ptr<Target> MakeSettings();
std::unique_ptr<Target> MakePreferences();
std::unique_ptr<Target> MakeSession();

const std::vector<Entry>& All() {
    // Filled on the first call. Two entries can share an inputs folder: save and save-load both
    // use "save".
    static const std::vector<Entry> all = {
        {"save", "save", MakeSave},
        {"save-load", "save", MakeSaveLoad},
        {"table", "table", MakeTable},
        {"template", "template", MakeTemplate},
        {"story", "story", MakeStory},
        {"settings", "settings", MakeSettings},
        {"preferences", "preferences", MakePreferences},
        {"session", "session", MakeSession},
    };
    return all;
}

std::unique_ptr<Target> Make(std::string_view name) {
    for (const Entry& entry : All()) {
        if (entry.name == name) return entry.make();
    }
    return nullptr;
}

void Finding(std::string_view what) {
    fmt::print(stderr, "FINDING: {}\n", what);
    // Aborting runs no destructors, so a target is not torn down after a finding.
    std::abort();
}

}  // namespace FuzzTargets
