/*
 * Reads CSV content files into sheets and gathers mistakes as text, so that one run can show many
 * of them. `Load` hands a file's text to `Parse`, `LoadAll` does this for the files of a base
 * path, and `LoadList` adds a check of the headers and turns what was gathered into one exception.
 */
#include "game/data/Sheet.h"

#include <algorithm>

#include "core/ContentError.h"
#include "core/Files.h"
#include "core/Format.h"
#include "core/Text.h"

namespace {

bool IsNote(const std::string& cell) {
    return cell.starts_with('#');
}

// Goes from right to left, so that an erased column does not shift those still to be checked. Rows
// must be as wide as the header, or the erase would run past their end. With the header
// "key,#note,value", cell 1 leaves the header and each row.
void DropNoteColumns(Sheet& sheet) {
    std::vector<std::string>& names = sheet.header.cells;
    for (int column = static_cast<int>(names.size()) - 1; column >= 0; --column) {
        if (!IsNote(names[column])) continue;
        names.erase(names.begin() + column);
        for (Csv::Row& row : sheet.rows) row.cells.erase(row.cells.begin() + column);
    }
}

}  // namespace

std::string SourceLine::Describe(std::string_view problem) const {
    return ContentError(file, line, problem).what();
}

void ThrowIfAny(const ContentProblems& problems) {
    if (!problems.empty()) throw ContentError(Text::Join(problems, "\n"));
}

Sheet Sheet::Load(const std::filesystem::path& path, ContentProblems& problems) {
    // A file that cannot be read is parsed as empty text.
    return Parse(Files::Read(path).value_or(""), path.string(), problems);
}

Sheet Sheet::Parse(std::string_view text, std::string file, ContentProblems& problems) {
    Sheet sheet;
    sheet.file = std::move(file);
    std::vector<Csv::Row> lines;
    try {
        lines = Csv::Parse(text, sheet.file);
    } catch (const Csv::Error& error) {
        problems.push_back(error.what());
        // The header is still empty here, which is how `LoadAll` recognises a sheet that failed.
        return sheet;
    }
    // Done before the header is taken, so notes may stand above it.
    std::erase_if(lines, [](const Csv::Row& row) { return row.cells.empty() || IsNote(row.cells.front()); });
    if (lines.empty()) {
        problems.push_back(SourceLine{sheet.file, 1}.Describe("there is no header row"));
        return sheet;
    }

    sheet.header = std::move(lines.front());
    const std::size_t width = sheet.header.cells.size();
    for (auto row = lines.begin() + 1; row != lines.end(); ++row) {
        if (row->cells.size() == width) {
            sheet.rows.push_back(std::move(*row));
        } else {
            problems.push_back(sheet.Where(*row).Describe(
                Format("the row has {0} cells and the header {1}; quote a cell that holds a comma", row->cells.size(),
                       width)));
        }
    }
    // Must follow the width check: rows are compared while the note columns are still in both them
    // and the header.
    DropNoteColumns(sheet);
    return sheet;
}

std::vector<Sheet> Sheet::LoadAll(const std::filesystem::path& base, ContentProblems& problems) {
    std::vector<std::filesystem::path> paths = Files::List(base, ".csv");
    const std::filesystem::path single = base.string() + ".csv";
    if (Files::Exists(single)) paths.insert(paths.begin(), single);
    if (paths.empty()) problems.push_back(SourceLine{single.string(), 1}.Describe("the file is missing"));

    std::vector<Sheet> sheets;
    for (const std::filesystem::path& path : paths) sheets.push_back(Load(path, problems));
    // These failures are already in `problems`; keeping the sheets would make `LoadList` report a
    // wrong header for them too.
    std::erase_if(sheets, [](const Sheet& sheet) { return sheet.header.cells.empty(); });
    return sheets;
}

std::vector<Sheet> Sheet::LoadList(const std::filesystem::path& base, const std::vector<std::string>& columns) {
    ContentProblems problems;
    std::vector<Sheet> sheets = LoadAll(base, problems);
    for (const Sheet& sheet : sheets) {
        // Names and order must both match, because callers read cells by position. Note columns
        // are gone by now and do not count.
        if (sheet.header.cells == columns) continue;
        problems.push_back(sheet.Where(sheet.header).Describe("the header must be " + Text::Join(columns, ",")));
    }
    ThrowIfAny(problems);
    return sheets;
}
