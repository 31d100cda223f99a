/*
 * Wraps the life of one sqlite3_stmt: Prepare compiles it, the Bind methods fill its parameters,
 * Step runs it, the column readers take values from the current row, and Reset readies it for
 * another run. Parameter indexes start at 1 but column indexes at 0. Column values are there to
 * read only while the last Step returned SQLITE_ROW.
 */
#include "engine/store/SqliteStatement.h"

#include <sqlite3.h>

#include <utility>

namespace engine {

SqliteStatement::~SqliteStatement() { Finalize(); }

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : _statement(std::exchange(other._statement, nullptr)) {}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
    // Without this check a self-move would finalize the very statement it is meant to keep.
    if (this != &other) {
        Finalize();
        _statement = std::exchange(other._statement, nullptr);
    }
    return *this;
}

int SqliteStatement::Prepare(sqlite3* db, std::string_view sql) {
    // Preparing overwrites the pointer, so an earlier statement has to be finalized first or it
    // would leak.
    Finalize();
    return sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &_statement, nullptr);
}

int SqliteStatement::BindText(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the text at once, so the caller's buffer may go away
    // before Step.
    return sqlite3_bind_text64(_statement, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

int SqliteStatement::BindInt(int index, std::int64_t value) {
    return sqlite3_bind_int64(_statement, index, static_cast<sqlite3_int64>(value));
}

int SqliteStatement::BindFloat(int index, double value) { return sqlite3_bind_double(_statement, index, value); }

int SqliteStatement::BindNull(int index) { return sqlite3_bind_null(_statement, index); }

int SqliteStatement::Step() { return sqlite3_step(_statement); }

void SqliteStatement::Reset() {
    // sqlite3_reset keeps the bound values. Clearing them as well means a parameter left unbound
    // in the next run is NULL, not the previous run's value.
    sqlite3_reset(_statement);
    sqlite3_clear_bindings(_statement);
}

bool SqliteStatement::IsNull(int column) const { return sqlite3_column_type(_statement, column) == SQLITE_NULL; }

std::string SqliteStatement::ColumnText(int column) const {
    // Read the byte count after the text so a key holding a NUL byte comes back whole.
    const auto* text = sqlite3_column_text(_statement, column);
    const int size = sqlite3_column_bytes(_statement, column);
    // SQL NULL comes back as a null pointer and turns into an empty string; use IsNull to tell it
    // from stored empty text.
    return text ? std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size)) : std::string();
}

std::int64_t SqliteStatement::ColumnInt(int column) const { return sqlite3_column_int64(_statement, column); }

double SqliteStatement::ColumnFloat(int column) const { return sqlite3_column_double(_statement, column); }

void SqliteStatement::Finalize() {
    if (_statement) {
        sqlite3_finalize(_statement);
        _statement = nullptr;
    }
}

}  // namespace engine
