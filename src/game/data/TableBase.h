#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <new>
#include <tuple>
#include <vector>

#include "game/data/CellReader.h"
#include "game/data/Sheet.h"
#include "game/data/Table.h"

namespace Morvasta {

enum class KeyKind { Number, Pair, Name };

/// What the loader must know of a table's types. It is plain data so that a hundred tables share one loader.
struct TableType {
    const TableId* id;
    KeyKind keyKind;
    std::size_t rowSize;
    void (*construct)(void* place, CellReader& reader);
    void (*destroy)(void* row);

    template <class T>
    static TableType Of() {
        using Row = typename T::RowType;
        using Key = typename T::KeyType;
        return {&T::Identity(),
                std::is_same_v<Key, int>       ? KeyKind::Number
                : std::is_same_v<Key, PairKey> ? KeyKind::Pair
                                               : KeyKind::Name,
                sizeof(Row), [](void* place, CellReader& reader) { (new (place) Row{{&reader}})->reader = nullptr; },
                [](void* row) { static_cast<Row*>(row)->~Row(); }};
    }
};

/// The rows of one table with their lookup by key, whatever the row type. Game code reads it through `Table`.
class TableBase {
public:
    /// Where a row or a cell is: the table's file by its number, and the line.
    struct Place {
        std::uint32_t file = 0;
        int line = 0;
    };
    /// A cell that names a text, a sprite, a sound or an address.
    struct Reference {
        CellKind kind;
        std::string name;
        Place place;
    };

    explicit TableBase(const TableType& type);
    ~TableBase();
    TableBase(const TableBase&) = delete;
    TableBase& operator=(const TableBase&) = delete;

    /// Replaces the rows with those of the sheets, and adds what is wrong with them to `problems`.
    void Load(std::vector<Sheet> sheets, ContentProblems& problems);
    /// Makes a row that is kept elsewhere, as its name is, findable without listing it. A key in use is left alone.
    void AddData(NameKey key, const TableRow& row);

    const char* Name() const { return type.id->name; }
    const std::vector<Column>& Columns() const { return columns; }
    TableLookup::Rows DataList() const { return {storage.get(), places.size()}; }
    template <class Key>
    const TableRow* GetData(const Key& key) const {
        const Index<Key>& index = std::get<Index<Key>>(indexes);
        const std::uint32_t slot = index.slots.empty() ? 0 : index.slots[index.SlotOf(key)];
        return slot == 0 ? nullptr : index.rows[slot - 1];
    }
    template <class Key>
    const std::vector<Key>& GetKeys() const {
        return std::get<Index<Key>>(indexes).keys;
    }

    // For the content checker
    SourceLine Where(const TableRow& row) const;
    SourceLine Where(const Reference& reference) const { return Where(reference.place); }
    const std::vector<Reference>& References() const { return references; }
    /// The rows that lost their key to an earlier one.
    const ContentProblems& RepeatedKeys() const { return repeatedKeys; }

private:
    static constexpr std::uint64_t kSpread = 0x9E3779B97F4A7C15;
    struct KeyHash {
        std::size_t operator()(int key) const { return std::hash<int>()(key); }
        std::size_t operator()(PairKey key) const { return std::hash<long long>()(key.first * 65599LL + key.second); }
        std::size_t operator()(NameKey key) const { return std::hash<NameKey>()(key); }
    };
    /// The keys in the order they came, each beside its row, and a table of open slots that finds them by hash.
    template <class Key>
    struct Index {
        /// Where the key is, or the empty slot where it would go.
        std::size_t SlotOf(const Key& key) const {
            const std::size_t mask = slots.size() - 1;
            // Spread, as the hash of a number is the number, and many tables number their rows by the thousand.
            std::size_t at = (KeyHash()(key) * kSpread >> 32) & mask;
            while (slots[at] != 0 && keys[slots[at] - 1] != key) at = (at + 1) & mask;
            return at;
        }

        std::vector<Key> keys;
        std::vector<const TableRow*> rows;
        /// A place in `keys` plus one, or 0 for none. A power of two, and at least twice as many as the keys.
        std::vector<std::uint32_t> slots;
    };

    void Clear();
    std::byte* RowAt(std::size_t index) const { return storage.get() + index * type.rowSize; }
    SourceLine Where(Place place) const { return {files[place.file], place.line}; }
    std::vector<int> MatchHeader(const Sheet& sheet, ContentProblems& problems) const;
    void AddRow(const std::vector<std::string>& cells, Place place, ContentProblems& problems);
    void AddKey(const std::vector<std::string>& cells, const TableRow& row);
    template <class Key>
    void Enter(const Key& key, const TableRow& row);

    TableType type;
    std::vector<Column> columns;
    /// An array of the row type, with one entry of `places` for each row.
    std::unique_ptr<std::byte[]> storage;
    /// The sheets' files, each once: every row and reference of a file names it by its number.
    std::vector<std::string> files;
    std::vector<Place> places;
    std::tuple<Index<int>, Index<PairKey>, Index<NameKey>> indexes;
    std::deque<std::string> keyNames;
    std::vector<Reference> references;
    ContentProblems repeatedKeys;
};

/// A key as messages write it: 3, [3, 1] or "tip_value".
std::string KeyText(int key);
std::string KeyText(PairKey key);
std::string KeyText(NameKey key);

}  // namespace Morvasta
