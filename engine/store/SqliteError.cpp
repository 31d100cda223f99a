/*
 * Turns a SQLite result code, plus the operating system's errno where one applies, into a short
 * reason followed by the library's own message. Describe reduces the code to its primary part,
 * decides whether a system error counts, and lets PlainReason choose the words. IsDamage makes the
 * same reduction but judges by the code alone.
 */
#include "engine/store/SqliteError.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstring>

namespace engine {

namespace {

// The errno is tried first because it is more specific: SQLITE_CANTOPEN with EACCES reads as an
// access problem, not just as a file that could not be opened. Zero or an unlisted errno falls
// through to the SQLite code.
const char* PlainReason(int primaryCode, int systemErrno) {
    switch (systemErrno) {
        case ENOSPC:
        case EFBIG:
        case EDQUOT: return "the disk is full";
        case EACCES:
        case EPERM:
        case EROFS: return "the save file or its folder is read-only or not accessible";
        default: break;
    }
    switch (primaryCode) {
        case SQLITE_READONLY: return "the save file or its folder is read-only";
        case SQLITE_FULL: return "the disk is full";
        case SQLITE_CANTOPEN: return "the save file could not be opened";
        case SQLITE_PERM:
        case SQLITE_AUTH: return "access to the save file was denied";
        case SQLITE_BUSY:
        case SQLITE_LOCKED: return "another program is using the save file";
        case SQLITE_IOERR: return "the disk reported an error";
        case SQLITE_NOTADB: return "the file is not a save file";
        case SQLITE_CORRUPT: return "the save file is damaged";
        case SQLITE_NOMEM: return "the computer ran out of memory";
        default: return "saving failed";
    }
}

}  // namespace

bool SqliteError::IsDamage(int resultCode) {
    // Extended codes carry the primary code in their low byte: SQLITE_IOERR_WRITE is 778, and 778
    // & 0xff is 10, SQLITE_IOERR.
    const int primary = resultCode & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string SqliteError::Describe(sqlite3* db, int resultCode, int callerErrno) {
    const int primary = resultCode & 0xff;
    // For other codes any system error on record is stale, left from an earlier call.
    const bool fromSystem = primary == SQLITE_CANTOPEN || primary == SQLITE_IOERR;
    int systemErrno = db && fromSystem ? sqlite3_system_errno(db) : 0;
    if (fromSystem && systemErrno == 0) {
        systemErrno = callerErrno;
    }
    std::string text = PlainReason(primary, systemErrno);
    text += " (";
    // sqlite3_errmsg speaks of the latest call on the connection, so call Describe before using db
    // again. Without a connection only the general text for the code is available.
    text += db ? sqlite3_errmsg(db) : sqlite3_errstr(resultCode);
    if (systemErrno != 0) {
        text += ": ";
        text += std::strerror(systemErrno);
    }
    text += ")";
    return text;
}

}  // namespace engine
