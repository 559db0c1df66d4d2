// The cells of the design tables that name a text, a sprite, a sound or an address must name one that exists.

#include <fmt/core.h>

#include "check/ContentCheck.h"
#include "game/data/tables/StageTables.h"

namespace {

/// Regions from here on are event themes, which the event maps describe.
constexpr int kFirstEventTheme = 9000;

const char* NotFound(const ContentCheck::Pack& pack, Morvasta::CellKind kind, std::string_view name) {
    using Morvasta::CellKind;
    switch (kind) {
        case CellKind::TextKey: return pack.HasText(name) ? nullptr : "there is no text \"{}\"";
        case CellKind::SpriteName: return pack.HasSprite(name) ? nullptr : "there is no sprite \"{}\"";
        case CellKind::SoundKey: return pack.HasSound(name) ? nullptr : "there is no sound \"{}\"";
        case CellKind::Address: return pack.HasAddress(name) ? nullptr : "nothing has the address \"{}\"";
        default: return nullptr;
    }
}

}  // namespace

CONTENT_RULE(TableCellsNameWhatExists) {
    for (const Morvasta::TableBase& table : pack.tables.GetTableList()) {
        for (const Morvasta::TableBase::Reference& reference : table.References()) {
            if (const char* pattern = NotFound(pack, reference.kind, reference.name)) {
                problems.push_back(table.Where(reference).Describe(fmt::format(fmt::runtime(pattern), reference.name)));
            }
        }
    }
}

// A stage of the restaurant belongs to a region, whose name and picture the map shows.
CONTENT_RULE(StagesAreInTheirRegions) {
    using namespace Morvasta;
    const TableBase& regions = pack.tables.GetTable<Region>();
    for (const StageSetData& stage : pack.Rows<StageSet>()) {
        if (stage.region >= kFirstEventTheme || regions.GetData(stage.region)) continue;
        problems.push_back(pack.Where<StageSet>(stage).Describe(
            fmt::format("stage {} is in region {}, which the table Region lacks", stage.stage, stage.region)));
    }
}
