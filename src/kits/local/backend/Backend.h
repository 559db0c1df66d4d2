#pragma once

#include <filesystem>
#include <string_view>

#include "core/Json.h"
#include "kits/ServerFunctionsKit.h"
#include "kits/local/backend/Accounts.h"
#include "kits/local/backend/Database.h"
#include "kits/local/backend/Documents.h"

/// The server's side of the built-in cloud, in one file that several games may share. Anything here may throw
/// `DatabaseError`.
struct Backend {
    explicit Backend(const std::filesystem::path& file) : database(file) {}

    /// Checks the bearer token and runs the named server function as one transaction.
    FunctionReply Serve(const FunctionRequest& request);
    /// Removes the account with all its documents.
    void DeleteUser(std::string_view userId);

    Database database;
    Accounts accounts{database};
    Documents documents{database};
    /// The mails of the content pack, which the server hands out.
    Json mailPack = Json::Array();
};
