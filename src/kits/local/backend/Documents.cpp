/*
 * Keeps documents as JSON text in one SQLite table keyed by full path, so the tree exists only in
 * the slashes of the keys and subtrees are reached as key ranges. The access rules depend on user
 * and path alone; reading and writing never consult them, so a caller acting for a player must do
 * so first. Get parses afresh, while Query goes through a cache of parsed texts.
 */
#include "kits/local/backend/Documents.h"

#include <algorithm>

#include "core/Text.h"
#include "engine/Time.h"
#include "kits/local/backend/Database.h"

namespace {

/// In a top-level collection that is not public, each document is named after its owner, who also owns what is below.
enum class Access { EveryoneReads, OwnerReads, OwnerWrites };

struct Rule {
    std::string_view collection;
    Access access;
};

constexpr Rule kRules[] = {
    {Documents::kSaves, Access::OwnerWrites},
    {Documents::kPendingMigrations, Access::OwnerWrites},
    {Documents::kMailStates, Access::OwnerReads},
    {Documents::kBroadcastMail, Access::EveryoneReads},
};

// Only the first two names of the path count. For user u1, "USERDATA/u1/x" gives OwnerWrites,
// while "USERDATA" alone and "USERDATA/u2" give nothing. A collection without a rule is closed to
// players.
std::optional<Access> AccessOf(std::string_view userId, std::string_view path) {
    const std::vector<std::string> names = Text::Split(path, '/');
    const Rule* rule = std::ranges::find(kRules, names[0], &Rule::collection);
    if (rule == std::end(kRules) || userId.empty()) return std::nullopt;
    if (rule->access != Access::EveryoneReads && (names.size() < 2 || names[1] != userId)) return std::nullopt;
    return rule->access;
}

Json ParseFields(const std::string& text) {
    std::optional<Json> fields = Json::Parse(text);
    if (!fields) throw DatabaseError("A stored document is damaged");
    return std::move(*fields);
}

}  // namespace

std::string Documents::Path(std::string_view collection, std::string_view id) {
    return std::string(collection).append("/").append(id);
}

bool Documents::MayRead(std::string_view userId, std::string_view path) {
    return AccessOf(userId, path).has_value();
}

bool Documents::MayWrite(std::string_view userId, std::string_view path) {
    return AccessOf(userId, path) == Access::OwnerWrites;
}

Documents::Documents(Database& database) : database(database) {
    database.Script("CREATE TABLE IF NOT EXISTS documents (path TEXT PRIMARY KEY, fields TEXT NOT NULL)");
}

std::optional<Json> Documents::Get(std::string_view path) {
    const auto text = database.Value("SELECT fields FROM documents WHERE path = ?", {path});
    if (!text) return std::nullopt;
    return ParseFields(*text);
}

// Here and below, "0" is the character after "/", so the range from "x/" to "x0" holds all that lies below x.
std::vector<Document> Documents::Query(const DocumentQuery& query) {
    // For "USERDATA", of length 8, substr starts at character 10 and leaves "u1" of "USERDATA/u1".
    // An id that still holds a slash lies deeper and is dropped.
    const auto rows = database.Run(
        "SELECT substr(path, length(?1) + 2) AS id, fields FROM documents "
        "WHERE path > ?1 || '/' AND path < ?1 || '0' AND instr(id, '/') = 0 ORDER BY path",
        {query.collection});
    std::vector<Document> found;
    for (const auto& row : rows) {
        // The reference holds only until the next call of Parsed, which may empty the cache.
        const Json& fields = Parsed(row[1]);
        if (query.Matches(fields)) found.push_back({row[0], fields});
    }
    return found;
}

const Json& Documents::Parsed(const std::string& text) {
    constexpr std::size_t kMostTextKept = 1 << 20;
    // The text itself is the key, so a changed document simply misses and Set has nothing to
    // invalidate.
    if (const auto known = parsed.find(text); known != parsed.end()) return known->second;
    if ((parsedBytes += text.size()) > kMostTextKept) {
        parsed.clear();
        parsedBytes = text.size();
    }
    return parsed.emplace(text, ParseFields(text)).first->second;
}

void Documents::Set(std::string_view path, Json fields) {
    for (const auto& [name, value] : fields.Members()) {
        // Only top-level fields are looked at; a marker nested deeper is stored as it stands.
        if (value == DocumentField::ServerTimestamp()) {
            *fields.Find(name) = DocumentField::Timestamp(Time::DeviceUtcNow());
        }
    }
    database.Run("INSERT OR REPLACE INTO documents VALUES (?, ?)", {path, fields.Dump()});
}

void Documents::Delete(std::string_view path) {
    database.Run("DELETE FROM documents WHERE path = ?", {path});
}

void Documents::MoveTree(std::string_view from, std::string_view to) {
    // The part kept starts at the slash, so moving "a/g" to "a/u" turns "a/g/x" into "a/u/x", and
    // "a/g2" stays where it is.
    database.Run(
        "UPDATE OR REPLACE documents SET path = ?2 || substr(path, length(?1) + 1) "
        "WHERE path = ?1 OR (path > ?1 || '/' AND path < ?1 || '0')",
        {from, to});
}

void Documents::DeleteOwnedBy(std::string_view userId) {
    for (const Rule& rule : kRules) {
        // Collections without a rule are not visited either, so their documents outlive the user.
        if (rule.access == Access::EveryoneReads) continue;
        database.Run("DELETE FROM documents WHERE path = ?1 OR (path > ?1 || '/' AND path < ?1 || '0')",
                     {Path(rule.collection, userId)});
    }
}
