#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/Csv.h"

/// A line of a content file.
struct SourceLine {
    std::string file;
    int line = 0;

    /// "file:line: problem", as editors and compilers write it.
    std::string Describe(std::string_view problem) const;
};

/// What is wrong with the content, each with its file and line.
using ContentProblems = std::vector<std::string>;

/// Throws a `ContentError` that lists the problems, if there are any.
void ThrowIfAny(const ContentProblems& problems);

/// One CSV file with a header row. Rows and columns that begin with "#" are the designers' notes, and are left out.
struct Sheet {
    /// Both add what is wrong to `problems`, and give the rows that are as wide as the header.
    static Sheet Load(const std::filesystem::path& path, ContentProblems& problems);
    static Sheet Parse(std::string_view text, std::string file, ContentProblems& problems);
    /// "<base>.csv" and then every sheet in the folder `base`, in name order.
    static std::vector<Sheet> LoadAll(const std::filesystem::path& base, ContentProblems& problems);
    /// As `LoadAll`, for a list whose files all have exactly this header. Throws at any mistake.
    static std::vector<Sheet> LoadList(const std::filesystem::path& base, const std::vector<std::string>& columns);

    SourceLine Where(const Csv::Row& row) const { return {file, row.line}; }

    std::string file;
    Csv::Row header;
    std::vector<Csv::Row> rows;
};
