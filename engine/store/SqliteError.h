#pragma once

#include <string>

struct sqlite3;

namespace engine {

// Turns SQLite result codes into words a player can act on.
class SqliteError {
public:
    // True for codes that mean the file's content is bad, as opposed to the file being out of reach.
    static bool IsDamage(int resultCode);

    // A plain reason followed by SQLite's own message, e.g.
    // "the disk is full (database or disk is full)". callerErrno is errno read right after the
    // failing call: SQLite does not record the system error of a failed write everywhere.
    static std::string Describe(sqlite3* db, int resultCode, int callerErrno);
};

}  // namespace engine
