#pragma once

#include <concepts>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "game/data/TableRow.h"

namespace Morvasta {

/// The key of a table that is keyed by its first two columns.
using PairKey = std::pair<int, int>;
/// The key of a table that is keyed by a text.
using NameKey = std::string_view;

/// A number in a key, given as an integer or as a member of an enumeration.
struct KeyNumber {
    KeyNumber(int value) : value(value) {}
    template <class Enum>
    requires std::is_enum_v<Enum> KeyNumber(Enum member) : value(static_cast<int>(member)) {}

    int value;
};

/// Identifies a table, by its address, to the code that does not know its row type.
struct TableId {
    const char* name;
};

/// The untyped side of `Table` and `RowRef`, which keeps the lookup code out of the headers.
namespace TableLookup {

struct Result {
    const TableRow* row = nullptr;
    std::string missing;
};
struct Rows {
    const void* first;
    std::size_t count;
};

Result Find(const TableId& table, int key);
Result Find(const TableId& table, PairKey key);
Result Find(const TableId& table, NameKey key);
Rows AllRows(const TableId& table);
template <class Key>
const std::vector<Key>& Keys(const TableId& table);
[[noreturn]] void ThrowMissingRow(const std::string& missing);

}  // namespace TableLookup

/// A row that may be missing. Test it where that can happen; `->` on a missing one throws with the table and the key.
template <class Row>
class RowRef {
public:
    RowRef() = default;
    RowRef(std::nullptr_t) {}
    RowRef(const Row* row) : found{row, {}} {}
    explicit RowRef(TableLookup::Result found) : found(std::move(found)) {}

    /// The row, which lives as long as the app, or null.
    const Row* Get() const { return static_cast<const Row*>(found.row); }
    explicit operator bool() const { return found.row != nullptr; }

    const Row& operator*() const { return *operator->(); }
    const Row* operator->() const {
        if (!found.row) TableLookup::ThrowMissingRow(found.missing);
        return Get();
    }

    bool operator==(const RowRef& other) const { return found.row == other.found.row; }

private:
    TableLookup::Result found;
};

/// Reads one design table of the running app, as in `StageSet::GetData(stage)->region`. The first row of a key wins.
template <const TableId& Id, class Row, class Key>
struct Table {
    using RowType = Row;
    using KeyType = Key;

    static RowRef<Row> GetData(KeyNumber key) requires std::same_as<Key, int> {
        return RowRef<Row>(TableLookup::Find(Id, key.value));
    }
    static RowRef<Row> GetData(KeyNumber first, KeyNumber second) requires std::same_as<Key, PairKey> {
        return RowRef<Row>(TableLookup::Find(Id, PairKey(first.value, second.value)));
    }
    static RowRef<Row> GetData(NameKey key) requires std::same_as<Key, NameKey> {
        return RowRef<Row>(TableLookup::Find(Id, key));
    }

    /// Every row, in sheet order.
    static std::span<const Row> DataList() {
        const TableLookup::Rows rows = TableLookup::AllRows(Id);
        return {static_cast<const Row*>(rows.first), rows.count};
    }
    /// Every key once, in sheet order, and then those that the overlay added.
    static const std::vector<Key>& GetKeys() { return TableLookup::Keys<Key>(Id); }

    /// The first row, in sheet order, that passes the test.
    template <class Test>
    static RowRef<Row> Find(Test test) {
        for (const Row& row : DataList()) {
            if (test(row)) return &row;
        }
        return RowRef<Row>(TableLookup::Result{nullptr, Id.name});
    }
    /// The rows that pass the test, in sheet order.
    template <class Test>
    static std::vector<const Row*> FindAll(Test test) {
        std::vector<const Row*> rows;
        for (const Row& row : DataList()) {
            if (test(row)) rows.push_back(&row);
        }
        return rows;
    }

    static const TableId& Identity() { return Id; }
};

}  // namespace Morvasta

/// Declares the table `Name`, whose rows are `NameData` and whose file is `tables/Name.csv`.
#define DESIGN_TABLE(Name, Key)                     \
    inline constexpr TableId k##Name##Table{#Name}; \
    using Name = Table<k##Name##Table, Name##Data, Key>
