#pragma once

#include <deque>
#include <filesystem>
#include <optional>
#include <unordered_map>

#include "core/DateTime.h"
#include "engine/scene/Routine.h"
#include "game/data/TableBase.h"
#include "game/data/tables/Define.h"

namespace Morvasta {

/// The registry of the design tables, which reads them all at its first use. Features need only a table's own header.
class Tables {
public:
    /// The step of start-up that loads the tables. A mistake in them ends the app with its file and line.
    static Routine Create();
    static Tables& Get();

    /// The running app's tables, with the dated rows made for the game clock.
    Tables();
    /// The tables of a content folder, with the dated rows made for `now` (the device's clock when none is given).
    /// `clockName` says where `now` comes from, for a clock that no calendar can follow.
    explicit Tables(const std::filesystem::path& contentDir, std::optional<DateTime> now = std::nullopt,
                    std::string_view clockName = "The device's clock");

    template <class T>
    TableBase& GetTable() const {
        return GetTable(T::Identity());
    }
    TableBase& GetTable(const TableId& id) const { return *tableDic.at(&id); }
    const std::deque<TableBase>& GetTableList() const { return tableList; }

    /// What was wrong with the files. A cell that could not be read is blank.
    const ContentProblems& Problems() const { return problems; }

private:
    void ApplyDefineOverlay();

    std::deque<TableBase> tableList;
    std::unordered_map<const TableId*, TableBase*> tableDic;
    std::deque<DefineData> addedConstants;
    ContentProblems problems;
};

/// Every design table.
std::vector<TableType> AllTableTypes();

}  // namespace Morvasta
