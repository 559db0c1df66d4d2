// The seasonal event's themes follow one another from one period to the next, as far as the player has come, and the
// periods come round all year: any theme may be played in any month. So a theme's name, its stages' names, its
// description and its motto name no season, no month and no harvest, in any language.

#include <fmt/format.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "check/ContentCheck.h"
#include "game/data/tables/EventTables.h"
#include "game/data/tables/LocalizeTable.h"
#include "game/data/tables/StageTables.h"

namespace {

using Morvasta::LocalizeData;

struct Seasons {
    const char* language;
    std::string LocalizeData::*text;
    std::regex words;
};

const std::vector<Seasons>& SeasonWords() {
    static const std::vector<Seasons> seasons = {
        {"en", &LocalizeData::en,
         std::regex(R"(\b(spring|summer|autumn|winter|harvest|january|february|april|june|july|august|september|)"
                    R"(october|november|december)\b)",
                    std::regex::icase)},
        {"es", &LocalizeData::es,
         std::regex(R"(\b(primavera|verano|otoño|invierno|cosecha|enero|febrero|marzo|abril|mayo|junio|julio|agosto|)"
                    R"(septiembre|octubre|noviembre|diciembre)\b)",
                    std::regex::icase)},
        {"ko", &LocalizeData::ko, std::regex("봄|여름|가을|겨울|수확|[0-9]+월")},
        {"ja", &LocalizeData::ja, std::regex("春|夏|秋|冬|収穫|[0-9]+月")},
        {"cn", &LocalizeData::cn, std::regex("春|夏|秋|冬|丰收|收获|[0-9]+月")},
        {"tw", &LocalizeData::tw, std::regex("春|夏|秋|冬|豐收|收穫|[0-9]+月")}};
    return seasons;
}

}  // namespace

CONTENT_RULE(ThemesNameNoSeason) {
    std::set<std::string> keys;
    for (const Morvasta::EventMapData& theme : pack.Rows<Morvasta::EventMap>()) {
        keys.insert({theme.name, theme.desc, fmt::format("str_event_motto_{}", theme.theme)});
        for (const Morvasta::StageSetData& stage : pack.Rows<Morvasta::StageSet>()) {
            if (stage.region == theme.theme) keys.insert(stage.stage_name);
        }
    }
    for (const LocalizeData& row : pack.Rows<Morvasta::Localize>()) {
        if (!keys.contains(row.idx)) continue;
        for (const Seasons& seasons : SeasonWords()) {
            const std::string& text = row.*seasons.text;
            if (!std::regex_search(text, seasons.words)) continue;
            problems.push_back(pack.Where<Morvasta::Localize>(row).Describe(
                fmt::format("the {} text of the seasonal theme's \"{}\" names a season, but a theme is played in any "
                            "month: \"{}\"",
                            seasons.language, row.idx, text)));
        }
    }
}
