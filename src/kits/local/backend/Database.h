#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

/// The database could not be opened, or a statement failed.
struct DatabaseError : std::runtime_error {
    enum class Kind { Other, Damaged, Busy };

    explicit DatabaseError(const std::string& what, Kind kind = Kind::Other) : std::runtime_error(what), kind(kind) {}

    /// The file is no database, or its pages do not hold together: it will not mend by trying again.
    bool IsDamage() const { return kind == Kind::Damaged; }
    /// Another connection holds the lock: the same call may pass in a moment.
    bool IsBusy() const { return kind == Kind::Busy; }

    Kind kind;
};

/// One SQLite file. Statements must be literals, so a value can only ever reach them as a bound parameter.
class Database {
public:
    struct Sql {
        consteval Sql(const char* text) : text(text) {}
        const char* text;
    };
    using Parameters = std::initializer_list<std::variant<std::int64_t, std::string_view>>;
    using Row = std::vector<std::string>;

    /// Creates the file and its folder when they are missing. A call that finds the file locked by another
    /// connection fails at once as busy, rather than waiting for it.
    explicit Database(const std::filesystem::path& file);

    /// Why the file's pages do not hold together, or nothing when they do. Throws when it cannot be read at all.
    std::optional<std::string> Damage();

    /// Runs statements without parameters, such as a schema.
    void Script(Sql statements);
    /// Runs one statement and gives the rows of its result, every column as text.
    std::vector<Row> Run(Sql statement, Parameters parameters = {});
    /// The first column of the first row, if there is one.
    std::optional<std::string> Value(Sql statement, Parameters parameters = {});
    /// Everything that `work` does is kept, or nothing when it throws. Transactions do not nest.
    void Transaction(const std::function<void()>& work);

    /// Where the file stands: a stamp that differs from an earlier one whenever this connection or another has
    /// written to it in between.
    struct Stamp {
        std::uint64_t connection = 0;
        std::int64_t others = 0;
        std::int64_t own = 0;
        bool operator==(const Stamp&) const = default;
    };
    Stamp ChangeStamp();
    /// The part of the stamp that needs no look at the file: it differs whenever this connection has written.
    Stamp OwnChangeStamp() const;

private:
    void Check(int result) const;
    sqlite3_stmt* Prepared(Sql statement);

    std::unique_ptr<sqlite3, int (*)(sqlite3*)> connection;
    /// Tells this connection's stamps from those of an earlier one on the same file.
    std::uint64_t serial;
    /// Each statement is compiled once, by the address of its literal; they go before the connection does.
    std::unordered_map<const char*, std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>> statements;
};
