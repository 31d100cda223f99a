#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Owns one prepared statement. Values are always bound as parameters, never spliced into SQL.
class SqliteStatement {
public:
    SqliteStatement() = default;
    ~SqliteStatement();
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&& other) noexcept;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // Returns the SQLite result code; on failure the statement stays empty.
    int Prepare(sqlite3* db, std::string_view sql);
    bool IsPrepared() const { return _statement != nullptr; }

    int BindText(int index, std::string_view text);
    int BindInt(int index, std::int64_t value);
    int BindFloat(int index, double value);
    int BindNull(int index);

    // SQLITE_ROW, SQLITE_DONE or an error code.
    int Step();
    void Reset();

    bool IsNull(int column) const;
    std::string ColumnText(int column) const;
    std::int64_t ColumnInt(int column) const;
    double ColumnFloat(int column) const;

private:
    void Finalize();

    sqlite3_stmt* _statement = nullptr;
};

}  // namespace engine
