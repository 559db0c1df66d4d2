#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>

class SpriteAtlas;

/// Content that is not installed with the game. Each key is a folder in the one that `downloads.remote` names, laid
/// out like a content pack, and a download copies it whole into the data folder.
class RemoteFetch {
public:
    using Keys = std::set<std::string>;

    static bool IsOffered(std::string_view key);
    /// The bytes still to fetch. Throws `Operation::Failure`.
    static std::int64_t AskSize(const Keys& keys);
    /// The atlas that was downloaded under its own name, or null.
    static const SpriteAtlas* FindAtlas(std::string_view name);

    explicit RemoteFetch(const Keys& keys);

    /// Fetches one frame's share, and tells whether all has arrived. Throws `Operation::Failure`.
    bool Advance();
    float Progress() const;

private:
    Keys missing;
    std::int64_t totalBytes = 0;
    std::int64_t fetchedBytes = 0;
};
