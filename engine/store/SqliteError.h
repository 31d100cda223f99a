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
    // "the disk is full (database or disk is full)".
    static std::string Describe(sqlite3* db, int resultCode);
};

} // namespace engine
