/*
 * Splits CSV text into rows of cells, each row marked with the line it starts on, and throws an
 * error naming the line when quoting is broken. `Csv::Parse` feeds lines to a `Parser`, whose
 * callbacks from libcsv collect cells into `row` and move finished rows to `rows`.
 */
#include "core/Csv.h"

#include <csv.h>
#include <fmt/core.h>

#include <utility>

namespace {

/// Feeds libcsv a line at a time, since it does not count them.
class Parser {
public:
    Parser() { csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI); }
    ~Parser() { csv_free(&parser); }
    Parser(const Parser&) = delete;
    Parser& operator=(const Parser&) = delete;

    bool Feed(std::string_view line, int number) {
        if (row.line == 0 && line.find_first_not_of(" \t\r\n") != line.npos) row.line = number;
        return csv_parse(&parser, line.data(), line.size(), EndCell, EndRow, this) == line.size();
    }
    // Also ends a last row that has no newline.
    bool Finish() { return csv_fini(&parser, EndCell, EndRow, this) == 0; }

    Csv::Row row;
    std::vector<Csv::Row> rows;

private:
    static void EndCell(void* bytes, std::size_t size, void* self) {
        static_cast<Parser*>(self)->row.cells.emplace_back(std::string_view(static_cast<const char*>(bytes), size));
    }
    static void EndRow(int, void* self) {
        Parser& parser = *static_cast<Parser*>(self);
        parser.rows.push_back(std::exchange(parser.row, {}));
    }

    csv_parser parser;
};

}  // namespace

std::vector<Csv::Row> Csv::Parse(std::string_view text, std::string_view name) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());

    Parser parser;
    for (int number = 1; !text.empty(); ++number) {
        // Keeps the newline, which libcsv needs to end a row.
        const std::string_view line = text.substr(0, std::min(text.find('\n'), text.size()) + 1);
        if (!parser.Feed(line, number)) throw Error(fmt::format("{}:{}: misplaced quote", name, number));
        text.remove_prefix(line.size());
    }
    if (!parser.Finish()) throw Error(fmt::format("{}:{}: unclosed quote", name, parser.row.line));
    return std::move(parser.rows);
}
