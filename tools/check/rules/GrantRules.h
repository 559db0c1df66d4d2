#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <string_view>

#include "game/data/Sheet.h"

/// The grant after a rewarded ad or a store purchase runs whatever became of the screen that asked for it: the
/// player pressed Back, a reload read the save anew, the HUD was rebuilt. So it holds values only (ids, counts, a
/// copy of a table row, a `Ref` for its repaint), and never `this`, a pointer or reference to a scene object, or a
/// record of the save. These rules read the grants passed to `ShowRewardedGrant` and `InappPurchase`.
namespace GrantRules {

/// The kinds of the game's classes that a grant must not hold.
struct Kinds {
    /// Components and everything derived from them: they go with their scene.
    std::set<std::string, std::less<>> sceneClasses;
    /// The player's records, declared under game/save: a reload replaces them.
    std::set<std::string, std::less<>> records;
};

/// Reads the class declarations of a source folder (the game's `src`).
Kinds ReadKinds(const std::filesystem::path& sources);

/// Adds each grant of one source file that holds what it must not, as "file:line: problem".
void CheckSource(const std::string& file, std::string_view text, const Kinds& kinds, ContentProblems& problems);

}  // namespace GrantRules
