/*
 * Loads every design table from a content folder and answers the untyped lookups behind `Table`
 * and `RowRef`. A lookup goes to the app's `Tables`, finds the `TableBase` by the address of its
 * `TableId` and asks it for the key. All loading happens in the constructor, which gathers
 * problems instead of stopping at the first, and lays `Define_Remote` over `Define` at the end.
 */
#include "game/data/Tables.h"

#include <stdexcept>

#include "engine/Engine.h"
#include "engine/Time.h"
#include "game/data/Calendar.h"
#include "game/data/tables/LocalizeTable.h"
#include "game/frame/SingletonScriptableObject.h"
#include "game/frame/TimeSystem.h"

namespace Morvasta {
namespace {

std::filesystem::path SheetsOf(const TableId& table, const std::filesystem::path& contentDir) {
    return &table == &Localize::Identity() ? contentDir / "texts" : contentDir / "tables" / table.name;
}

template <class Key>
TableLookup::Result FindRow(const TableId& table, Key key) {
    // The text for a missing row is built only on a miss, as in: StageSet 3. `RowRef` carries it
    // until someone uses the row.
    if (const TableRow* row = Tables::Get().GetTable(table).GetData(key)) return {row, {}};
    return {nullptr, table.name + (" " + KeyText(key))};
}

}  // namespace

Routine Tables::Create() {
    return LoadRegistry("Tables", [] { ThrowIfAny(Get().Problems()); });
}

Tables& Tables::Get() {
    return PerApp<Tables>();
}

Tables::Tables() : Tables(Engine::Get().ContentDir(), TimeSystem::GetCurTime(), TimeSystem::ClockName()) {}

Tables::Tables(const std::filesystem::path& contentDir, std::optional<DateTime> now, std::string_view clockName) {
    const DateTime clock = now.value_or(Time::DeviceNow());
    if (std::optional<std::string> wrong = Calendar::ClockProblem(clock, clockName)) problems.push_back(*wrong);
    for (const TableType& type : AllTableTypes()) {
        // The deque never moves its tables, so the pointers in `tableDic` stay good as it grows.
        TableBase& table = tableList.emplace_back(type);
        tableDic[type.id] = &table;
        std::vector<Sheet> sheets = Sheet::LoadAll(SheetsOf(*type.id, contentDir), problems);
        // A table's own rows come first, then those that its calendar makes.
        for (Sheet& made : Calendar::Expand(contentDir, type.id->name, clock, problems))
            sheets.push_back(std::move(made));
        // The first row of a key wins, so the table's own row beats one that the calendar makes
        // for the same key.
        table.Load(std::move(sheets), problems);
    }
    // Needs both tables loaded, so it can't move into the loop.
    ApplyDefineOverlay();
}

void Tables::ApplyDefineOverlay() {
    TableBase& constants = GetTable<Define>();
    const TableLookup::Rows overlay = GetTable<Define_Remote>().DataList();
    // The cast relies on the rows of `Define_Remote` being `DefineData`.
    for (const DefineData& row : std::span(static_cast<const DefineData*>(overlay.first), overlay.count)) {
        // Only the value changes, in place, so the constant keeps its key and its place in the
        // list. If the overlay repeats a key, its last value stays.
        if (const TableRow* existing = constants.GetData<NameKey>(row.idx)) {
            const_cast<DefineData*>(static_cast<const DefineData*>(existing))->value = row.value;
        } else {
            // The index of `constants` points at this copy and views its `idx`, so it lives in a
            // deque, where later additions don't move it.
            const DefineData& added = addedConstants.emplace_back(row);
            constants.AddData(added.idx, added);
        }
    }
}

namespace TableLookup {

Result Find(const TableId& table, int key) {
    return FindRow(table, key);
}

Result Find(const TableId& table, PairKey key) {
    return FindRow(table, key);
}

Result Find(const TableId& table, NameKey key) {
    return FindRow(table, key);
}

Rows AllRows(const TableId& table) {
    return Tables::Get().GetTable(table).DataList();
}

template <class Key>
const std::vector<Key>& Keys(const TableId& table) {
    return Tables::Get().GetTable(table).GetKeys<Key>();
}

// The body of `Keys` is seen only here, so each key type needs its own line to link.
template const std::vector<int>& Keys(const TableId&);
template const std::vector<PairKey>& Keys(const TableId&);
template const std::vector<NameKey>& Keys(const TableId&);

// The text is empty for a `RowRef` made from nothing or from a null row.
void ThrowMissingRow(const std::string& missing) {
    throw std::runtime_error("missing table row: " + (missing.empty() ? "none was looked up" : missing));
}

}  // namespace TableLookup
}  // namespace Morvasta
