// Every sound in the list has a file to play: the game would be silent there without a word.

#include "check/ContentCheck.h"

CONTENT_RULE(SoundsHaveFiles) {
    ContentProblems unread;
    for (const Sheet& sheet : Sheet::LoadAll(pack.content / "config" / "Sounds", unread)) {
        for (const Csv::Row& row : sheet.rows) {
            if (row.cells.size() >= 2 && row.cells[1].empty()) {
                problems.push_back(
                    sheet.Where(row).Describe(fmt::format("the sound \"{}\" names no file", row.cells[0])));
            }
        }
    }
}
