// The calendar makes the dated rows around whatever day the game is played: at every date the rows it makes must load
// cleanly, keep their keys apart, the sale windows must be whole days that follow one another, and the seasonal periods
// must follow one another without a gap.

#include <optional>
#include <set>

#include "check/ContentCheck.h"
#include "game/data/Calendar.h"
#include "game/data/tables/EventTables.h"
#include "game/data/tables/ShopTables.h"

namespace {

using namespace Morvasta;

/// Days on which the calendar is tried: the turn of a year, a leap day, far from the sheets' Mondays.
const DateTime kDates[] = {{2026, 1, 1}, {2026, 7, 15, 13, 30}, {2028, 2, 29, 23, 59, 59}, {2031, 11, 27, 9}};
/// A sale runs for at least this many whole days.
constexpr int kShortestSale = 4;
/// The sale whose products are told by their ids; the calendar must always bring it round.
constexpr int kSpecialSale = 1;

std::vector<TableType> CalendarTables(const std::filesystem::path& content) {
    std::vector<TableType> tables;
    for (const TableType& type : AllTableTypes()) {
        const std::filesystem::path base = content / "calendar" / type.id->name;
        if (std::filesystem::exists(base.string() + ".csv") || std::filesystem::is_directory(base)) {
            tables.push_back(type);
        }
    }
    return tables;
}

void CheckSales(const TableBase& table, DateTime date, ContentProblems& problems) {
    const TableLookup::Rows rows = table.DataList();
    const auto sales = std::span(static_cast<const SpecialSaleInfoData*>(rows.first), rows.count);
    DateTime lastEnd;
    bool special = false;
    for (const SpecialSaleInfoData& sale : sales) {
        const auto start = DateTime::ParseExact(sale.start_date, DateTime::kSortable);
        const auto end = DateTime::ParseExact(sale.end_date, DateTime::kSortable);
        const auto fail = [&](const std::string& what) {
            problems.push_back(table.Where(sale).Describe("on " + date.ToString() + ", sale " +
                                                          std::to_string(sale.idx) + " " + what));
        };
        if (!start || !end) {
            fail("has no dates");
            continue;
        }
        if (start->TimeOfDay() != TimeSpan() || end->TimeOfDay() != TimeSpan()) fail("does not run whole days");
        if ((*end - *start).TotalDays() < kShortestSale) fail("is shorter than four days");
        if (*start < lastEnd) fail("begins before the one before it ends");
        if (sale.daily_rotation_last_order < 1) fail("has no daily offers to turn through");
        lastEnd = *end;
        special = special || sale.idx == kSpecialSale;
    }
    if (!special && !sales.empty()) {
        problems.push_back(
            table.Where(sales.front()).Describe("on " + date.ToString() + " the special sale is missing"));
    }
}

/// The seasonal periods are chosen by walking them in order from one end to the next, so each must begin where the one
/// before it ends, and the clock must always lie in one of them or before the first.
void CheckEvents(const TableBase& table, DateTime date, ContentProblems& problems) {
    const TableLookup::Rows rows = table.DataList();
    const auto periods = std::span(static_cast<const EventInfoData*>(rows.first), rows.count);
    std::optional<DateTime> lastEnd;
    bool stageMap = false;
    for (const EventInfoData& period : periods) {
        const auto start = DateTime::ParseExact(period.start_date, DateTime::kSortable);
        const auto end = DateTime::ParseExact(period.end_date, DateTime::kSortable);
        const auto fail = [&](const std::string& what) {
            problems.push_back(table.Where(period).Describe("on " + date.ToString() + ", event period " +
                                                            std::to_string(period.idx) + " " + what));
        };
        if (!start || !end) {
            fail("has no dates");
            continue;
        }
        if (*end <= *start) fail("ends before it begins");
        if (lastEnd && *start != *lastEnd) fail("does not begin where the one before it ends");
        if (period.type < 1 || period.type > 3) fail("is of no kind of event");
        stageMap = stageMap || period.type == 1;
        lastEnd = end;
    }
    if (periods.empty()) return;
    const auto first = DateTime::ParseExact(periods.front().start_date, DateTime::kSortable);
    if (!stageMap || (first && *first > date) || (lastEnd && *lastEnd <= date)) {
        problems.push_back(table.Where(periods.front())
                               .Describe("on " + date.ToString() + " no event period runs, or none has a stage"));
    }
}

}  // namespace

CONTENT_RULE(CalendarRowsLoadAtEveryDate) {
    for (const TableType& type : CalendarTables(pack.content)) {
        std::set<std::string> seen;
        for (const DateTime date : kDates) {
            ContentProblems found;
            std::vector<Sheet> sheets = Sheet::LoadAll(pack.content / "tables" / type.id->name, found);
            for (Sheet& made : Calendar::Expand(pack.content, type.id->name, date, found)) sheets.push_back(made);
            TableBase table(type);
            table.Load(std::move(sheets), found);
            found.insert(found.end(), table.RepeatedKeys().begin(), table.RepeatedKeys().end());
            if (type.id == &SpecialSaleInfo::Identity()) CheckSales(table, date, found);
            if (type.id == &EventInfo::Identity()) CheckEvents(table, date, found);
            for (std::string& problem : found) {
                if (seen.insert(problem).second) problems.push_back(std::move(problem));
            }
        }
    }
}
