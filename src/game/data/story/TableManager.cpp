/*
 * Reads the story's JSON tables into lists of rows and answers questions about illustrations and
 * standing characters from them. `Initialization` fills the lists, so it has to come before the
 * lookups. These search from the front and return a pointer into a list, which another
 * `Initialization` would leave dangling. The getters built on them turn a missing row into a plain
 * default.
 */
#include "game/data/story/TableManager.h"

#include <algorithm>

#include "core/Files.h"
#include "core/Json.h"
#include "core/Log.h"
#include "engine/ContentFiles.h"
#include "game/data/story/TextManager.h"

namespace {

constexpr std::string_view kFolder = "story";
constexpr std::string_view kExtension = ".json";

PositionData ReadPosition(const Json& json) {
    return {json["X"].AsFloat(), json["Y"].AsFloat()};
}

// The illustration's own X and Y stand directly in its object, while each part has them under
// POSITION.
IllustTextureInfoTableData ReadIllustration(const Json& json) {
    std::vector<IllustTextureInfoTableData::PartData> parts;
    for (const Json& part : json["PART"].Items()) {
        parts.push_back({part["FILE_NAME"].AsString(), part["SCALE"].AsFloat(), ReadPosition(part["POSITION"])});
    }
    return {ReadPosition(json),           json["NAME"].AsString(),
            json["ACTIVE"].AsBool(),      json["BASE_FILE_NAME"].AsString(),
            json["BASE_SCALE"].AsFloat(), std::move(parts)};
}

StandingPositionTableData ReadStanding(const Json& json) {
    const Json& body = json["BODY"];
    return {
        json["CHARACTER"].AsInt(), {body["INDEX"].AsInt(), ReadPosition(body["DEFAULT"])}, json["BIG_HEAD"].AsBool()};
}

ResourceVersionTableData ReadVersion(const Json& json) {
    return {json["FILE_NAME"].AsString(), json["VERSION"].AsString(), json["MULTILINGUAL"].AsBool()};
}

// The reader function decides the row type. A file that is missing or empty gives no rows and logs
// nothing.
template <class Row>
std::vector<Row> ParseToTableData(std::string_view fileName, Row (*read)(const Json&)) {
    const std::string text = TableManager::LoadTableJson(fileName);
    if (text.empty()) return {};
    // Stands for text that parses but holds something other than an array; `Parse` can put its own
    // message in its place.
    std::string error = "not a JSON array";
    // A failed parse becomes an empty `Json`, so that the one test below catches both cases.
    const Json table = Json::Parse(text, &error).value_or(Json());
    if (!table.IsArray()) Log::Error(std::string(fileName) + ": " + error);
    std::vector<Row> rows;
    for (const Json& item : table.Items()) rows.push_back(read(item));
    return rows;
}

// The first match wins, so the order of the file matters when rows repeat. Null means that no row
// passed.
template <class Row, class Test>
const Row* FindFirst(const std::vector<Row>& rows, Test test) {
    const auto found = std::ranges::find_if(rows, test);
    return found == rows.end() ? nullptr : &*found;
}

}  // namespace

void TableManager::Initialization() {
    // These texts go to the text manager as they were read, without becoming rows here.
    Vantreole::TextManager::Instance()->LoadBundleTextFile(LoadTableJson("STRING_SERVER"));
    illustrations = ParseToTableData("ILLUST_TEXTURE_INFO", ReadIllustration);
    standings = ParseToTableData("STANDING_POSITION", ReadStanding);
    versions = ParseToTableData("ILLUST_VERSION", ReadVersion);
    initialized = true;
}

// A missing file, an unreadable one and an empty one all give an empty text, which callers can't
// tell apart.
std::string TableManager::LoadTableJson(std::string_view fileName) {
    const auto path = ContentFiles::Find(kFolder, fileName, kExtension);
    return path ? Files::Read(*path).value_or("") : "";
}

// Only the start is put off by a frame; the file is then read in one go. The name is taken by
// value, as it must last over the wait.
Routine TableManager::LoadTableJsonAsync(std::string fileName, Callback<std::string> onLoaded) {
    co_await NextFrame();
    onLoaded(LoadTableJson(fileName));
}

// Inactive rows are passed over, so one that comes earlier does not hide an active row of the same
// name.
const IllustTextureInfoTableData* TableManager::GetIllustTextureInfoData(std::string_view fileName) const {
    return FindFirst(illustrations, [&](const auto& row) { return row.ACTIVE && row.NAME == fileName; });
}

const ResourceVersionTableData* TableManager::FindVersion(std::string_view fileName) const {
    return FindFirst(versions, [&](const auto& row) { return row.FILE_NAME == fileName; });
}

// Empty when the illustration has no row, the same as when its row has an empty version.
std::string TableManager::GetIllustVersion(std::string_view fileName) const {
    const ResourceVersionTableData* row = FindVersion(fileName);
    return row ? row->VERSION : "";
}

bool TableManager::IsMultilingualIllust(std::string_view fileName) const {
    const ResourceVersionTableData* row = FindVersion(fileName);
    return row && row->MULTILINGUAL;
}

const StandingPositionTableData* TableManager::GetStandingPositionData(int characterId) const {
    return FindFirst(standings, [&](const auto& row) { return row.CHARACTER == characterId; });
}

bool TableManager::IsBigHead(int characterId) const {
    const StandingPositionTableData* row = GetStandingPositionData(characterId);
    return row && row->BIG_HEAD;
}

// A character without a row stands at (0, 0), which a row may also give.
Vec2 TableManager::GetStandingBodyPosition(int characterId) const {
    const StandingPositionTableData* row = GetStandingPositionData(characterId);
    return row ? row->BODY.DEFAULT.GetVector2() : Vec2(0, 0);
}

// Index 0 counts as not set. If character 7 has a row with 0 and then one with 3, the result is 3;
// with no index but 0, or no row, it is 7 itself. The index can thus come from a later row than
// the position, which is read from the character's first.
int TableManager::GetStandingBodyIndex(int characterId) const {
    const StandingPositionTableData* withBody =
        FindFirst(standings, [&](const auto& row) { return row.CHARACTER == characterId && row.BODY.INDEX != 0; });
    return withBody ? withBody->BODY.INDEX : characterId;
}
