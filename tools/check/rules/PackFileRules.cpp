// The pack's files that are neither tables nor templates: its settings, the practice store's catalogue and the
// stories must read as the game reads them.

#include <fmt/core.h>

#include <regex>

#include "check/ContentCheck.h"
#include "core/Csv.h"
#include "core/Files.h"
#include "core/Json.h"
#include "core/Text.h"
#include "engine/Settings.h"

namespace {

constexpr std::string_view kProductTypes[] = {"Consumable", "NonConsumable", "Subscription"};
/// The story folder's files that are tables of the story screens rather than stories.
constexpr std::string_view kStoryTables[] = {"ILLUST_TEXTURE_INFO", "ILLUST_VERSION", "STANDING_POSITION",
                                             "STRING_SERVER"};

/// The line that a JSON reader's message names, or else the last line: a file cut short ends where it fails.
int LineOfJsonError(std::string_view error, std::string_view text) {
    static const std::regex line(R"re(\bline (\d+))re");
    std::match_results<std::string_view::const_iterator> match;
    if (std::regex_search(error.begin(), error.end(), match, line)) {
        if (const std::optional<int> number = Text::ParseInt(match[1].str())) return *number;
    }
    return static_cast<int>(std::ranges::count(text, '\n')) + (text.ends_with('\n') ? 0 : 1);
}

}  // namespace

// The game starts on the pack's settings, and ends on one that it cannot take.
CONTENT_RULE(PackSettingsAreOnesTheGameTakes) {
    const std::filesystem::path file = pack.content / "settings.conf";
    if (!Files::Exists(file)) return;
    const std::vector<std::string> lines = Text::Split(Files::Read(file).value_or(""), '\n');
    for (std::size_t index = 0; index < lines.size(); ++index) {
        const std::string_view line = Text::Trim(lines[index]);
        if (line.empty() || line.starts_with('#')) continue;
        try {
            Settings::Assign(line);
        } catch (const SettingError& error) {
            problems.push_back(SourceLine{file.string(), static_cast<int>(index) + 1}.Describe(error.what()));
        }
    }
}

CONTENT_RULE(StoreProductsHaveTheirPrices) {
    const std::filesystem::path file = pack.content / "store" / "catalogue.csv";
    const std::optional<std::string> text = Files::Read(file);
    if (!text) return;
    std::vector<Csv::Row> rows;
    try {
        rows = Csv::Parse(*text, file.string());
    } catch (const Csv::Error& error) {
        problems.push_back(error.what());
        return;
    }
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const Csv::Row& row = rows[i];
        const auto say = [&](const std::string& problem) {
            problems.push_back(SourceLine{file.string(), row.line}.Describe(problem));
        };
        if (row.cells.size() != 6) {
            say(fmt::format("a product has six cells (id, type, price, price_text, currency, title_key), not {}",
                            row.cells.size()));
            continue;
        }
        if (std::ranges::find(kProductTypes, row.cells[1]) == std::end(kProductTypes))
            say(fmt::format("\"{}\" is no type of product: Consumable, NonConsumable or Subscription", row.cells[1]));
        const std::optional<double> price = Text::ParseDouble(row.cells[2]);
        if (!price || !(*price >= 0)) say(fmt::format("the price is a number of at least 0, not \"{}\"", row.cells[2]));
        if (row.cells[3].empty()) say("the price has no text to show");
        if (!pack.HasText(row.cells[5])) say(fmt::format("there is no text \"{}\"", row.cells[5]));
    }
}

CONTENT_RULE(StoriesRead) {
    for (const std::filesystem::path& file : Files::List(pack.content / "story", ".json")) {
        const std::string text = Files::Read(file).value_or("");
        std::string error;
        const std::optional<Json> story = Json::Parse(text, &error);
        if (!story) {
            problems.push_back(SourceLine{file.string(), LineOfJsonError(error, text)}.Describe(
                "the file does not read as JSON: " + error));
        } else if (!story->IsArray()) {
            problems.push_back(SourceLine{file.string(), 1}.Describe("a story is a list of steps"));
        } else if (std::ranges::find(kStoryTables, file.stem().string()) == std::end(kStoryTables) &&
                   story->Items().empty()) {
            problems.push_back(SourceLine{file.string(), 1}.Describe("the story has no steps"));
        }
    }
}
