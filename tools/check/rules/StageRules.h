#pragma once

#include <filesystem>

#include "game/data/Sheet.h"
#include "game/data/Tables.h"

/// The rules that the restaurant relies on in the stage rows and the stage templates of a content pack: the stage
/// list, the machines and their prices, the upgrades, and each template's walk grid, furniture and spots.
namespace StageRules {

/// Adds every broken rule to `problems`, as "file:line: problem".
void Check(const Morvasta::Tables& tables, const std::filesystem::path& content, ContentProblems& problems);

}  // namespace StageRules
