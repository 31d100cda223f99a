/*
 * Reads and writes integer entries of the kv table in a save folder's progress.db, opening and
 * closing its own connection on each call, and walks the object tree of a state dump.
 */
#include "SavedProgress.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>

std::optional<long long> SavedInt(const std::string& saveDir, const std::string& key) {
    sqlite3* db = nullptr;
    const std::string path = saveDir + "/progress.db";
    if (!std::filesystem::exists(path) ||
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // Reached with a null handle when the file is absent, which sqlite3_close ignores; a
        // failed open can still hand back a handle that has to be released.
        sqlite3_close(db);
        return std::nullopt;
    }
    // Waits up to a second for a lock held by a running game before the read gives up.
    sqlite3_busy_timeout(db, 1000);
    sqlite3_stmt* stmt = nullptr;
    std::optional<long long> value;
    // If the table does not exist yet, prepare fails and leaves stmt null; finalizing null is
    // harmless and the value stays empty.
    if (sqlite3_prepare_v2(db, "SELECT ivalue FROM kv WHERE key = ?1 AND kind = 'int'", -1, &stmt, nullptr) ==
        SQLITE_OK) {
        sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(stmt) == SQLITE_ROW) value = sqlite3_column_int64(stmt, 0);
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return value;
}

void Seed(const std::string& saveDir, const std::vector<std::pair<std::string, long long>>& values) {
    sqlite3* db = nullptr;
    // Needs an existing database, since the flags do not allow creating one.
    ASSERT_EQ(sqlite3_open_v2((saveDir + "/progress.db").c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    for (const auto& [key, value] : values) {
        sqlite3_stmt* stmt = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db,
                                     "INSERT INTO kv (key, kind, ivalue) VALUES (?1, 'int', ?2) "
                                     "ON CONFLICT (key) DO UPDATE SET kind = 'int', ivalue = ?2, fvalue = NULL",
                                     -1, &stmt, nullptr),
                  SQLITE_OK);
        sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int64(stmt, 2, value);
        EXPECT_EQ(sqlite3_step(stmt), SQLITE_DONE);
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
}

void EachObject(const nlohmann::json& objects, const std::function<void(const nlohmann::json&)>& fn) {
    for (const auto& o : objects) {
        fn(o);
        if (o.contains("children")) EachObject(o["children"], fn);
    }
}
