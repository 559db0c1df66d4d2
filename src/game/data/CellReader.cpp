/*
 * Turns the text cells of a table row into typed values. A row asks for its columns one after
 * another through ReadCell, which passes each request to the reader's Read. A reader without cells
 * notes the column names and kinds; one with cells takes the next text and hands it to the Parser
 * for the value's type. Cells are matched by position, so the order of the calls must equal that
 * of the cells.
 */
#include "game/data/CellReader.h"

#include <optional>

#include "core/BigInt.h"
#include "core/DateTime.h"
#include "core/Format.h"
#include "core/Text.h"

namespace Morvasta {
namespace {

template <class Value>
struct Parser;

template <>
struct Parser<int> {
    static constexpr const char* kExpected = "a whole number";
    static std::optional<int> Parse(const std::string& text, CellKind) { return Text::ParseInt(text); }
};

template <>
struct Parser<float> {
    static constexpr const char* kExpected = "a number";
    static std::optional<float> Parse(const std::string& text, CellKind) { return Text::ParseFloat(text); }
};

template <>
struct Parser<BigInt> {
    static constexpr const char* kExpected = "a whole number written out in digits";
    static std::optional<BigInt> Parse(const std::string& text, CellKind) { return BigInt::Parse(text); }
};

template <>
struct Parser<bool> {
    static constexpr const char* kExpected = "true, false or a whole number";
    static std::optional<bool> Parse(const std::string& text, CellKind) {
        // The number is tried first, so "0" is false and "2" is true; words go on to ParseBool.
        if (const std::optional<int> number = Text::ParseInt(text)) return *number != 0;
        return Text::ParseBool(text);
    }
};

template <>
struct Parser<std::vector<int>> {
    static constexpr const char* kExpected = "whole numbers separated by spaces";
    static std::optional<std::vector<int>> Parse(const std::string& text, CellKind) {
        std::vector<int> numbers;
        // Commas count as spaces, so "1,2 3" gives 1, 2 and 3. One word that is no number rejects
        // the whole list.
        for (const std::string& word : Text::Words(Text::Replace(text, ",", " "))) {
            const std::optional<int> number = Text::ParseInt(word);
            if (!number) return std::nullopt;
            numbers.push_back(*number);
        }
        return numbers;
    }
};

template <>
struct Parser<std::string> {
    static constexpr const char* kExpected = "a date written as yyyy-MM-dd HH:mm:ss";
    static std::optional<std::string> Parse(const std::string& text, CellKind kind) {
        // A date is only checked here and stays text; other kinds take whatever is written.
        if (kind == CellKind::Date && !DateTime::ParseExact(text, DateTime::kSortable)) return std::nullopt;
        return Text::Replace(text, "\\n", "\n");
    }
};

template <>
struct Parser<Cell::SpareText> {
    static constexpr const char* kExpected = "anything";
    static std::optional<Cell::SpareText> Parse(const std::string&, CellKind) { return Cell::SpareText(); }
};

}  // namespace

template <class Value>
Value CellReader::Read(CellKind kind, const char* column) {
    if (!cells) {
        columns.push_back({column, kind});
        return Value();
    }
    // The position moves on before the text is looked at, so a blank or wrong cell still uses up
    // its place.
    const std::string& text = (*cells)[next++];
    if (text.empty()) return Value();
    if (std::optional<Value> value = Parser<Value>::Parse(text, kind)) return std::move(*value);
    problems->push_back(
        where->Describe(Format("{0} must be {1}, not \"{2}\"", column, Parser<Value>::kExpected, text)));
    return Value();
}

template <class Value>
Value TableRow::ReadCell(CellKind kind, const char* column) const {
    return reader ? reader->Read<Value>(kind, column) : Value();
}

// The template bodies are in this source file, so other files can link only to the types listed
// here. A new cell type needs its own Parser and a line below.
template Cell::Int TableRow::ReadCell(CellKind, const char*) const;
template Cell::Float TableRow::ReadCell(CellKind, const char*) const;
template Cell::Bool TableRow::ReadCell(CellKind, const char*) const;
template Cell::Big TableRow::ReadCell(CellKind, const char*) const;
template Cell::IntList TableRow::ReadCell(CellKind, const char*) const;
template Cell::Text TableRow::ReadCell(CellKind, const char*) const;
template Cell::SpareText TableRow::ReadCell(CellKind, const char*) const;

}  // namespace Morvasta
