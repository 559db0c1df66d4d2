// The pack's files that are neither tables nor templates: its settings, the practice store's catalogue and the
// stories must read as the game reads them.

#include <fmt/core.h>

#include <functional>

#include "check/ContentCheck.h"
#include "check/rules/JsonLines.h"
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

using Say = std::function<void(const std::string&)>;

/// Each row of a CSV file of the pack but its header, with a way to report a problem at the row's line.
void EachRow(const std::filesystem::path& file, ContentProblems& problems,
             const std::function<void(const Csv::Row&, const Say&)>& check) {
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
        check(row, [&](const std::string& problem) {
            problems.push_back(SourceLine{file.string(), row.line}.Describe(problem));
        });
    }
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
    EachRow(pack.content / "store" / "catalogue.csv", problems, [&](const Csv::Row& row, const Say& say) {
        if (row.cells.size() != 6) {
            return say(fmt::format("a product has six cells (id, type, price, price_text, currency, title_key), not {}",
                                   row.cells.size()));
        }
        if (std::ranges::find(kProductTypes, row.cells[1]) == std::end(kProductTypes))
            say(fmt::format("\"{}\" is no type of product: Consumable, NonConsumable or Subscription", row.cells[1]));
        const std::optional<double> price = Text::ParseDouble(row.cells[2]);
        if (!price || !(*price >= 0)) say(fmt::format("the price is a number of at least 0, not \"{}\"", row.cells[2]));
        if (row.cells[3].empty()) say("the price has no text to show");
        if (!pack.HasText(row.cells[5])) say(fmt::format("there is no text \"{}\"", row.cells[5]));
    });
}

// The picture and the grey look that an effect of the game takes.
CONTENT_RULE(MaterialsNameTheirSprites) {
    EachRow(pack.content / "config" / "Materials.csv", problems, [&](const Csv::Row& row, const Say& say) {
        if (row.cells.size() != 3) {
            return say(fmt::format("a material has three cells (materialKey, sprite, grey), not {}", row.cells.size()));
        }
        if (!row.cells[1].empty() && !pack.HasSprite(row.cells[1]))
            say(fmt::format("there is no sprite \"{}\"", row.cells[1]));
        if (row.cells[2] != "true" && row.cells[2] != "false")
            say(fmt::format("grey is true or false, not \"{}\"", row.cells[2]));
    });
}

CONTENT_RULE(StoriesRead) {
    for (const std::filesystem::path& file : Files::List(pack.content / "story", ".json")) {
        const std::string text = Files::Read(file).value_or("");
        std::string error;
        const std::optional<Json> story = Json::Parse(text, &error);
        if (!story) {
            problems.push_back(SourceLine{file.string(), JsonLines::OfError(error, text)}.Describe(
                "the file does not read as JSON: " + error));
        } else if (!story->IsArray()) {
            problems.push_back(SourceLine{file.string(), 1}.Describe("a story is a list of steps"));
        } else if (std::ranges::find(kStoryTables, file.stem().string()) == std::end(kStoryTables) &&
                   story->Items().empty()) {
            problems.push_back(SourceLine{file.string(), 1}.Describe("the story has no steps"));
        }
    }
}
