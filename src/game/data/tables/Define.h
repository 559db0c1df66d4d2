#pragma once

#include "game/data/Table.h"

namespace Morvasta {

/// One design constant. A switch is 0 or 1, and a time is in seconds unless its reader says otherwise.
struct DefineData : TableRow {
    COLUMN(Text, idx);
    COLUMN(Int, value);
};

/// Rows that override or add constants as the tables load. A later row wins.
using Define_RemoteData = DefineData;
DESIGN_TABLE(Define_Remote, NameKey);

inline constexpr TableId kDefineTable{"Define"};

/// The design constants: the sheet's values, overlaid by `Define_Remote` and then by the remote configuration.
struct Define : Table<kDefineTable, DefineData, NameKey> {
    /// A constant that the content must have.
    static int Value(NameKey name) { return GetData(name)->value; }
    /// A constant that may be left out.
    static int ValueOr(NameKey name, int fallback);

    /// Changes a constant. A name that is not one is ignored.
    static void SetValue(NameKey name, int value);
    /// Applies one entry of the remote configuration: a constant's name and value or, under a key that contains
    /// "Define_Remote", a JSON list of such pairs. Whatever cannot be read is skipped.
    static void ApplyRemote(std::string_view key, std::string_view text);
};

}  // namespace Morvasta
