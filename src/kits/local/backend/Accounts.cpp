#include "kits/local/backend/Accounts.h"

#include "core/Crypto.h"
#include "core/DateTime.h"
#include "engine/Time.h"
#include "kits/local/backend/Database.h"

using Crypto::Sha256Hex;

namespace {

constexpr int kUserIdBytes = 12;
constexpr int kSecretBytes = 32;
constexpr int kIdTokenHours = 1;

std::string NewSecret() {
    return Crypto::Hex(Crypto::SecureRandomBytes(kSecretBytes));
}

}  // namespace

Accounts::Accounts(Database& database) : database(database) {
    database.Script(R"(
        CREATE TABLE IF NOT EXISTS users (id TEXT PRIMARY KEY, successor TEXT);
        CREATE TABLE IF NOT EXISTS platform_accounts (
            provider TEXT, name TEXT, user TEXT REFERENCES users ON DELETE SET NULL,
            token_hash TEXT, nonce_hash TEXT, PRIMARY KEY (provider, name));
        CREATE TABLE IF NOT EXISTS sessions (key_hash TEXT PRIMARY KEY, user TEXT REFERENCES users ON DELETE CASCADE);
        CREATE TABLE IF NOT EXISTS id_tokens (
            token_hash TEXT PRIMARY KEY, session TEXT REFERENCES sessions ON DELETE CASCADE, expires INTEGER);
    )");
}

std::vector<std::string> Accounts::PlatformAccounts(std::string_view providerId) {
    std::vector<std::string> names;
    for (auto& row :
         database.Run("SELECT name FROM platform_accounts WHERE provider = ? ORDER BY rowid", {providerId})) {
        names.push_back(std::move(row[0]));
    }
    return names;
}

std::string Accounts::IssuePlatformToken(std::string_view providerId, std::string_view name,
                                         std::string_view hashedNonce) {
    std::string token = NewSecret();
    database.Run(
        "INSERT INTO platform_accounts (provider, name, token_hash, nonce_hash) VALUES (?1, ?2, ?3, ?4) "
        "ON CONFLICT DO UPDATE SET token_hash = ?3, nonce_hash = ?4",
        {providerId, name, Sha256Hex(token), hashedNonce});
    return token;
}

Accounts::Session Accounts::CreateGuest() {
    return OpenSession(CreateUser());
}

std::optional<Accounts::Session> Accounts::SignIn(const AuthCredential& credential, std::string_view previousKey) {
    const std::string tokenHash = Sha256Hex(credential.idToken);
    const std::string nonceHash = credential.rawNonce.empty() ? "" : Sha256Hex(credential.rawNonce);
    std::optional<Session> session;
    database.Transaction([&] {
        auto userId = database.Value(
            "SELECT user FROM platform_accounts WHERE provider = ? AND token_hash = ? AND nonce_hash = ?",
            {credential.providerId, tokenHash, nonceHash});
        if (!userId) return;
        if (userId->empty()) userId = CreateUser();
        database.Run("UPDATE platform_accounts SET user = ?, token_hash = NULL WHERE token_hash = ?",
                     {*userId, tokenHash});
        const std::optional<AuthUser> previous = Find(UserIdOfSession(previousKey).value_or(""));
        if (previous && previous->IsAnonymous()) {
            database.Run("UPDATE users SET successor = ? WHERE id = ?", {*userId, previous->userId});
        }
        EndSession(previousKey);
        session = OpenSession(*userId);
    });
    return session;
}

void Accounts::EndSession(std::string_view key) {
    database.Run("DELETE FROM sessions WHERE key_hash = ?", {Sha256Hex(key)});
}

void Accounts::Delete(std::string_view userId) {
    database.Run("DELETE FROM users WHERE id = ?", {userId});
}

std::optional<AuthUser> Accounts::Find(std::string_view userId) {
    if (!database.Value("SELECT id FROM users WHERE id = ?", {userId})) return std::nullopt;
    AuthUser user{std::string(userId), {}};
    for (const auto& row : database.Run("SELECT provider, name FROM platform_accounts WHERE user = ?", {userId})) {
        user.providers.push_back({row[0], row[1]});
    }
    return user;
}

std::optional<std::string> Accounts::SuccessorOf(std::string_view guestId) {
    return database.Value("SELECT successor FROM users WHERE id = ? AND successor IS NOT NULL", {guestId});
}

std::optional<std::string> Accounts::UserIdOfSession(std::string_view key) {
    return database.Value("SELECT user FROM sessions WHERE key_hash = ?", {Sha256Hex(key)});
}

std::optional<std::string> Accounts::IssueIdToken(std::string_view sessionKey) {
    if (!UserIdOfSession(sessionKey)) return std::nullopt;
    const DateTime now = Time::DeviceUtcNow();
    std::string token = NewSecret();
    database.Run("DELETE FROM id_tokens WHERE expires <= ?", {now.Ticks()});
    database.Run("INSERT INTO id_tokens VALUES (?, ?, ?)",
                 {Sha256Hex(token), Sha256Hex(sessionKey), now.AddHours(kIdTokenHours).Ticks()});
    return token;
}

std::optional<std::string> Accounts::UserIdOfToken(std::string_view idToken) {
    return database.Value(
        "SELECT user FROM id_tokens JOIN sessions ON session = key_hash WHERE token_hash = ? AND expires > ?",
        {Sha256Hex(idToken), Time::DeviceUtcNow().Ticks()});
}

std::string Accounts::CreateUser() {
    std::string userId = Crypto::Hex(Crypto::SecureRandomBytes(kUserIdBytes));
    database.Run("INSERT INTO users (id) VALUES (?)", {userId});
    return userId;
}

Accounts::Session Accounts::OpenSession(const std::string& userId) {
    std::string key = NewSecret();
    database.Run("INSERT INTO sessions VALUES (?, ?)", {Sha256Hex(key), userId});
    return {Find(userId).value(), std::move(key)};
}
