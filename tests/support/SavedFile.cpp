/*
 * Looks up a single typed value in the kv table over a short-lived read-only connection. Int and
 * Float differ only in the kind they match and the column they read.
 */
#include "SavedFile.h"

#include <sqlite3.h>

#include <type_traits>

namespace {

template <class T>
std::optional<T> Read(const std::filesystem::path& file, const std::string& key, const char* kind, const char* column) {
    sqlite3* db = nullptr;
    std::optional<T> out;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // A failed open can still leave a handle that needs closing.
        sqlite3_close(db);
        return out;
    }
    // A running game may be writing right now.
    sqlite3_busy_timeout(db, 1000);
    // A column name cannot be a bound parameter, so it is joined in; both callers pass literals.
    const std::string sql = std::string("SELECT ") + column + " FROM kv WHERE key = ?1 AND kind = ?2";
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK) {
        sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(stmt, 2, kind, -1, SQLITE_STATIC);
        // A missing key, an entry of another kind and a failed step all leave the result empty.
        if (sqlite3_step(stmt) == SQLITE_ROW) {
            if constexpr (std::is_same_v<T, double>)
                out = sqlite3_column_double(stmt, 0);
            else
                out = sqlite3_column_int64(stmt, 0);
        }
    }
    // Must come before the close, which refuses while a statement is still open.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return out;
}

}  // namespace

std::optional<long long> SavedFile::Int(const std::filesystem::path& file, const std::string& key) {
    return Read<long long>(file, key, "int", "ivalue");
}

std::optional<double> SavedFile::Float(const std::filesystem::path& file, const std::string& key) {
    return Read<double>(file, key, "float", "fvalue");
}
