/*
 * Compares each stage's row with its machines, its upgrades and the layout it is played on, and
 * adds a message to problems for what does not fit. Check walks through the StageSet rows: it
 * tests the tables first, then has TemplateReader turn the layout's XML into a StageTemplate, and
 * passes that to CheckGrid, which floods a Grid from the starting spots to see what can be
 * reached. CheckGates and two tests on the tables as a whole follow after the last row. Problems
 * are collected rather than thrown, so one run reports on many stages.
 */
#include "check/rules/StageRules.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <pugixml.hpp>
#include <queue>
#include <set>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "check/ContentCheck.h"
#include "core/Text.h"
#include "game/data/ConfigEnums.h"
#include "game/data/tables/CoreTables.h"
#include "game/data/tables/EventTables.h"
#include "game/data/tables/StageTables.h"

namespace fs = std::filesystem;
using namespace Morvasta;

namespace StageRules {
namespace {

constexpr int kMainRegionLimit = 9000;       // Regions from here on are event themes,
constexpr int kLastEventRegion = 1'000'000;  // and beyond this one the daily adventure's.
// The bound itself is too long: manufacture_time may be 1 to 89.
constexpr int kLongestProduction = 90;
// The values that an upgrade's ability_type may have. Check also adds up 301, 401 and 402 as
// guests, cashiers and chefs, so a new code that brings people has to be counted there too.
const std::set<int> kUpgradeCodes = {101, 102, 201, 301, 302, 303, 304, 401, 402, 501, 502, 503};

// Takes DriveThru and each type numbered after it, so the order of Config::StageType matters: a
// type without cars placed after DriveThru would be held to the rules for cars.
bool IsDriveType(int type) {
    return type >= static_cast<int>(Config::StageType::DriveThru);
}

// A position or an offset, in units of one grid cell. Here y grows upwards, while the grid's rows
// are stored from the top; CellOf turns one into the other.
struct Point {
    float x = 0;
    float y = 0;
    Point operator+(Point other) const { return {x + other.x, y + other.y}; }
};

// Gives nothing unless the text is exactly two words that both read as numbers: "1.5 2" gives
// (1.5, 2), while "1.5" and "1 2 3" give nothing.
std::optional<Point> ParsePoint(std::string_view text) {
    const std::vector<std::string> words = Text::Words(text);
    if (words.size() != 2) return std::nullopt;
    const auto x = Text::ParseFloat(words[0]);
    const auto y = Text::ParseFloat(words[1]);
    if (!x || !y) return std::nullopt;
    return Point{*x, *y};
}

/// One spot that somebody walks or drives to, with where the template names it.
struct Spot {
    // Goes into the messages, but CheckGrid also compares it with EnterTrans and ExitTrans, so for
    // an Object it has to stay the bare id.
    std::string what;
    Point at;
    std::string place;
};

/// What a stage template holds, as far as the rules look.
struct StageTemplate {
    std::string file;
    std::vector<std::string> grid;  // Top row first; '#' blocks.
    Point gridAt;
    std::string gridPlace;
    // Holds each Object that has an id, and the children of ClearTrans under "ClearTrans/" and
    // their name. A later element with the same key replaces the earlier one.
    std::map<std::string, Spot> spots;  // EnterTrans, SellerTrans ...
    std::vector<Spot> spawns, cashierSpawns;
    std::set<std::string> clearNames;
    std::vector<Spot> seats, staffSpots, carSpots;
    std::vector<int> slotCounts;  // One for each machine, in order.
    // Grows together with slotCounts, one entry for each Machine, because Check reads both with
    // the same index.
    std::vector<std::string> machinePlaces;
    // The seats that may be set against the number of guests. Desks with the id SubDeskList are
    // left out of this count, yet their seats are in the list above and must be reachable.
    int regularSeats = 0;
    int passCounters = 0;
    bool hasFront = false;
};

// Reads stage layouts one after another. Between calls it keeps lineEnds, which belongs to the
// template read last, and widgetDefaults, which serves all templates. It reports only text that it
// cannot read; whether the layout makes sense is left to CheckGrid and Check.
class TemplateReader {
public:
    TemplateReader(const fs::path& content, ContentProblems& problems) : content(content), problems(problems) {}

    // No value means that there is no such file, which the caller reports. A file that is not XML
    // is reported here and comes back as a StageTemplate with nothing but its file name, so the
    // caller's checks then run on empty lists.
    std::optional<StageTemplate> Read(const std::string& address) {
        const fs::path path = content / "templates" / (address + ".xml");
        StageTemplate stage;
        stage.file = (fs::path("templates") / (address + ".xml")).string();
        if (!fs::exists(path)) return std::nullopt;
        const auto text = ReadText(path);
        pugi::xml_document document;
        if (!document.load_string(text.c_str())) {
            problems.push_back(fmt::format("{}: cannot be read as XML", stage.file));
            return stage;
        }
        // Has to come before Enter: Place finds line numbers in lineEnds, which would still be
        // those of the template read before.
        LineOffsets(text);
        // Only the root's direct children are entered. Enter goes one level deeper itself for the
        // spawn and clear groups.
        for (const pugi::xml_node node : document.document_element().children()) Enter(stage, node);
        return stage;
    }

private:
    // A file that cannot be opened gives an empty text, the same as an empty file, and the XML
    // parse of it then fails.
    static std::string ReadText(const fs::path& path) {
        std::string text;
        if (FILE* file = std::fopen(path.c_str(), "rb")) {
            char buffer[4096];
            for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, n);
            std::fclose(file);
        }
        return text;
    }

    // Stores the newlines' offsets in rising order, which the binary search in Place depends on.
    void LineOffsets(const std::string& text) {
        lineEnds.clear();
        for (std::size_t at = text.find('\n'); at != text.npos; at = text.find('\n', at + 1)) lineEnds.push_back(at);
    }

    std::string Place(const StageTemplate& stage, pugi::xml_node node) const {
        const auto end = std::ranges::lower_bound(lineEnds, static_cast<std::size_t>(node.offset_debug()));
        return fmt::format("{}:{}", stage.file, end - lineEnds.begin() + 1);
    }

    /// A widget's argument: the element's own, or the default in the widget's template.
    std::string Argument(pugi::xml_node node, const char* name) {
        // An attribute that is present but empty still wins over the default, so a stage can take
        // away a slot that the widget would have.
        if (const pugi::xml_attribute own = node.attribute(name)) return own.value();
        auto& defaults = widgetDefaults[node.name()];
        // The widget's file is opened only while nothing is stored for its name, and the
        // attributes of its root become the defaults. A file that is missing or is not XML leaves
        // the arguments empty and adds no problem.
        if (defaults.empty()) {
            pugi::xml_document widget;
            const fs::path path = content / "templates/Widgets" / (std::string(node.name()) + ".xml");
            if (widget.load_string(ReadText(path).c_str())) {
                for (const pugi::xml_attribute a : widget.document_element().attributes())
                    defaults[a.name()] = a.value();
            }
            defaults["\x01"] = "";  // Read once, even when it gives nothing.
        }
        // An argument that the widget does not declare comes back as an empty text, which the
        // callers take as not given.
        return defaults[name];
    }

    // Empty text is an offset left out and gives (0, 0) without a problem. Text that is no point
    // is reported and gives (0, 0) as well, so reading goes on, and the one mistake may bring
    // further problems about the spot it leads to.
    Point PointOf(const StageTemplate& stage, pugi::xml_node node, const char* name, const std::string& text) {
        if (const auto point = ParsePoint(text)) return *point;
        if (!text.empty())
            problems.push_back(fmt::format("{}: {} \"{}\" is not two numbers", Place(stage, node), name, text));
        return {};
    }

    // Looks at the element's own pos and not at the widget's defaults, unlike Offset.
    Point Pos(const StageTemplate& stage, pugi::xml_node node) {
        const char* pos = node.attribute("pos").value();
        return *pos ? PointOf(stage, node, "pos", pos) : Point{};
    }

    Point Offset(StageTemplate& stage, pugi::xml_node node, const char* name) {
        return PointOf(stage, node, name, Argument(node, name));
    }

    // Sorts one element into the stage's lists by its kind or id. The offsets are added to at, so
    // that each Spot is in the stage's coordinates and can be compared with the grid directly. An
    // element that fits no branch adds nothing, though a malformed pos on it is still reported.
    void Enter(StageTemplate& stage, pugi::xml_node node) {
        const std::string kind = node.name();
        const std::string id = node.attribute("id").value();
        const std::string place = Place(stage, node);
        const Point at = Pos(stage, node);
        if (kind == "InGameAstar") {
            stage.gridAt = at;
            stage.gridPlace = place;
            // The whole map is one attribute with a word for each row, so a row cannot contain a
            // blank: "..# ###" is two rows of three cells.
            for (const std::string& row : Text::Words(node.attribute("ObstacleMap").value())) stage.grid.push_back(row);
        } else if (id == "SpawnGroup" || id == "CashierSpawnGroup" || id == "ClearTrans") {
            // A child's position is relative to its group: a group at (2, 1) with a child at (0.5,
            // 0.5) gives the spot (2.5, 1.5).
            for (const pugi::xml_node child : node.children()) {
                const Spot spot{id + " " + child.attribute("name").value(), at + Pos(stage, child),
                                Place(stage, child)};
                if (id == "SpawnGroup") stage.spawns.push_back(spot);
                if (id == "CashierSpawnGroup") stage.cashierSpawns.push_back(spot);
                if (id == "ClearTrans") {
                    stage.clearNames.insert(child.attribute("name").value());
                    // The prefix keeps these names apart from the Objects' ids in the same map.
                    // Being in spots also puts them under CheckGrid's tests of the cell.
                    stage.spots["ClearTrans/" + std::string(child.attribute("name").value())] = spot;
                }
            }
        } else if (kind == "Object" && !id.empty()) {
            stage.spots[id] = {id, at, place};
        } else if (kind == "Machine") {
            // The machine itself is the first slot, and each of the three slot arguments that is
            // not empty adds another.
            int slots = 1;
            const Point work = Offset(stage, node, "work");
            stage.staffSpots.push_back({"the cook's spot of a machine", at + work, place});
            for (const char* slot : {"slot2", "slot3", "slot4"}) {
                const std::string offset = Argument(node, slot);
                if (offset.empty()) continue;
                ++slots;
                // The slot's offset moves the cook's spot along with it. For a machine at (2, 1)
                // with work (0, -1) and slot2 (1, 0), the cooks stand at (2, 0) and (3, 0).
                stage.staffSpots.push_back(
                    {"the cook's spot of a machine", at + PointOf(stage, node, slot, offset) + work, place});
            }
            stage.slotCounts.push_back(slots);
            stage.machinePlaces.push_back(place);
        } else if (kind == "CounterDesk") {
            stage.seats.push_back({"a seat", at + Offset(stage, node, "guest"), place});
            stage.staffSpots.push_back({"the cashier's spot of a desk", at + Offset(stage, node, "staff"), place});
            if (id != "SubDeskList") ++stage.regularSeats;
        } else if (kind == "TableDesk") {
            // A table seats two, one unit to either side, and each seat has a cashier's spot
            // staff-y away from it. At (3, 2) with a staff-y of -1 the seats are (2, 2) and (4,
            // 2), and the cashier's spots (2, 1) and (4, 1). A staff-y that is missing or no
            // number counts as -1, without a problem.
            const float staffY = Text::ParseFloat(Argument(node, "staff-y")).value_or(-1);
            for (const float side : {-1.f, 1.f}) {
                stage.seats.push_back({"a seat", at + Point{side, 0}, place});
                stage.staffSpots.push_back({"the cashier's spot of a table", at + Point{side, staffY}, place});
            }
            if (id != "SubDeskList") stage.regularSeats += 2;
        } else if (kind == "GroupStop") {
            // Four spots side by side, one unit below the element. No seats are added, so a
            // GroupStop neither raises regularSeats nor makes CheckGrid ask for a guests'
            // entrance.
            for (int i = 0; i < 4; ++i) {
                stage.staffSpots.push_back({"the cashier's spot of a group seat", at + Point{float(i), -1}, place});
            }
        } else if (kind == "PassCounter") {
            ++stage.passCounters;
            stage.staffSpots.push_back({"the chef's spot of a pass counter", at + Offset(stage, node, "chef"), place});
            stage.staffSpots.push_back(
                {"the cashier's spot of a pass counter", at + Offset(stage, node, "cashier"), place});
        } else if (kind == "DriveFront") {
            stage.hasFront = true;
            // pickup leads from the order window to the second one, and car and staff are measured
            // from either window. With the element at (0, 0), pickup (4, 0) and car (0, -2), cars
            // order at (0, -2) and collect at (4, -2).
            const Point pickup = at + Offset(stage, node, "pickup");
            const Point car = Offset(stage, node, "car");
            const Point staff = Offset(stage, node, "staff");
            stage.carSpots.push_back({"where a car orders", at + car, place});
            stage.carSpots.push_back({"where a car collects", pickup + car, place});
            stage.staffSpots.push_back({"the cashier's spot at the order window", at + staff, place});
            stage.staffSpots.push_back({"the cashier's spot at the pickup window", pickup + staff, place});
        }
    }

    fs::path content;
    ContentProblems& problems;
    std::vector<std::size_t> lineEnds;
    std::map<std::string, std::map<std::string, std::string>> widgetDefaults;
};

/// The walk grid: which cells a point lies in, and which cells a walker reaches from a start.
class Grid {
public:
    // Keeps a reference, so the StageTemplate has to outlive the Grid. The first row sets the
    // width; an empty map gives 0 by 0, and its missing first row is not touched.
    explicit Grid(const StageTemplate& stage) : stage(stage) {
        h = static_cast<int>(stage.grid.size());
        w = h ? static_cast<int>(stage.grid[0].size()) : 0;
    }

    int Width() const { return w; }
    int Height() const { return h; }
    bool Even() const {
        return std::ranges::all_of(stage.grid, [this](const std::string& row) { return int(row.size()) == w; });
    }

    /// Column and row (top first), as the walkers count them.
    std::pair<int, int> CellOf(Point p) const {
        // gridAt is the middle of the grid, so adding half the size measures from the left and
        // bottom edges. In a grid 10 wide and 8 high at (0, 0), the point (0.5, -3.5) is in column
        // 5 and 0 rows from the bottom, which is row 7 from the top. floor puts a point just left
        // of the grid in column -1, where a plain cast would give 0.
        const int col = static_cast<int>(std::floor(p.x - stage.gridAt.x + w / 2.0));
        const int fromBottom = static_cast<int>(std::floor(p.y - stage.gridAt.y + h / 2.0));
        return {col, h - 1 - fromBottom};
    }
    bool OnCentre(Point p) const {
        // The fraction has to be a half, give or take 1e-4 for rounding. With gridAt at 0, a grid
        // 10 wide wants an x such as 0.5, which gives 5.5, and one 9 wide a whole x such as 0,
        // which gives 4.5.
        const auto centred = [](double v) { return std::abs(v - std::floor(v) - 0.5) < 1e-4; };
        return centred(p.x - stage.gridAt.x + w / 2.0) && centred(p.y - stage.gridAt.y + h / 2.0);
    }
    bool Inside(std::pair<int, int> cell) const {
        return cell.first >= 0 && cell.second >= 0 && cell.first < w && cell.second < h;
    }
    // Leaves out the outer ring of cells: of 10 columns, 1 to 8 remain.
    bool InsideMargin(std::pair<int, int> cell) const {
        return cell.first >= 1 && cell.second >= 1 && cell.first < w - 1 && cell.second < h - 1;
    }
    bool Open(std::pair<int, int> cell) const { return Inside(cell) && stage.grid[cell.second][cell.first] != '#'; }

    /// Every cell reached from an open start cell, stepping to any of the eight neighbours; a blocked cell is reached
    /// but not walked through, since a walker may end on its goal.
    std::set<std::pair<int, int>> Reach(std::pair<int, int> start) const {
        std::set<std::pair<int, int>> reached;
        // An open start is part of its own result, so an empty set tells reachAll that the start
        // is blocked or outside the grid.
        if (!Open(start)) return reached;
        std::queue<std::pair<int, int>> next;
        next.push(start);
        reached.insert(start);
        while (!next.empty()) {
            const auto [x, y] = next.front();
            next.pop();
            for (int dx = -1; dx <= 1; ++dx) {
                for (int dy = -1; dy <= 1; ++dy) {
                    const std::pair<int, int> cell{x + dx, y + dy};
                    // The cell is inserted before it is tested for being open, so a blocked one
                    // enters the result but not the queue, and no cell is queued twice. The step
                    // of 0 and 0 ends here too, as already reached. Only the target cell is looked
                    // at, so a diagonal step counts even between two blocked cells.
                    if (!Inside(cell) || !reached.insert(cell).second) continue;
                    if (Open(cell)) next.push(cell);
                }
            }
        }
        return reached;
    }

private:
    const StageTemplate& stage;
    int w = 0;
    int h = 0;
};

// Tests each spot of a layout by itself, then whether guests, cats and cars get from their start
// to their goals, then the spots that the type of stage asks for. A missing grid ends the check at
// once, as no spot could be placed on it; other problems let it go on.
void CheckGrid(const StageTemplate& stage, int type, ContentProblems& problems) {
    const Grid grid(stage);
    if (grid.Height() == 0) {
        problems.push_back(fmt::format("{}: the stage has no walk grid (InGameAstar with an ObstacleMap)", stage.file));
        return;
    }
    if (!grid.Even()) problems.push_back(fmt::format("{}: the walk grid's rows are not all as long", stage.gridPlace));

    // Pointers to the spots inside stage, which hold because nothing in it changes during the
    // check.
    std::vector<const Spot*> all;
    for (const auto& [id, spot] : stage.spots) all.push_back(&spot);
    for (const auto* list : {&stage.spawns, &stage.cashierSpawns, &stage.seats, &stage.staffSpots, &stage.carSpots}) {
        for (const Spot& spot : *list) all.push_back(&spot);
    }
    // Seats decide whether guests walk on this layout. Without them EnterTrans and ExitTrans may
    // lie off the grid, though still on the centre of a cell, and neither is required.
    const bool seated = !stage.seats.empty();
    for (const Spot* spot : all) {
        const bool offGrid = spot->what == "EnterTrans" || spot->what == "ExitTrans";
        const auto cell = grid.CellOf(spot->at);
        if (!grid.OnCentre(spot->at)) {
            problems.push_back(fmt::format("{}: {} is not on the centre of a cell", spot->place, spot->what));
        } else if (!grid.InsideMargin(cell) && !(offGrid && !seated)) {
            problems.push_back(
                fmt::format("{}: {} lies outside the walk grid or on its outermost cells", spot->place, spot->what));
        }
    }

    // Floods the grid once from the start and reports each goal that was not reached. No start
    // means no test: for guests and cars its absence has been reported just before the call. A
    // goal outside the grid counts as not reached, while one on a blocked cell is reached from an
    // open cell beside it.
    const auto reachAll = [&](const char* who, const Spot* start, const std::vector<Spot>& goals) {
        if (!start) return;
        const auto reached = grid.Reach(grid.CellOf(start->at));
        if (reached.empty()) {
            problems.push_back(fmt::format("{}: {} stands on a blocked cell", start->place, start->what));
            return;
        }
        for (const Spot& goal : goals) {
            if (!reached.contains(grid.CellOf(goal.at))) {
                problems.push_back(fmt::format("{}: {} cannot reach {}", goal.place, who, goal.what));
            }
        }
    };
    const auto spot = [&](const std::string& id) -> const Spot* {
        const auto found = stage.spots.find(id);
        return found == stage.spots.end() ? nullptr : &found->second;
    };

    if (seated) {
        for (const char* id : {"EnterTrans", "ExitTrans"}) {
            if (!spot(id)) problems.push_back(fmt::format("{}: a stage with desks needs {}", stage.file, id));
        }
        // A copy, so that the exit can join the seats: a guest has to get to both.
        std::vector<Spot> goals = stage.seats;
        if (spot("ExitTrans")) goals.push_back(*spot("ExitTrans"));
        reachAll("a guest", spot("EnterTrans"), goals);
    }
    if (stage.spawns.empty()) {
        problems.push_back(fmt::format("{}: SpawnGroup has no spots, so no cat can start", stage.file));
    } else {
        // One flood from the first spot serves the other cats as well. Steps work in both
        // directions, so the open cells reached from it can also reach one another.
        std::vector<Spot> goals = stage.staffSpots;
        goals.insert(goals.end(), stage.spawns.begin(), stage.spawns.end());
        goals.insert(goals.end(), stage.cashierSpawns.begin(), stage.cashierSpawns.end());
        reachAll("a cat from the first spawn spot", &stage.spawns.front(), goals);
    }
    // A Diner is let off because its cashiers wait on the spots of SpawnGroup, which is how Check
    // counts them.
    if (type != static_cast<int>(Config::StageType::Diner) && stage.cashierSpawns.empty()) {
        problems.push_back(fmt::format("{}: CashierSpawnGroup has no spots", stage.file));
    }
    if (IsDriveType(type)) {
        for (const char* id : {"CarEnterTrans", "CarExitTrans"}) {
            if (!spot(id)) problems.push_back(fmt::format("{}: a stage with cars needs {}", stage.file, id));
        }
        if (!stage.hasFront) problems.push_back(fmt::format("{}: a stage with cars needs a DriveFront", stage.file));
        std::vector<Spot> goals = stage.carSpots;
        if (spot("CarExitTrans")) goals.push_back(*spot("CarExitTrans"));
        reachAll("a car", spot("CarEnterTrans"), goals);
    }
    // These three are not goals of any walk above; they need an open cell, and Open is also false
    // for a cell outside the grid.
    for (const char* id : {"SellerTrans", "MannequinTrans", "EventStaffTrans"}) {
        if (!spot(id)) {
            problems.push_back(fmt::format("{}: the stage has no {}", stage.file, id));
        } else if (!grid.Open(grid.CellOf(spot(id)->at))) {
            problems.push_back(fmt::format("{}: {} stands on a blocked cell", spot(id)->place, id));
        }
    }
    if (!stage.clearNames.contains("MainCat") || !stage.clearNames.contains("StaffCatA")) {
        problems.push_back(fmt::format("{}: ClearTrans needs the positions MainCat and StaffCatA", stage.file));
    }
    // Either name will do, so this is reported only when both are missing.
    if (type != static_cast<int>(Config::StageType::Diner) && !stage.clearNames.contains("StaffCatB") &&
        !stage.clearNames.contains("StaffCatC")) {
        problems.push_back(fmt::format("{}: ClearTrans needs a chef's position, StaffCatB or StaffCatC", stage.file));
    }
}

/// Contents whose opening upgrade starts an introduction: a tutorial, a popup or something placed in the restaurant.
bool IsIntroduced(int content) {
    using enum Config::ContentsOpenType;
    // Built once, at the first call. The enum's values are the same numbers as the idx of the
    // ContentsOpen rows that CheckGates passes in.
    static const std::set<int> introduced = [] {
        std::set<int> list;
        for (const Config::ContentsOpenType type :
             {boost, ability, review, eventopen, attendance, staffskin, token, treat, hitmenu, ability_gem_ratio,
              skin_mannequin, festival, daily_adventure, seller, badge}) {
            list.insert(static_cast<int>(type));
        }
        return list;
    }();
    return introduced.contains(content);
}

/// The gates open at a stage upgrade that every player can buy, one introduction at a time, and never through the
/// upgrade tooltip of the first two stages, whose purchases introduce nothing.
void CheckGates(const Tables& tables, ContentProblems& problems) {
    const TableBase& gates = tables.GetTable<ContentsOpen>();
    const TableBase& upgrades = tables.GetTable<StageUpgrade>();
    const TableLookup::Rows list = gates.DataList();
    // Leads from a stage and upgrade order to the first content introduced there.
    std::map<std::pair<int, int>, int> introductions;
    for (const ContentsOpenData& gate : std::span(static_cast<const ContentsOpenData*>(list.first), list.count)) {
        // A row whose stage or order is below 1 names no upgrade to look up, and one marked
        // coming_soon is not held to these rules yet.
        if (gate.open_stage < 1 || gate.open_upgrade_order < 1 || gate.coming_soon != 0) continue;
        const auto say = [&](std::string_view problem) { problems.push_back(gates.Where(gate).Describe(problem)); };
        // The row's check goes on after this problem, so a missing upgrade or one paid by an ad is
        // reported as well.
        if (gate.open_stage <= 2) {
            say("no content opens by an upgrade of stages 1 and 2: they are bought from the tooltip, which "
                "introduces nothing");
        }
        // PairKey makes one key of the stage and the order. No row under that key means that the
        // gate could not open by this upgrade.
        const auto* upgrade =
            static_cast<const StageUpgradeData*>(upgrades.GetData(PairKey(gate.open_stage, gate.open_upgrade_order)));
        if (!upgrade) {
            say(fmt::format("stage {} has no upgrade {}", gate.open_stage, gate.open_upgrade_order));
        } else if (upgrade->cost == BigInt(-1)) {
            say(fmt::format("upgrade {} of stage {} is paid by an ad, so not every player opens this",
                            gate.open_upgrade_order, gate.open_stage));
        }
        if (!IsIntroduced(gate.idx)) continue;
        // emplace leaves an entry that is already there and returns it. If two introduced contents
        // open at upgrade 3 of stage 4, the problem is reported on the second row and names the
        // first content.
        const auto [first, added] =
            introductions.emplace(std::pair(gate.open_stage, gate.open_upgrade_order), gate.idx);
        if (!added) say(fmt::format("content {} is introduced by the same upgrade; one at a time", first->second));
    }
}

}  // namespace

// Takes each stage through its own numbers, then its machines and upgrades, then its layout. That
// order is needed, as the layout is measured against the machines, guests, cashiers and chefs
// counted before it. Where a row lacks what the later steps build on, continue goes to the next
// stage.
void Check(const Tables& tables, const fs::path& content, ContentProblems& problems) {
    // The argument has no name because only its type matters: rows(StageSet{}) picks the table
    // and, through RowType, the type that the untyped pointer is cast to. The span copies nothing
    // and looks straight into the table's rows.
    const auto rows = [&tables]<class T>(T) {
        const TableLookup::Rows list = tables.GetTable<T>().DataList();
        return std::span(static_cast<const typename T::RowType*>(list.first), list.count);
    };
    const auto where = [&tables]<class T>(T, const typename T::RowType& row, std::string_view problem) {
        return tables.GetTable<T>().Where(row).Describe(problem);
    };
    const TableBase& stageTable = tables.GetTable<StageSet>();
    const auto stageRow = [&](int stage) { return static_cast<const StageSetData*>(stageTable.GetData(stage)); };

    // The levels that a stage may have as its machine_max_lv: the values of the Define rows whose
    // idx contains machine_value_doubleup.
    std::vector<int> steps;
    for (const DefineData& define : rows(Morvasta::Define{})) {
        if (define.idx.find("machine_value_doubleup") != std::string::npos) steps.push_back(define.value);
    }

    // The number that the next main stage should have. It is still 1 after the loop when the table
    // has no main stages, and the last two tests are then left out.
    int expected = 1;
    // Shared by all stages, so the widgets' defaults need not be read again for each layout.
    TemplateReader reader(content, problems);
    bool anyAd = false;
    bool anyCoolDown = false;
    for (const StageSetData& stage : rows(StageSet{})) {
        // The daily adventure's dungeons have rules of their own.
        if (stage.region > kLastEventRegion) continue;
        const auto say = [&](std::string_view problem) { problems.push_back(where(StageSet{}, stage, problem)); };
        // The region alone makes a stage an event stage; its number takes no part in the count of
        // the main ones.
        if (stage.region >= kMainRegionLimit) {
            if (!tables.GetTable<EventMap>().GetData(stage.region)) {
                say(fmt::format("the event stage's region {} is no EventMap theme", stage.region));
            }
        } else {
            if (stage.stage != expected) {
                say(fmt::format("main stages run from 1 without gaps: {} comes next", expected));
            }
            // Counts on from the stage found and not from the one expected, so a gap is reported
            // once: with 1, 2, 4 and 5, the problem is at 4 and none follows at 5.
            expected = stage.stage + 1;
        }

        if (stage.stage == 1 && stage.type != static_cast<int>(Config::StageType::Diner)) say("stage 1 is a Diner");
        // The template's address gets the ending _Test by these two stage numbers, so their
        // prefab_idx has to be their own for the two parts to belong together.
        if ((stage.stage == 1 || stage.stage == 3) && stage.prefab_idx != stage.stage) {
            say("stages 1 and 3 keep their own layouts, Stage_01_Test and Stage_03_Test");
        }
        // Has to come before the numbers are read by index below.
        if (stage.customers.size() != 3) {
            say("customers has three numbers: guests, cars and groups");
            continue;
        }
        const int guests = stage.customers[0];
        const int cars = stage.customers[1];
        if (stage.stage == 3 && cars < 1) say("stage 3 starts with a car");
        if (cars > 0 && !IsDriveType(stage.type)) say("only the drive types have cars");
        if (guests > 0 && stage.type == static_cast<int>(Config::StageType::DriveThru))
            say("a DriveThru has no guests");
        const bool event = stage.region >= kMainRegionLimit;
        // An event stage counts as its own look, whatever its prefab_idx. A main stage may borrow
        // a layout, but only from its owner: if stage 8 names 5, stage 5 has to name 5 too, since
        // a main layout is checked with its owner's row.
        const StageSetData* look = event ? &stage : stageRow(stage.prefab_idx);
        if (!look || (!event && look->prefab_idx != look->stage)) {
            say(fmt::format("prefab_idx {} names no stage whose own prefab_idx is itself", stage.prefab_idx));
            continue;
        }
        if (!std::ranges::count(steps, stage.machine_max_lv)) {
            say(fmt::format("machine_max_lv {} is not a step level (machine_value_doubleup)", stage.machine_max_lv));
        }

        // Keeps the order of the table, which the numbering test below compares with machine_num.
        std::vector<const StageMachineData*> machines;
        for (const StageMachineData& m : rows(StageMachine{})) {
            if (m.stage == stage.stage) machines.push_back(&m);
        }
        // An event stage buys its upgrades from a table of its own.
        const std::span<const StageUpgradeData> upgradeRows = event ? rows(EventStageUpgrade{}) : rows(StageUpgrade{});
        // The ad's cost of -1 is left out by the bound at 0: costs of -1, 500 and 200 give 200.
        // Without any upgrade for money there is no value, and the upper limit on machine 1's cost
        // is not tested.
        const auto cheapestMoneyUpgrade = [&]() -> std::optional<BigInt> {
            std::optional<BigInt> cheapest;
            for (const StageUpgradeData& u : upgradeRows) {
                if (u.stage == stage.stage && u.cost >= BigInt(0) && (!cheapest || u.cost < *cheapest))
                    cheapest = u.cost;
            }
            return cheapest;
        }();
        if (machines.empty()) say("the stage has no machines");
        if (stage.machine_slot_max < 1)
            say(fmt::format("machine_slot_max {} is less than one", stage.machine_slot_max));
        for (std::size_t i = 0; i < machines.size(); ++i) {
            const StageMachineData& m = *machines[i];
            const auto sayM = [&](std::string_view problem) { problems.push_back(where(StageMachine{}, m, problem)); };
            // machine_num has to match the row's position. The test of ability_target further down
            // counts on this, as it compares the target with the number of machines instead of
            // looking for the row.
            if (m.machine_num != static_cast<int>(i) + 1)
                sayM(fmt::format("machines run from 1: {} comes next", i + 1));
            const bool diner = stage.type == static_cast<int>(Config::StageType::Diner);
            if (diner && m.machine_type != 1) sayM("a Diner's machines are worked by cashiers (machine_type 1)");
            if (IsDriveType(stage.type) && m.machine_type != 2) sayM("a stage with cars has chefs (machine_type 2)");
            if (m.manufacture_time >= kLongestProduction || m.manufacture_time < 1) {
                sayM(fmt::format("manufacture_time is from 1 to {} seconds", kLongestProduction - 1));
            }
            if (m.work_type == 2) anyCoolDown = true;
            if (!tables.GetTable<Food>().GetData(m.menu_idx))
                sayM(fmt::format("menu_idx {} is no row of Food", m.menu_idx));
            if (m.machine_num == 1) {
                if (m.install_cost < BigInt(1)) sayM("machine 1 costs at least 1 to install");
                // An equal cost is reported too: with the cheapest upgrade at 200, an install_cost
                // of 199 passes and 200 does not.
                if (cheapestMoneyUpgrade && !(m.install_cost < *cheapestMoneyUpgrade)) {
                    sayM("machine 1 costs less than the cheapest upgrade, or the stage can lock");
                }
            }
        }

        int guestUpgrades = 0;
        // A stage begins with one cashier and, unless it is a Diner, one chef. The loop adds the
        // upgrades to these, so that they end as the staff of a stage with everything bought.
        int cashiers = 1;
        int chefs = stage.type == static_cast<int>(Config::StageType::Diner) ? 0 : 1;
        for (const StageUpgradeData& u : upgradeRows) {
            if (u.stage != stage.stage) continue;
            // Both upgrade tables have the same row type, so one loop serves them, but the place
            // of a row has to be asked of the table that holds it.
            const auto sayU = [&](std::string_view problem) {
                problems.push_back(event ? where(EventStageUpgrade{}, u, problem) : where(StageUpgrade{}, u, problem));
            };
            if (!kUpgradeCodes.contains(u.ability_type)) sayU(fmt::format("{} is not an upgrade code", u.ability_type));
            if (u.cost == BigInt(-1)) anyAd = true;
            // The value is added, not the row counted: two rows of 301 with values 1 and 2 make
            // three more guests.
            if (u.ability_type == 301) guestUpgrades += u.ability_value;
            if (u.ability_type == 401) cashiers += u.ability_value;
            if (u.ability_type == 402) chefs += u.ability_value;
            if (u.ability_type == 502 && stage.type == static_cast<int>(Config::StageType::Diner)) {
                sayU("a Diner has no chefs to speed up (502)");
            }
            if (u.ability_type == 303 && !IsDriveType(stage.type)) sayU("only the drive types take cars (303)");
            if ((u.ability_type == 301 || u.ability_type == 302) &&
                stage.type == static_cast<int>(Config::StageType::DriveThru)) {
                sayU("a DriveThru has no guests to add or seat (301, 302)");
            }
            // Machines count from 1, so in a stage with 4 of them the targets 0 and 5 are
            // reported. Other codes are not held to this.
            if ((u.ability_type == 101 || u.ability_type == 201) &&
                (u.ability_target < 1 || u.ability_target > static_cast<int>(machines.size()))) {
                sayU(fmt::format("ability_target {} is not a machine of the stage", u.ability_target));
            }
        }

        // An event stage goes on in any case, as its prefab_idx need not be its own number.
        if (!event && stage.prefab_idx != stage.stage) continue;  // Its layout is checked with its own row.
        // The number is padded to two digits: stage 7 with its own layout gives Stage/Stage_07,
        // and stage 1 gives Stage/Stage_01_Test.
        const std::string address =
            fmt::format("Stage/Stage_{:02d}{}", stage.prefab_idx, stage.stage == 1 || stage.stage == 3 ? "_Test" : "");
        const std::optional<StageTemplate> layout = reader.Read(address);
        if (!layout) {
            say(fmt::format("there is no template {}", address));
            continue;
        }
        // A different count does not end the check; the loop after it goes by the template's
        // machines alone.
        if (layout->slotCounts.size() != machines.size()) {
            say(fmt::format("{} has {} machines and StageMachine {}", layout->file, layout->slotCounts.size(),
                            machines.size()));
        }
        for (std::size_t i = 0; i < layout->slotCounts.size(); ++i) {
            if (layout->slotCounts[i] != stage.machine_slot_max) {
                problems.push_back(fmt::format("{}: machine {} has {} slots, not machine_slot_max {}",
                                               layout->machinePlaces[i], i + 1, layout->slotCounts[i],
                                               stage.machine_slot_max));
            }
        }
        // Every guest needs a regular seat once all upgrades are bought: 4 guests and 3 more from
        // upgrades need 7.
        if (guests + guestUpgrades > layout->regularSeats) {
            say(fmt::format("{} guests and {} more from upgrades do not fit the {} seats of {}", guests, guestUpgrades,
                            layout->regularSeats, layout->file));
        }
        if (stage.type != static_cast<int>(Config::StageType::Diner) && layout->passCounters == 0) {
            say(fmt::format("{} has no pass counter, which every stage with chefs needs", layout->file));
        }
        // Each cat waits on a spot of its own; a helper cat may join the chefs, or the cashiers of a Diner.
        const bool diner = stage.type == static_cast<int>(Config::StageType::Diner);
        // SpawnGroup holds the chefs' spots, except in a Diner, where the same spots are counted
        // for the cashiers and CashierSpawnGroup is not looked at.
        const int chefSpots = static_cast<int>(layout->spawns.size());
        const int cashierSpots = static_cast<int>(diner ? layout->spawns.size() : layout->cashierSpawns.size());
        // The extra one is for the helper. A Diner with 3 cashiers needs 4 spots; another stage
        // with 3 cashiers and 2 chefs needs 3 in each group, as the helper is counted with the
        // chefs.
        if (diner ? cashierSpots < cashiers + 1 : chefSpots < chefs + 1 || cashierSpots < cashiers) {
            say(
                fmt::format("{} has spawn spots for {} cashiers and {} chefs, but the stage can have {} and {}, and "
                            "a helper",
                            layout->file, cashierSpots, diner ? 0 : chefSpots, cashiers, chefs));
        }
        CheckGrid(*layout, stage.type, problems);
    }
    CheckGates(tables, problems);
    // One ad upgrade and one cool-down machine are enough for the whole pack, so these flags are
    // tested after the loop and not stage by stage.
    if (expected > 1 && !anyAd) problems.push_back("tables/StageUpgrade.csv: no upgrade is paid by an ad (cost -1)");
    if (expected > 1 && !anyCoolDown) {
        problems.push_back("tables/StageMachine.csv: no machine works on a cool-down (work_type 2)");
    }
}

}  // namespace StageRules

// Hands over the tables and the content folder. With no stage rows at all, only CheckGates can
// still add a problem.
CONTENT_RULE(StagesHoldWhatTheRestaurantReliesOn) {
    StageRules::Check(pack.tables, pack.content, problems);
}
