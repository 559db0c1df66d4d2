#include "kits/local/backend/Database.h"

#include <sqlite3.h>

#include <atomic>
#include <string>

namespace {

std::atomic<std::uint64_t> connections{0};

DatabaseError::Kind KindOf(int result) {
    switch (result & 0xff) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB: return DatabaseError::Kind::Damaged;
        case SQLITE_BUSY:
        case SQLITE_LOCKED: return DatabaseError::Kind::Busy;
        default: return DatabaseError::Kind::Other;
    }
}

int Bind(sqlite3_stmt* statement, int index, std::int64_t number) {
    return sqlite3_bind_int64(statement, index, number);
}

int Bind(sqlite3_stmt* statement, int index, std::string_view text) {
    // An empty view may have no data, which SQLite would take for NULL.
    return sqlite3_bind_text64(statement, index, text.empty() ? "" : text.data(), text.size(), SQLITE_STATIC,
                               SQLITE_UTF8);
}

Database::Row ReadRow(sqlite3_stmt* statement) {
    Database::Row row(sqlite3_column_count(statement));
    for (int column = 0; std::string & cell : row) {
        if (const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column))) {
            cell.assign(text, sqlite3_column_bytes(statement, column));
        }
        ++column;
    }
    return row;
}

}  // namespace

Database::Database(const std::filesystem::path& file) : connection(nullptr, sqlite3_close), serial(++connections) {
    std::error_code reportedByOpen;
    std::filesystem::create_directories(file.parent_path(), reportedByOpen);

    sqlite3* opened = nullptr;
    const int result = sqlite3_open(file.c_str(), &opened);
    connection.reset(opened);
    Check(result);
    // No busy timeout: two games may share the file, and the one that finds it locked tries again on a later frame
    // rather than stopping its own for as long as the other holds on.
    Script("PRAGMA foreign_keys = ON; PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL");
}

std::optional<std::string> Database::Damage() {
    const std::vector<Row> found = Run("PRAGMA quick_check");
    if (found.size() == 1 && found.front().front() == "ok") return std::nullopt;
    return found.empty() ? "no answer to its check" : found.front().front();
}

void Database::Script(Sql statements) {
    Check(sqlite3_exec(connection.get(), statements.text, nullptr, nullptr, nullptr));
}

sqlite3_stmt* Database::Prepared(Sql statement) {
    auto& kept = statements.try_emplace(statement.text, nullptr, sqlite3_finalize).first->second;
    if (!kept) {
        sqlite3_stmt* prepared = nullptr;
        Check(sqlite3_prepare_v2(connection.get(), statement.text, -1, &prepared, nullptr));
        kept.reset(prepared);
    }
    return kept.get();
}

std::vector<Database::Row> Database::Run(Sql statement, Parameters parameters) {
    sqlite3_stmt* prepared = Prepared(statement);
    // Ready for the next run however this one ends, and holding on to none of its values.
    const auto reset = [](sqlite3_stmt* done) {
        sqlite3_reset(done);
        return sqlite3_clear_bindings(done);
    };
    const std::unique_ptr<sqlite3_stmt, decltype(reset)> resetter(prepared, reset);

    for (int index = 1; const auto& parameter : parameters) {
        Check(std::visit([&](auto value) { return Bind(prepared, index++, value); }, parameter));
    }

    std::vector<Row> rows;
    int result = SQLITE_OK;
    while ((result = sqlite3_step(prepared)) == SQLITE_ROW) rows.push_back(ReadRow(prepared));
    Check(result);
    return rows;
}

std::optional<std::string> Database::Value(Sql statement, Parameters parameters) {
    std::vector<Row> rows = Run(statement, parameters);
    if (rows.empty()) return std::nullopt;
    return std::move(rows.front().front());
}

void Database::Transaction(const std::function<void()>& work) {
    Script("BEGIN IMMEDIATE");
    try {
        work();
        Script("COMMIT");
    } catch (...) {
        sqlite3_exec(connection.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

Database::Stamp Database::ChangeStamp() {
    // The pragma counts the commits of other connections, and this one counts the rows that it has changed itself.
    return {serial, std::stoll(Value("PRAGMA data_version").value_or("0")), sqlite3_total_changes64(connection.get())};
}

Database::Stamp Database::OwnChangeStamp() const {
    return {serial, 0, sqlite3_total_changes64(connection.get())};
}

void Database::Check(int result) const {
    if (result != SQLITE_OK && result != SQLITE_DONE) {
        throw DatabaseError(sqlite3_errmsg(connection.get()), KindOf(result));
    }
}
