#pragma once

#include <string>
#include <vector>

class BigInt;

namespace Morvasta {

/// What a column holds. The kinds that name something are texts, which the content checker follows.
enum class CellKind { Int, Float, Bool, Big, IntList, Text, SpareText, TextKey, SpriteName, SoundKey, Address, Date };

/// The C++ type of each kind of cell.
namespace Cell {
using Int = int;
using Float = float;
using Bool = bool;
using Big = BigInt;
using IntList = std::vector<int>;
using Text = std::string;
/// A column that a file may hold or leave out, of a language the game does not show: its cells are read past and not
/// kept, so that its rows take no room for them.
struct SpareText {};
using TextKey = std::string;
using SpriteName = std::string;
using SoundKey = std::string;
using Address = std::string;
/// "yyyy-MM-dd HH:mm:ss" on the game's clock, with no zone; empty for no date.
using Date = std::string;
}  // namespace Cell

class CellReader;

/// Base of the row types, which declare each of their columns once, with `COLUMN`, the key first.
struct TableRow {
    /// Set only while the row is being made, for its columns to read themselves from. Without it they are blank.
    CellReader* reader = nullptr;

protected:
    template <class Value>
    Value ReadCell(CellKind kind, const char* column) const;
};

}  // namespace Morvasta

#define COLUMN(Kind, name) Cell::Kind name = ReadCell<Cell::Kind>(CellKind::Kind, #name)
