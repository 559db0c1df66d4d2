/*
 * Builds the rows of one table in raw storage and keeps an index that finds them by key. The
 * constructor learns the columns from a sample row. `Load` then clears everything, matches each
 * sheet's header to those columns and hands every line to `AddRow`, which constructs the row and
 * passes its key through `AddKey` to `Enter`. The index holds pointers into the storage, so rows
 * and index are replaced together. `AddData` comes after `Load`, as loading again forgets what it
 * added.
 */
#include "game/data/TableBase.h"

#include <algorithm>

#include "core/Format.h"
#include "core/Log.h"
#include "core/Text.h"

namespace Morvasta {
namespace {

// Header positions count from 0, so -1 can't be mistaken for one.
constexpr int kAbsent = -1;
/// The slots of a table's first key; a power of two.
constexpr std::size_t kFewestSlots = 8;

bool NamesSomething(CellKind kind) {
    return kind == CellKind::TextKey || kind == CellKind::SpriteName || kind == CellKind::SoundKey ||
           kind == CellKind::Address;
}

}  // namespace

std::string KeyText(int key) {
    return std::to_string(key);
}

std::string KeyText(PairKey key) {
    return "[" + KeyText(key.first) + ", " + KeyText(key.second) + "]";
}

std::string KeyText(NameKey key) {
    return '"' + std::string(key) + '"';
}

// The sample row is made only for its side effect: its column initialisers run against the
// learner, which gathers the columns from them. It is destroyed at once and never listed.
TableBase::TableBase(const TableType& type) : type(type) {
    CellReader learner;
    const auto sample = std::make_unique<std::byte[]>(type.rowSize);
    type.construct(sample.get(), learner);
    type.destroy(sample.get());
    columns = learner.LearntColumns();
}

TableBase::~TableBase() {
    Clear();
}

// `places` says how many rows were constructed, so they must be destroyed before it is emptied.
// The block itself stays until `Load` replaces it.
void TableBase::Clear() {
    for (std::size_t index = 0; index < places.size(); ++index) type.destroy(RowAt(index));
    places.clear();
    files.clear();
    indexes = {};
    keyNames.clear();
    references.clear();
    repeatedKeys.clear();
}

void TableBase::Load(std::vector<Sheet> sheets, ContentProblems& problems) {
    Clear();
    std::size_t rowCount = 0;
    for (const Sheet& sheet : sheets) rowCount += sheet.rows.size();
    // One block for the rows of all sheets, sized before the first is built: sheets of 3 and 2
    // rows take 5 times `rowSize`. It can't grow later, as the index points into it.
    storage = std::make_unique<std::byte[]>(rowCount * type.rowSize);
    places.reserve(rowCount);

    for (Sheet& sheet : sheets) {
        const std::vector<int> positions = MatchHeader(sheet, problems);
        const auto file = static_cast<std::uint32_t>(files.size());
        files.push_back(sheet.file);
        // Reused for every line of the sheet. A column that the header lacks is never written to,
        // so its cell stays empty.
        std::vector<std::string> cells(columns.size());
        for (Csv::Row& row : sheet.rows) {
            for (std::size_t column = 0; column < columns.size(); ++column) {
                if (positions[column] != kAbsent) cells[column] = std::move(row.cells[positions[column]]);
            }
            AddRow(cells, {file, row.line}, problems);
        }
    }
    // The references and keys are kept for the whole game: without the room they grew into.
    references.shrink_to_fit();
    std::apply([](auto&... index) { ((index.keys.shrink_to_fit(), index.rows.shrink_to_fit()), ...); }, indexes);
}

// Gives, for each column, its position in the sheet. With the columns idx and value, the header
// "value, note, idx" gives {2, 0} and a report about note.
std::vector<int> TableBase::MatchHeader(const Sheet& sheet, ContentProblems& problems) const {
    const auto report = [&](std::string_view pattern, const std::string& column) {
        problems.push_back(sheet.Where(sheet.header).Describe(Format(pattern, column, Name())));
    };
    std::vector<int> positions(columns.size(), kAbsent);
    const std::vector<std::string>& names = sheet.header.cells;
    for (std::size_t position = 0; position < names.size(); ++position) {
        const auto column = std::ranges::find(columns, names[position], &Column::name);
        if (column == columns.end()) {
            // The new position is stored before the old one is tested, so of two equal names the
            // later one is read.
            report("{1} has no column \"{0}\"", names[position]);
        } else if (std::exchange(positions[column - columns.begin()], static_cast<int>(position)) != kAbsent) {
            report("the column \"{0}\" is there twice", names[position]);
        }
    }
    for (std::size_t column = 0; column < columns.size(); ++column) {
        if (positions[column] == kAbsent && columns[column].kind != CellKind::SpareText) {
            report("the column \"{0}\" is missing", columns[column].name);
        }
    }
    return positions;
}

// Constructs the row in the next free place. A row without a key, or with one that is not a number
// where it should be, can't be looked up but still appears in `DataList`.
void TableBase::AddRow(const std::vector<std::string>& cells, Place place, ContentProblems& problems) {
    std::byte* row = RowAt(places.size());
    const SourceLine where = Where(place);
    CellReader reader(cells, where, problems);
    type.construct(row, reader);
    // Must follow the construction, as `Clear` destroys a row for each place, and precede
    // `AddKey`, as `Enter` looks a repeated row up here to tell its line.
    places.push_back(place);

    if (cells[0].empty() || (type.keyKind == KeyKind::Pair && cells[1].empty())) {
        problems.push_back(where.Describe("the row has no key"));
    } else {
        AddKey(cells, *reinterpret_cast<const TableRow*>(row));
    }
    for (std::size_t column = 0; column < columns.size(); ++column) {
        if (NamesSomething(columns[column].kind) && !cells[column].empty()) {
            references.push_back({columns[column].kind, cells[column], place});
        }
    }
}

void TableBase::AddKey(const std::vector<std::string>& cells, const TableRow& row) {
    // A `NameKey` only views its text, so the text is kept in a deque, which does not move its
    // strings as it grows.
    if (type.keyKind == KeyKind::Name) return Enter<NameKey>(keyNames.emplace_back(cells[0]), row);
    const std::optional<int> first = Text::ParseInt(cells[0]);
    if (!first) return;
    if (type.keyKind == KeyKind::Number) return Enter(*first, row);
    if (const std::optional<int> second = Text::ParseInt(cells[1])) Enter(PairKey(*first, *second), row);
}

template <class Key>
void TableBase::Enter(const Key& key, const TableRow& row) {
    Index<Key>& index = std::get<Index<Key>>(indexes);
    // Keeps at least half of the slots empty, so that the search in `SlotOf` always meets an empty
    // one and ends. Eight slots hold 4 keys; the fifth needs 10, so they double to 16.
    if (2 * (index.keys.size() + 1) > index.slots.size()) {
        index.slots.assign(std::max<std::size_t>(kFewestSlots, 2 * index.slots.size()), 0);
        // A key's slot depends on the number of slots, so each key is entered anew.
        for (std::size_t place = 0; place < index.keys.size(); ++place) {
            index.slots[index.SlotOf(index.keys[place])] = static_cast<std::uint32_t>(place + 1);
        }
    }
    // Taken only after the growth, which would leave the reference dangling.
    std::uint32_t& slot = index.slots[index.SlotOf(key)];
    if (slot == 0) {
        index.keys.push_back(key);
        index.rows.push_back(&row);
        slot = static_cast<std::uint32_t>(index.keys.size());
        return;
    }

    // The first row keeps the key. The repeat goes to `repeatedKeys` and not to the problems of
    // `Load`.
    const SourceLine first = Where(*index.rows[slot - 1]);
    repeatedKeys.push_back(
        Where(row).Describe(Format("duplicate key {0}, first used at {1}:{2}", KeyText(key), first.file, first.line)));
    if (type.keyKind == KeyKind::Pair) {
        Log::Error(Format("[Table] Load Error : a key comes twice. {0} - {1}", Name(), KeyText(key)));
    }
}

// The index keeps a pointer to the row and a view of the key, so both must outlive their use here.
// The key joins `GetKeys`, but the row is not in `DataList`.
void TableBase::AddData(NameKey key, const TableRow& row) {
    if (!GetData(key)) Enter(key, row);
}

SourceLine TableBase::Where(const TableRow& row) const {
    for (std::size_t index = 0; index < places.size(); ++index) {
        if (static_cast<const void*>(RowAt(index)) == &row) return Where(places[index]);
    }
    return {Name(), 0};
}

}  // namespace Morvasta
