/*
 * Reads back what a run leaves on disk: the key-value table of its save database and the numbers
 * of its CSV report. The two readers share no state, and a file that can't be opened gives an
 * empty result, not an error.
 */
#include "SaveRows.h"

#include <sqlite3.h>

#include <algorithm>
#include <fstream>
#include <sstream>

std::map<std::string, std::string> SaveRows(const std::string& saveDir) {
    std::map<std::string, std::string> rows;
    sqlite3* db = nullptr;
    const std::string path = saveDir + "/progress.db";
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // SQLite usually sets the handle even when opening fails, so it is closed on this path
        // too; closing null does nothing.
        sqlite3_close(db);
        return rows;
    }
    sqlite3_stmt* stmt = nullptr;
    // A row's ivalue wins, fvalue stands in when that is NULL, and with both NULL the key maps to
    // "".
    if (sqlite3_prepare_v2(db, "SELECT key, coalesce(ivalue, fvalue) FROM kv", -1, &stmt, nullptr) == SQLITE_OK)
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
            rows[key ? key : ""] = value ? value : "";
        }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return rows;
}

std::vector<ReportRow> ReportRows(const std::string& path) {
    std::vector<ReportRow> rows;
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);  // the column names
    while (std::getline(in, line)) {
        // Spaces let >> split the fields; a line with fewer than seven readable numbers is
        // dropped.
        std::replace(line.begin(), line.end(), ',', ' ');
        std::istringstream fields(line);
        ReportRow row;
        if (fields >> row.Time >> row.Balance >> row.Earned >> row.Spent >> row.Bought >> row.Customers >> row.Staff)
            rows.push_back(row);
    }
    return rows;
}
