/*
 * Keeps a key-value table in one SQLite file and sorts SQLite's errors into damaged, busy or
 * failed. Connect runs a chain of steps (integrity, layout, journal, prepared statements), and the
 * first one that fails closes the connection again. ReadAll then copies the table into a map, and
 * Write applies a map of changes through the two statements that PrepareWrites left ready.
 * ConnectReadOnly leaves those statements unprepared, so Write needs a successful Connect first.
 */
#include "engine/store/ProgressDatabase.h"

#include "engine/store/SqliteError.h"

#include <sqlite3.h>

#include <array>
#include <cerrno>
#include <system_error>
#include <utility>

namespace engine {

namespace {

// STRICT makes SQLite enforce the declared column types. Each CHECK compares two truth values: for
// kind 'int' the first demands an ivalue, and the second, whose left side is then false, demands
// that fvalue is null.
constexpr std::string_view CreateTableSql = R"sql(
CREATE TABLE kv (
    key    TEXT PRIMARY KEY NOT NULL,
    kind   TEXT NOT NULL CHECK (kind IN ('int', 'float')),
    ivalue INTEGER,
    fvalue REAL,
    CHECK ((kind = 'int') = (ivalue IS NOT NULL)),
    CHECK ((kind = 'float') = (fvalue IS NOT NULL))
) STRICT, WITHOUT ROWID)sql";

// The update sets all three columns, so a key that held the int 5 and now gets the float 2.5 has
// its ivalue cleared. Leaving the 5 in place would break the table's checks.
constexpr std::string_view UpsertSql =
    "INSERT INTO kv (key, kind, ivalue, fvalue) VALUES (?1, ?2, ?3, ?4) "
    "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, ivalue = excluded.ivalue, fvalue = excluded.fvalue";

// Deleting a key that is not in the table changes no row and still ends in SQLITE_DONE, so it
// counts as a success.
constexpr std::string_view DeleteSql = "DELETE FROM kv WHERE key = ?1";

struct Column {
    std::string_view Name;
    std::string_view Type;
    bool PrimaryKey;
};

// Must match CreateTableSql in order and spelling. CheckLayout compares by position, so a
// difference would make a newly created save count as damaged the next time it is opened.
constexpr std::array<Column, 4> ExpectedColumns{{
    {"key", "TEXT", true},
    {"kind", "TEXT", false},
    {"ivalue", "INTEGER", false},
    {"fvalue", "REAL", false},
}};

ProgressDatabase::Result Damaged(std::string reason) { return {ProgressDatabase::Status::Damaged, std::move(reason)}; }

}  // namespace

ProgressDatabase::ProgressDatabase(std::filesystem::path file) : _file(std::move(file)) {}

ProgressDatabase::~ProgressDatabase() { Disconnect(); }

ProgressDatabase::Result ProgressDatabase::Connect() {
    Disconnect();
    if (HasOrphanedLog()) {
        // SQLite would delete a log that sits beside an empty file, and it may hold the save.
        return Damaged("the save file is empty but its write-ahead log is not");
    }
    const int rc = sqlite3_open_v2(_file.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails. Fail still needs it to
        // describe the error, so it is closed only afterwards.
        Result result = Fail(rc);
        Disconnect();
        return result;
    }
    sqlite3_extended_result_codes(_db, 1);
    // Opening may wait a little for another program; writes in the frame loop never do.
    sqlite3_busy_timeout(_db, 2000);
    // Until the file is known to be sound, closing must not checkpoint or delete its log: a
    // damaged save is moved aside exactly as it was found.
    sqlite3_db_config(_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    // The order matters: switching the journal mode writes to the file, so a foreign database must
    // be turned away before that, and the write statements can be prepared only once the table kv
    // exists.
    Result result = CheckIntegrity();
    if (result.Ok()) {
        result = CheckOrCreateLayout();
    }
    if (result.Ok()) {
        result = UseWriteAheadLog();
    }
    if (result.Ok()) {
        result = PrepareWrites();
    }
    if (!result.Ok()) {
        Disconnect();
        return result;
    }
    // The file has passed its checks, so closing may fold the log back into it. From here on a
    // lock is reported at once unless Write allows a wait.
    sqlite3_db_config(_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    sqlite3_busy_timeout(_db, 0);
    return result;
}

namespace {
// A file: URI for sqlite3_open_v2, with the characters that mean something in one escaped.
std::string FileUri(const std::filesystem::path& file, const char* query) {
    static const char* digits = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const char c : file.string()) {
        if (c == '%' || c == '?' || c == '#') {
            // A raw '?' would end the path and start the query. It is 0x3F, so the high four bits
            // give 3 and the low four give 15, which makes %3F.
            uri += '%';
            uri += digits[static_cast<unsigned char>(c) >> 4];
            uri += digits[static_cast<unsigned char>(c) & 15];
        } else {
            uri += c;
        }
    }
    return uri + query;
}
}  // namespace

ProgressDatabase::Result ProgressDatabase::ConnectReadOnly(bool& empty) {
    Disconnect();
    // Stays true when opening or checking fails, so it means something only if the returned result
    // is Ok.
    empty = true;
    // First as it is; a file whose folder cannot take the log's index file is then read as
    // immutable, which needs nothing written beside it.
    Result result;
    for (const char* query : {"?mode=ro", "?immutable=1"}) {
        Disconnect();
        const int rc =
            sqlite3_open_v2(FileUri(_file, query).c_str(), &_db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        if (rc != SQLITE_OK) {
            result = Fail(rc);
            // The handle of a failed open is closed by the Disconnect of the next round, or by the
            // one after the loop.
            continue;
        }
        sqlite3_extended_result_codes(_db, 1);
        sqlite3_busy_timeout(_db, 2000);
        sqlite3_db_config(_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        result = CheckIntegrity();
        // Only Failed is worth the second attempt. Immutable mode skips locking, so it is no
        // answer to a busy file, and damaged content would not get better by it.
        if (result.State != Status::Failed) break;
    }
    std::int64_t objects = 0;
    // A file without any schema objects stays Ready with empty still true. CheckLayout would call
    // it damaged, because its marks and its table are missing.
    if (result.Ok()) result = QueryInt("SELECT count(*) FROM sqlite_schema", objects);
    if (result.Ok() && objects > 0) {
        empty = false;
        result = CheckLayout();
    }
    if (!result.Ok()) Disconnect();
    return result;
}

bool ProgressDatabase::HasOrphanedLog() const {
    // These overloads report errors without throwing. A failed size query returns the largest
    // possible value, so a save whose size cannot be read does not count as empty.
    std::error_code error;
    const std::filesystem::path log = _file.string() + "-wal";
    return std::filesystem::exists(_file, error) && std::filesystem::file_size(_file, error) == 0 &&
           std::filesystem::exists(log, error) && std::filesystem::file_size(log, error) > 0;
}

void ProgressDatabase::Disconnect() {
    // Statements must go before the connection, or sqlite3_close refuses.
    _upsert = SqliteStatement();
    _delete = SqliteStatement();
    if (_db) {
        sqlite3_close(_db);
        _db = nullptr;
    }
}

// Adds to the map without clearing it. A failure part way leaves the rows read so far in it, so
// use the map only when the result is Ok.
ProgressDatabase::Result ProgressDatabase::ReadAll(StoreValueMap& values) {
    SqliteStatement select;
    int rc = select.Prepare(_db, "SELECT key, kind, ivalue, fvalue FROM kv");
    if (rc != SQLITE_OK) {
        return Fail(rc);
    }
    while ((rc = select.Step()) == SQLITE_ROW) {
        std::string key = select.ColumnText(0);
        const std::string kind = select.ColumnText(1);
        if (kind == "int" && !select.IsNull(2)) {
            values.insert_or_assign(std::move(key), StoreValue::FromInt(select.ColumnInt(2)));
        } else if (kind == "float" && !select.IsNull(3)) {
            values.insert_or_assign(std::move(key), StoreValue::FromFloat(select.ColumnFloat(3)));
        } else {
            // The table's checks forbid this and quick_check enforces them; reaching here means
            // the file changed under us.
            return Damaged("the key '" + key + "' has kind '" + kind + "' but no matching value");
        }
    }
    return rc == SQLITE_DONE ? Result{} : Fail(rc);
}

ProgressDatabase::Result ProgressDatabase::Write(const StorePendingMap& changes, int waitMs) {
    if (!_db) {
        return {Status::Failed, "the save file is not open"};
    }
    sqlite3_busy_timeout(_db, waitMs);
    // IMMEDIATE takes the write lock up front, so a busy file shows here, before any change has
    // been made.
    Result result = Execute("BEGIN IMMEDIATE");
    // Reset before the result is looked at, so that the failure path leaves no wait behind either.
    sqlite3_busy_timeout(_db, 0);
    if (!result.Ok()) {
        return result;
    }
    for (const auto& [key, value] : changes) {
        result = WriteChange(key, value);
        if (!result.Ok()) {
            break;
        }
    }
    if (result.Ok()) {
        result = Execute("COMMIT");
    }
    // Autocommit is 0 while a transaction is open. SQLite ends the transaction itself on some
    // errors, and there is then nothing to roll back; one left open would make the next BEGIN
    // fail.
    if (!result.Ok() && sqlite3_get_autocommit(_db) == 0) {
        // Keep the reason of the first failure, not the rollback's.
        sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    return result;
}

ProgressDatabase::Result ProgressDatabase::WriteChange(const std::string& key, const std::optional<StoreValue>& value) {
    // A change without a value is a deletion, which binds the key alone.
    SqliteStatement& statement = value ? _upsert : _delete;
    statement.BindText(1, key);
    if (value) {
        const bool isInt = value->Type == StoreValue::Kind::Int;
        statement.BindText(2, isInt ? "int" : "float");
        if (isInt) {
            statement.BindInt(3, value->Int);
            // The statement is shared by all keys and the table's checks want the other column
            // null, so both value columns are bound each time.
            statement.BindNull(4);
        } else {
            statement.BindNull(3);
            statement.BindFloat(4, value->Float);
        }
    }
    const int rc = statement.Step();
    Result result = rc == SQLITE_DONE ? Result{} : Fail(rc);
    // Done on failure too: SQLite refuses new bindings on a statement that was stepped and not
    // reset.
    statement.Reset();
    return result;
}

ProgressDatabase::Result ProgressDatabase::Fail(int resultCode) const {
    const int lastErrno = errno;  // first, before anything else can overwrite it
    // Extended codes keep the primary code in their low byte: SQLITE_BUSY_SNAPSHOT is 517, and 517
    // & 0xff is 5, SQLITE_BUSY. Comparing the full code would report Failed instead of Busy.
    const int primary = resultCode & 0xff;
    const Status status = SqliteError::IsDamage(resultCode)                    ? Status::Damaged
                          : primary == SQLITE_BUSY || primary == SQLITE_LOCKED ? Status::Busy
                                                                               : Status::Failed;
    return {status, SqliteError::Describe(_db, resultCode, lastErrno)};
}

ProgressDatabase::Result ProgressDatabase::Execute(std::string_view sql) {
    SqliteStatement statement;
    int rc = statement.Prepare(_db, sql);
    if (rc == SQLITE_OK) {
        while ((rc = statement.Step()) == SQLITE_ROW) {}
    }
    return rc == SQLITE_DONE || rc == SQLITE_OK ? Result{} : Fail(rc);
}

// The caller owns the statement, because the columns can be read only while it still stands on the
// row.
ProgressDatabase::Result ProgressDatabase::FirstRow(SqliteStatement& statement, std::string_view sql) {
    int rc = statement.Prepare(_db, sql);
    if (rc == SQLITE_OK) {
        rc = statement.Step();
    }
    return rc == SQLITE_ROW ? Result{} : Fail(rc);
}

// On failure the value keeps what the caller put in it.
ProgressDatabase::Result ProgressDatabase::QueryInt(std::string_view sql, std::int64_t& value) {
    SqliteStatement statement;
    Result result = FirstRow(statement, sql);
    if (result.Ok()) value = statement.ColumnInt(0);
    return result;
}

ProgressDatabase::Result ProgressDatabase::QueryText(std::string_view sql, std::string& value) {
    SqliteStatement statement;
    Result result = FirstRow(statement, sql);
    if (result.Ok()) value = statement.ColumnText(0);
    return result;
}

ProgressDatabase::Result ProgressDatabase::UseWriteAheadLog() {
    std::string mode;
    if (Result result = QueryText("PRAGMA journal_mode = WAL", mode); !result.Ok()) return result;
    if (mode != "wal" && sqlite3_db_readonly(_db, "main") == 0) {
        return {Status::Failed,
                "the save file could not switch to its write-ahead journal (journal mode '" + mode + "')"};
    }
    // With WAL, FULL syncs the log at every commit; NORMAL would only sync at checkpoints and
    // could lose the last flushes on a power cut.
    return Execute("PRAGMA synchronous = FULL");
}

ProgressDatabase::Result ProgressDatabase::CheckIntegrity() {
    // The first statement that reads the file: a file that is no database fails here.
    std::string verdict;
    if (Result result = QueryText("PRAGMA quick_check", verdict); !result.Ok()) return result;
    // A sound file gives the single row "ok", a faulty one a row for each problem; the first is
    // enough for the reason.
    if (verdict != "ok") {
        return Damaged("the save file failed its integrity check (" + verdict + ")");
    }
    return {};
}

ProgressDatabase::Result ProgressDatabase::CheckOrCreateLayout() {
    std::int64_t objects = 0;
    Result result = QueryInt("SELECT count(*) FROM sqlite_schema", objects);
    if (!result.Ok()) {
        return result;
    }
    if (objects > 0) {
        return CheckLayout();
    }
    // Opening for reading and writing falls back to read-only on a protected file, so this is
    // tested here to give a plain reason before CREATE TABLE fails.
    if (sqlite3_db_readonly(_db, "main") == 1) {
        return {Status::Failed, "the save file or its folder is read-only"};
    }
    return CreateLayout();
}

ProgressDatabase::Result ProgressDatabase::CheckLayout() {
    std::int64_t applicationId = 0;
    std::int64_t version = 0;
    Result result = QueryInt("PRAGMA application_id", applicationId);
    if (result.Ok()) {
        result = QueryInt("PRAGMA user_version", version);
    }
    if (!result.Ok()) {
        return result;
    }
    // Any other version counts as damaged, a higher one too: user_version 2 is refused while
    // LayoutVersion is 1. Raising LayoutVersion therefore turns away existing saves unless they
    // are converted first.
    if (applicationId != ApplicationId || version != LayoutVersion) {
        return Damaged("the file is a database of another kind or version (application_id " +
                       std::to_string(applicationId) + ", user_version " + std::to_string(version) + ")");
    }

    SqliteStatement columns;
    int rc = columns.Prepare(_db, "SELECT name, type, pk FROM pragma_table_info('kv') ORDER BY cid");
    if (rc != SQLITE_OK) {
        return Fail(rc);
    }
    std::size_t index = 0;
    while ((rc = columns.Step()) == SQLITE_ROW) {
        // Keeps the index inside the array: with four expected columns, a fifth row arrives with
        // index 4.
        if (index >= ExpectedColumns.size()) {
            return Damaged("the table kv has more columns than expected");
        }
        const Column& expected = ExpectedColumns[index];
        // pk is the column's place in the primary key, counted from 1, and 0 for a column outside
        // it.
        const bool primaryKey = columns.ColumnInt(2) != 0;
        if (columns.ColumnText(0) != expected.Name || columns.ColumnText(1) != expected.Type ||
            primaryKey != expected.PrimaryKey) {
            return Damaged("the table kv has an unexpected column " + std::to_string(index + 1) + " ('" +
                           columns.ColumnText(0) + " " + columns.ColumnText(1) + "')");
        }
        ++index;
    }
    if (rc != SQLITE_DONE) {
        return Fail(rc);
    }
    if (index != ExpectedColumns.size()) {
        return Damaged(index == 0 ? "the table kv is missing" : "the table kv has too few columns");
    }
    return {};
}

// Both marks live in the database header and follow the transaction, so they commit together with
// the table. An interrupted creation leaves no table without marks, which CheckLayout would take
// for damage.
ProgressDatabase::Result ProgressDatabase::CreateLayout() {
    Result result = Execute("BEGIN IMMEDIATE");
    if (!result.Ok()) {
        return result;
    }
    result = Execute(CreateTableSql);
    if (result.Ok()) {
        result = Execute("PRAGMA application_id = " + std::to_string(ApplicationId));
    }
    if (result.Ok()) {
        result = Execute("PRAGMA user_version = " + std::to_string(LayoutVersion));
    }
    if (result.Ok()) {
        result = Execute("COMMIT");
    }
    if (!result.Ok() && sqlite3_get_autocommit(_db) == 0) {
        sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    return result;
}

ProgressDatabase::Result ProgressDatabase::PrepareWrites() {
    int rc = _upsert.Prepare(_db, UpsertSql);
    if (rc == SQLITE_OK) {
        rc = _delete.Prepare(_db, DeleteSql);
    }
    return rc == SQLITE_OK ? Result{} : Fail(rc);
}

}  // namespace engine
