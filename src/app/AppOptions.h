#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

/// What one run of the game starts from.
struct AppOptions {
    std::filesystem::path dataDir;
    /// Empty for the game's own content.
    std::filesystem::path contentDir;
    /// Each "key=value", applied in order over the data folder's settings file.
    std::vector<std::string> settings;
    std::uint64_t seed = 0;
};
