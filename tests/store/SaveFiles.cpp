/*
 * Works on save files from outside the store: whole files are read and written as raw bytes,
 * copies set aside as damaged are found by name, and SQL runs on a connection opened and closed
 * within one call.
 */
#include "SaveFiles.h"

#include <sqlite3.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace engine::test {

std::string SaveFiles::Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + file.string());
    }
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void SaveFiles::Write(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        throw std::runtime_error("cannot write " + file.string());
    }
}

std::vector<std::filesystem::path> SaveFiles::DamagedCopies(const std::filesystem::path& directory) {
    std::vector<std::filesystem::path> copies;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        const std::string name = entry.path().filename().string();
        const bool companion = name.ends_with("-wal") || name.ends_with("-shm");
        if (name.starts_with("progress.db.damaged-") && !companion) {
            copies.push_back(entry.path());
        }
    }
    // A directory iterator promises no order, so sorting gives callers a stable one.
    std::sort(copies.begin(), copies.end());
    return copies;
}

void SaveFiles::Execute(const std::filesystem::path& file, const std::string& sql, bool keepLog) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open(file.c_str(), &db);
    char* message = nullptr;
    if (rc == SQLITE_OK && keepLog) {
        // Must be set before the close: closing the last connection otherwise moves the log into
        // the database and deletes the -wal file.
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    }
    if (rc == SQLITE_OK) {
        rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
    }
    // Copied before the two calls below, which release the memory these messages live in.
    const std::string error = message ? message : (db ? sqlite3_errmsg(db) : "open failed");
    sqlite3_free(message);
    // Also runs after a failed open, which can still leave a handle to release; a null handle is
    // ignored.
    sqlite3_close(db);
    if (rc != SQLITE_OK) {
        throw std::runtime_error("SQL on " + file.string() + " failed: " + error);
    }
}

}  // namespace engine::test
