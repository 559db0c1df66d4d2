#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/render/SpriteLibrary.h"
#include "game/data/Sheet.h"
#include "game/data/Tables.h"

/// The content checker: every rule looks at one kind of mistake in a content pack and reports each with its file and
/// line. A feature adds a rule of its own in a file of its own, which registers itself:
///
///     CONTENT_RULE(EveryStageHasARegion) {
///         for (const StageSetData& stage : pack.Rows<StageSet>())
///             if (!pack.tables.GetTable<Region>().GetData(stage.region))
///                 problems.push_back(pack.Where<StageSet>(stage).Describe("there is no region ..."));
///     }
namespace ContentCheck {

/// The pack being checked, read once for all the rules. It needs an engine that runs on that same content folder.
struct Pack {
    /// `sources` is the game's source folder, whose names of texts, sounds, sprites and addresses the rules follow;
    /// leave it empty to look at the content alone.
    Pack(std::filesystem::path content, std::filesystem::path sources, ContentProblems& problems);

    template <class T>
    std::span<const typename T::RowType> Rows() const {
        const Morvasta::TableLookup::Rows rows = tables.GetTable<T>().DataList();
        return {static_cast<const typename T::RowType*>(rows.first), rows.count};
    }
    template <class T>
    SourceLine Where(const typename T::RowType& row) const {
        return tables.GetTable<T>().Where(row);
    }

    bool HasText(std::string_view key) const;
    /// "Atlas/name", or a name that some atlas has.
    bool HasSprite(std::string_view reference) const;
    bool HasSound(std::string_view key) const;
    bool HasAddress(std::string_view address) const;

    std::filesystem::path content;
    std::filesystem::path sources;
    Morvasta::Tables tables;
    SpriteLibrary sprites;
    /// False when the list of sounds could not be read; that is reported, and the sound keys are not followed.
    bool soundsRead = false;
};

using RuleFunction = void (*)(const Pack& pack, ContentProblems& problems);

struct Rule {
    const char* name;
    RuleFunction run;
};

/// Adds a rule; rules run in name order.
bool Register(Rule rule);

/// Checks the content folder, whose engine must be running. Every problem reads "file:line: problem".
ContentProblems Check(const std::filesystem::path& content, const std::filesystem::path& sources);

}  // namespace ContentCheck

#define CONTENT_RULE(name)                                                                         \
    static void name(const ContentCheck::Pack& pack, ContentProblems& problems);                   \
    [[maybe_unused]] static const bool kRegistered##name = ContentCheck::Register({#name, &name}); \
    static void name([[maybe_unused]] const ContentCheck::Pack& pack, [[maybe_unused]] ContentProblems& problems)
