#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "kits/Document.h"

class Database;

/// The back end's documents, with the server's own unchecked access. Players are held to `MayRead` and `MayWrite`.
class Documents {
public:
    static constexpr const char* kSaves = "USERDATA";
    static constexpr const char* kPendingMigrations = "ACCOUNT_MIGRATION_PENDING";
    static constexpr const char* kMailStates = "MAIL_USER_STATE";
    static constexpr const char* kBroadcastMail = "MAIL_BROADCAST";

    static std::string Path(std::string_view collection, std::string_view id);
    /// For the path of a document or of a collection.
    static bool MayRead(std::string_view userId, std::string_view path);
    static bool MayWrite(std::string_view userId, std::string_view path);

    explicit Documents(Database& database);

    std::optional<Json> Get(std::string_view path);
    std::vector<Document> Query(const DocumentQuery& query);
    void Set(std::string_view path, Json fields);
    void Delete(std::string_view path);

    /// Moves a document and everything below it, over those of the same names.
    void MoveTree(std::string_view from, std::string_view to);
    /// Deletes everything that belongs to a user.
    void DeleteOwnedBy(std::string_view userId);

private:
    /// The fields of a stored text, read once: listeners look at the same documents again and again.
    const Json& Parsed(const std::string& text);

    Database& database;
    std::unordered_map<std::string, Json> parsed;
    std::size_t parsedBytes = 0;
};
