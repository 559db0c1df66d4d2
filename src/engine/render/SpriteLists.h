#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"

/// What the files under `sprites/` say, before the atlases take in those they include.
struct SpriteLists {
    struct Include {
        std::string atlas;
        /// The file and line that asked for it.
        std::string origin;
    };
    struct Atlas {
        std::map<std::string, Sprite, std::less<>> sprites;
        std::vector<Include> includes;
    };

    /// Logs each mistake with its file and line, and leaves that sprite out.
    static SpriteLists Read(const std::filesystem::path& contentDir);

    std::map<std::string, Atlas, std::less<>> atlases;
};
