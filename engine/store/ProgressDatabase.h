#pragma once

#include "engine/store/SqliteStatement.h"
#include "engine/store/StoreValue.h"

#include <filesystem>
#include <string>
#include <string_view>

struct sqlite3;

namespace engine {

// The SQLite file behind KeyValueStore: one table, written only in whole transactions.
//
// Layout (what `sqlite3 progress.db .schema` shows):
//   kv(key TEXT PRIMARY KEY, kind TEXT 'int' or 'float', ivalue INTEGER, fvalue REAL)
// exactly one of ivalue / fvalue is set, matching kind. The file is marked with
// PRAGMA application_id and PRAGMA user_version so that a foreign database is recognised.
class ProgressDatabase {
public:
    enum class Status {
        Ready,
        Damaged,  // the content is unusable: not a database, failed its check, or not our layout
        Failed,   // the file is out of reach or a write did not go through; the content may be fine
        Busy,     // another program holds the file's write lock; nothing was written, try later
    };

    struct Result {
        Status State = Status::Ready;
        std::string Reason;
        bool Ok() const { return State == Status::Ready; }
    };

    static constexpr int ApplicationId = 0x4B565354;  // "KVST"
    static constexpr int LayoutVersion = 1;

    explicit ProgressDatabase(std::filesystem::path file);
    ~ProgressDatabase();
    ProgressDatabase(const ProgressDatabase&) = delete;
    ProgressDatabase& operator=(const ProgressDatabase&) = delete;

    // Opens the file, creating an empty save if there is none, and checks that it is sound.
    // WAL journal with synchronous=FULL: a commit that returned is on disk. On failure the
    // database is left closed.
    Result Connect();
    // Opens an existing file for reading only (a read-only folder, or a save another running
    // copy of the game owns): nothing is created or changed. Empty says the file holds no
    // table yet (a save that was never written).
    Result ConnectReadOnly(bool& empty);
    void Disconnect();
    bool IsConnected() const { return _db != nullptr; }

    Result ReadAll(StoreValueMap& values);

    // Every change in one transaction: on success all of them are durable, on failure none is.
    // While another program holds the write lock, waits up to waitMs (0: returns Busy at once,
    // so that the frame loop never stalls).
    Result Write(const StorePendingMap& changes, int waitMs = 0);

    const std::filesystem::path& File() const { return _file; }

private:
    bool HasOrphanedLog() const;
    Result Fail(int resultCode) const;
    Result Execute(std::string_view sql);
    // Prepares and steps to the statement's first row; failing when there is none.
    Result FirstRow(SqliteStatement& statement, std::string_view sql);
    // The first column of the first row.
    Result QueryInt(std::string_view sql, std::int64_t& value);
    Result QueryText(std::string_view sql, std::string& value);
    Result UseWriteAheadLog();
    Result CheckIntegrity();
    Result CheckOrCreateLayout();
    Result CheckLayout();
    Result CreateLayout();
    Result PrepareWrites();
    Result WriteChange(const std::string& key, const std::optional<StoreValue>& value);

    std::filesystem::path _file;
    sqlite3* _db = nullptr;
    SqliteStatement _upsert;
    SqliteStatement _delete;
};

}  // namespace engine
