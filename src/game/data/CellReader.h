#pragma once

#include <string>
#include <vector>

#include "game/data/Sheet.h"
#include "game/data/TableRow.h"

namespace Morvasta {

struct Column {
    std::string name;
    CellKind kind;
};

/// Feeds the columns of a row that is being made, in the order of their declaration.
class CellReader {
public:
    /// A reader with no cells, which only learns the columns.
    CellReader() = default;
    /// `cells` holds one text for each column.
    CellReader(const std::vector<std::string>& cells, const SourceLine& where, ContentProblems& problems)
        : cells(&cells), where(&where), problems(&problems) {}

    /// The next cell's value. An empty cell is blank, and so is a wrong one, which is reported.
    template <class Value>
    Value Read(CellKind kind, const char* column);

    const std::vector<Column>& LearntColumns() const { return columns; }

private:
    const std::vector<std::string>* cells = nullptr;
    const SourceLine* where = nullptr;
    ContentProblems* problems = nullptr;
    std::size_t next = 0;
    std::vector<Column> columns;
};

}  // namespace Morvasta
