/*
 * Checks the store's rules for values: exact round trips, defaults, reads as the other kind,
 * deletes, pending writes, odd keys and the table layout on disk. The usual pattern is to write
 * and flush in an inner scope, let the store close there, and open a new one, so that the reads
 * come from the file and not from memory. Writes wait in memory, where reads see them at once,
 * until Flush commits them; closing without a flush drops them.
 */
#include "SaveFiles.h"
#include "StoreFixture.h"

#include <sqlite3.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace engine::test {
namespace {

using StoreValuesTest = StoreFixture;

struct IntCase {
    const char* Key;
    std::int64_t Value;
};

// The value 2 to the 53rd plus 1, 9007199254740993, has no exact double: if the store passed
// integers through a double it would come back as 9007199254740992. The last two rows do the same
// job at the ends of the 64-bit range.
const std::vector<IntCase> IntCases = {
    {"zero", 0},
    {"one", 1},
    {"minusOne", -1},
    {"int32Max", std::numeric_limits<std::int32_t>::max()},
    {"int32Min", std::numeric_limits<std::int32_t>::min()},
    {"beyondInt32", std::int64_t{1} << 40},
    {"beyondDoubleExact", (std::int64_t{1} << 53) + 1},
    {"int64Max", std::numeric_limits<std::int64_t>::max()},
    {"int64Min", std::numeric_limits<std::int64_t>::min()},
};

struct FloatCase {
    const char* Key;
    double Value;
};

// Holds values that careless text formatting or a detour through float would change, such as 0.1,
// the smallest denormal and the infinities. NaN and negative zero have tests of their own, because
// a comparison with == cannot check either of them.
const std::vector<FloatCase> FloatCases = {
    {"zero", 0.0},
    {"half", 0.5},
    {"tenth", 0.1},
    {"negative", -123.456},
    {"floatPrecision", static_cast<double>(0.3f)},
    {"integral", 42.0},
    {"huge", 1e300},
    {"tiny", -1e-300},
    {"denormal", std::numeric_limits<double>::denorm_min()},
    {"max", std::numeric_limits<double>::max()},
    {"lowest", std::numeric_limits<double>::lowest()},
    {"floatMax", static_cast<double>(std::numeric_limits<float>::max())},
    {"plusInfinity", std::numeric_limits<double>::infinity()},
    {"minusInfinity", -std::numeric_limits<double>::infinity()},
};

TEST_F(StoreValuesTest, IntsRoundTripAcrossReopen) {
    {
        KeyValueStore store = Open();
        for (const IntCase& c : IntCases) {
            store.SetInt(c.Key, c.Value);
        }
        ASSERT_TRUE(store.Flush());
    }
    KeyValueStore store = Open();
    for (const IntCase& c : IntCases) {
        EXPECT_TRUE(store.HasKey(c.Key)) << c.Key;
        // The default 7 is not among the table's values, so a lost key cannot pass for a saved
        // one.
        EXPECT_EQ(store.GetInt(c.Key, 7), c.Value) << c.Key;
    }
    EXPECT_TRUE(Heard.empty());
}

TEST_F(StoreValuesTest, FloatsRoundTripBitForBitAcrossReopen) {
    {
        KeyValueStore store = Open();
        for (const FloatCase& c : FloatCases) {
            ASSERT_TRUE(store.SetFloat(c.Key, c.Value)) << c.Key;
        }
        ASSERT_TRUE(store.Flush());
    }
    KeyValueStore store = Open();
    for (const FloatCase& c : FloatCases) {
        // EXPECT_EQ compares doubles exactly; EXPECT_DOUBLE_EQ would let a few last bits differ.
        EXPECT_EQ(store.GetFloat(c.Key, 7.0), c.Value) << c.Key;
    }
}

// SQLite cannot keep the sign of a zero; the store reads it as +0.0 before and after a flush
// alike, so a value never changes just by being saved.
TEST_F(StoreValuesTest, NegativeZeroReadsAsZeroBeforeAndAfterReopen) {
    {
        KeyValueStore store = Open();
        ASSERT_TRUE(store.SetFloat("negativeZero", -0.0));
        // The default is 1.0, so a zero can only come from the stored value. The signbit checks
        // are needed since -0.0 == 0.0 holds.
        const double pending = store.GetFloat("negativeZero", 1.0);
        EXPECT_EQ(pending, 0.0);
        EXPECT_FALSE(std::signbit(pending));
        ASSERT_TRUE(store.Flush());
    }
    const double read = Open().GetFloat("negativeZero", 1.0);
    EXPECT_EQ(read, 0.0);
    EXPECT_FALSE(std::signbit(read));
}

// SQLite turns a bound NaN into NULL, so it could not be read back as a number. The store refuses
// it at SetFloat, where the caller gets false: volume keeps 0.75 and fresh is never created,
// before the flush and after it.
TEST_F(StoreValuesTest, NanIsRefusedAndKeepsTheOldValue) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    {
        KeyValueStore store = Open();
        ASSERT_TRUE(store.SetFloat("volume", 0.75));
        EXPECT_FALSE(store.SetFloat("volume", nan));
        EXPECT_FALSE(store.SetFloat("fresh", nan));
        EXPECT_EQ(store.GetFloat("volume"), 0.75);
        EXPECT_FALSE(store.HasKey("fresh"));
        ASSERT_TRUE(store.Flush());
    }
    KeyValueStore store = Open();
    EXPECT_EQ(store.GetFloat("volume"), 0.75);
    EXPECT_FALSE(store.HasKey("fresh"));
}

TEST_F(StoreValuesTest, MissingKeysGiveTheDefault) {
    KeyValueStore store = Open();
    EXPECT_FALSE(store.HasKey("absent"));
    EXPECT_EQ(store.GetInt("absent", 12), 12);
    EXPECT_EQ(store.GetInt("absent"), 0);
    EXPECT_EQ(store.GetFloat("absent", 2.5), 2.5);
    EXPECT_EQ(store.GetFloat("absent"), 0.0);
}

struct KindCase {
    const char* Name;
    // Chooses which of the two values is written; the other is only a filler.
    bool WriteInt;
    std::int64_t IntValue;
    double FloatValue;
    // No case stores -99, so seeing it proves that the default was returned.
    std::int64_t ExpectedInt;  // GetInt(key, -99)
    double ExpectedFloat;      // GetFloat(key, -99.0)
};

// The conversion goes one way. An int read as float gives its value, but a float read as int gives
// the default, even for 5.0, so the kind that was written decides and not whether the number is
// whole.
const std::vector<KindCase> KindCases = {
    {"int read as float gives its value", true, 42, 0.0, 42, 42.0},
    {"negative int read as float", true, -7, 0.0, -7, -7.0},
    {"float read as int gives the default", false, 0, 3.75, -99, 3.75},
    {"integral float read as int still gives the default", false, 0, 5.0, -99, 5.0},
};

// Runs the table once on pending values and once on saved ones, as both must follow the same
// rules. All rounds share one key and one file, and each writes the key before it reads.
TEST_F(StoreValuesTest, KeyReadAsTheOtherKind) {
    for (bool reopen : {false, true}) {
        for (const KindCase& c : KindCases) {
            SCOPED_TRACE(std::string(c.Name) + (reopen ? " after reopen" : " before flush"));
            KeyValueStore store = Open();
            if (c.WriteInt) {
                store.SetInt("value", c.IntValue);
            } else {
                ASSERT_TRUE(store.SetFloat("value", c.FloatValue));
            }
            if (reopen) {
                ASSERT_TRUE(store.Flush());
                // The new store is opened before the assignment lets go of the old one, so two are
                // open on the file for a moment. The flush above must come first, or the new store
                // would not see the value.
                store = Open();
            }
            EXPECT_TRUE(store.HasKey("value"));
            EXPECT_EQ(store.GetInt("value", -99), c.ExpectedInt);
            EXPECT_EQ(store.GetFloat("value", -99.0), c.ExpectedFloat);
        }
    }
}

// A key has one value of one kind. If the old 3 were left behind when 1.5 is saved, GetInt would
// return it instead of the default -1. The end of the test goes back from float to int.
TEST_F(StoreValuesTest, WritingTheOtherKindReplacesTheValue) {
    {
        KeyValueStore store = Open();
        store.SetInt("speed", 3);
        ASSERT_TRUE(store.Flush());
        ASSERT_TRUE(store.SetFloat("speed", 1.5));
        ASSERT_TRUE(store.Flush());
    }
    KeyValueStore store = Open();
    EXPECT_EQ(store.GetFloat("speed"), 1.5);
    EXPECT_EQ(store.GetInt("speed", -1), -1);
    store.SetInt("speed", 4);
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(Open().GetInt("speed"), 4);
}

// Deletes a key in three states: only pending, already saved, and never set. The flush must
// succeed with all of them, and none may come back after the reopen.
TEST_F(StoreValuesTest, HasKeyAndDeleteKey) {
    {
        KeyValueStore store = Open();
        store.SetInt("kept", 1);
        store.SetInt("deletedAfterFlush", 2);
        store.SetInt("deletedBeforeFlush", 3);
        store.DeleteKey("deletedBeforeFlush");
        EXPECT_FALSE(store.HasKey("deletedBeforeFlush"));
        ASSERT_TRUE(store.Flush());

        store.DeleteKey("deletedAfterFlush");
        store.DeleteKey("neverExisted");
        EXPECT_FALSE(store.HasKey("deletedAfterFlush"));
        EXPECT_EQ(store.GetInt("deletedAfterFlush", -1), -1);
        EXPECT_TRUE(store.HasKey("kept"));
        ASSERT_TRUE(store.Flush());
    }
    KeyValueStore store = Open();
    EXPECT_TRUE(store.HasKey("kept"));
    EXPECT_FALSE(store.HasKey("deletedAfterFlush"));
    EXPECT_FALSE(store.HasKey("deletedBeforeFlush"));
    EXPECT_FALSE(store.HasKey("neverExisted"));
}

// The delete and the new value fall into the same flush, so the later call must win. A store that
// applied its deletes after its writes would lose the 9.
TEST_F(StoreValuesTest, DeleteThenSetAgainKeepsTheNewValue) {
    {
        KeyValueStore store = Open();
        store.SetInt("coins", 5);
        ASSERT_TRUE(store.Flush());
        store.DeleteKey("coins");
        store.SetInt("coins", 9);
        ASSERT_TRUE(store.Flush());
    }
    EXPECT_EQ(Open().GetInt("coins"), 9);
}

TEST_F(StoreValuesTest, PendingWritesAreVisibleBeforeFlush) {
    KeyValueStore store = Open();
    store.SetInt("coins", 10);
    ASSERT_TRUE(store.Flush());

    store.SetInt("coins", 11);
    ASSERT_TRUE(store.SetFloat("volume", 0.5));
    // Counts the two keys changed since the last flush, coins and volume, not all keys in the
    // store.
    EXPECT_EQ(store.PendingCount(), 2u);
    EXPECT_EQ(store.GetInt("coins"), 11);
    EXPECT_EQ(store.GetFloat("volume"), 0.5);

    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(store.PendingCount(), 0u);
    EXPECT_EQ(store.GetInt("coins"), 11);
}

// The destructor does not save. The new value 99 and the new key disappear, and the unflushed
// delete is undone too, so the deleted key is back.
TEST_F(StoreValuesTest, WritesWithoutFlushAreLostOnClose) {
    {
        KeyValueStore store = Open();
        store.SetInt("coins", 10);
        store.SetInt("deleted", 1);
        ASSERT_TRUE(store.Flush());
        store.SetInt("coins", 99);
        store.SetInt("unflushed", 1);
        store.DeleteKey("deleted");
    }
    KeyValueStore store = Open();
    EXPECT_EQ(store.GetInt("coins"), 10);
    EXPECT_FALSE(store.HasKey("unflushed"));
    EXPECT_TRUE(store.HasKey("deleted"));
}

TEST_F(StoreValuesTest, FlushWithNothingPendingSucceeds) {
    KeyValueStore store = Open();
    EXPECT_TRUE(store.Flush());
    EXPECT_TRUE(store.CanSave());
    EXPECT_TRUE(Heard.empty());
}

// Keys that would change the meaning of a statement if they were pasted into SQL.
const std::vector<std::string> HostileKeys = {
    "Robert'); DROP TABLE kv;--",
    "x' OR '1'='1",
    "\"quoted\"",
    "; DELETE FROM kv",
    "?1",
    ":key",
    "%",
    "_",
    "key with spaces",
    "tab\tand\nnewline",
    "\xE3\x82\xB3\xE3\x83\x9F\xE3\x83\x83\xE3\x82\xAF",  // Japanese for "comic", in UTF-8
    "",
    "percent%d%s",
};

TEST_F(StoreValuesTest, KeysWithSqlTextAreStoredAsPlainKeys) {
    {
        KeyValueStore store = Open();
        store.SetInt("bystander", -1);
        for (std::size_t i = 0; i < HostileKeys.size(); ++i) {
            // Each key's value is its position in the list, so two keys that got mixed up would
            // show as a wrong number.
            store.SetInt(HostileKeys[i], static_cast<std::int64_t>(i));
        }
        ASSERT_TRUE(store.Flush());
        // Pasted into a quoted WHERE clause this key would match every row and empty the table.
        // The loop below checks that it removed only itself.
        store.DeleteKey("x' OR '1'='1");
        ASSERT_TRUE(store.Flush());
    }
    KeyValueStore store = Open();
    EXPECT_EQ(store.GetInt("bystander"), -1);
    for (std::size_t i = 0; i < HostileKeys.size(); ++i) {
        if (HostileKeys[i] == "x' OR '1'='1") {
            EXPECT_FALSE(store.HasKey(HostileKeys[i]));
        } else {
            EXPECT_EQ(store.GetInt(HostileKeys[i], -100), static_cast<std::int64_t>(i)) << HostileKeys[i];
        }
    }
    // The keys % and _ are in the store. If they were matched as LIKE patterns, %other and a would
    // be found.
    EXPECT_FALSE(store.HasKey("%other"));
    EXPECT_FALSE(store.HasKey("a"));
}

// The file must read plainly with the sqlite3 tool: one row per key, kind spelled out.
TEST_F(StoreValuesTest, FileLayoutIsPlainTable) {
    {
        KeyValueStore store = Open();
        store.SetInt("CurrencyInt", 250);
        ASSERT_TRUE(store.SetFloat("MusicVolume", 0.25));
        ASSERT_TRUE(store.Flush());
    }
    // Reads the file with plain SQLite and no store code, as the sqlite3 tool would, after the
    // store has closed.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(SaveFile().c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* rows = nullptr;
    // For an SQL NULL sqlite3_column_text returns a null pointer, which must not go into a
    // std::string. quote() gives the word NULL instead, and ORDER BY makes the row order certain.
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT key, kind, quote(ivalue), quote(fvalue) FROM kv ORDER BY key", -1, &rows,
                                 nullptr),
              SQLITE_OK);
    std::vector<std::string> seen;
    while (sqlite3_step(rows) == SQLITE_ROW) {
        std::string row;
        for (int column = 0; column < 4; ++column) {
            row += std::string(column ? "|" : "") + reinterpret_cast<const char*>(sqlite3_column_text(rows, column));
        }
        seen.push_back(row);
    }
    sqlite3_finalize(rows);

    sqlite3_stmt* mode = nullptr;
    // WAL mode is recorded in the database file, so this new connection reports what the store
    // chose.
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &mode, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(mode), SQLITE_ROW);
    // The text belongs to the statement, so it is copied before sqlite3_finalize frees it. Both
    // statements are finalized before sqlite3_close, which refuses to close while one is left.
    const std::string journal = reinterpret_cast<const char*>(sqlite3_column_text(mode, 0));
    sqlite3_finalize(mode);
    sqlite3_close(db);

    EXPECT_EQ(seen, (std::vector<std::string>{"CurrencyInt|int|250|NULL", "MusicVolume|float|NULL|0.25"}));
    EXPECT_EQ(journal, "wal");
}

TEST_F(StoreValuesTest, OpenCreatesMissingDirectories) {
    const std::filesystem::path nested = Directory() / "a" / "b" / "saves";
    KeyValueStore store = KeyValueStore::Open(nested, Quiet());
    EXPECT_EQ(store.FilePath(), nested / "progress.db");
    // Checked before anything is set: Open itself makes the folders and the file, not the first
    // flush.
    EXPECT_TRUE(std::filesystem::is_regular_file(nested / "progress.db"));
    store.SetInt("level", 2);
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(KeyValueStore::Open(nested, Quiet()).GetInt("level"), 2);
    EXPECT_TRUE(Heard.empty());
}

// With no file behind it a flush still succeeds and empties the pending list, and the values
// remain readable afterwards.
TEST(InMemoryStoreTest, WorksWithoutAFile) {
    KeyValueStore store = KeyValueStore::InMemory();
    EXPECT_TRUE(store.FilePath().empty());
    store.SetInt("coins", 3);
    store.DeleteKey("coins");
    store.SetInt("level", 2);
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(store.PendingCount(), 0u);
    EXPECT_EQ(store.GetInt("level"), 2);
    EXPECT_FALSE(store.HasKey("coins"));
    EXPECT_TRUE(store.Notices().empty());
}

// The value is still pending when the store is moved, so the new owner must take over the unsaved
// write as well as the file, and then be able to flush it.
TEST_F(StoreValuesTest, MovedStoreKeepsItsValues) {
    KeyValueStore first = Open();
    first.SetInt("coins", 8);
    KeyValueStore second = std::move(first);
    EXPECT_EQ(second.GetInt("coins"), 8);
    EXPECT_TRUE(second.Flush());
    EXPECT_EQ(Open().GetInt("coins"), 8);
}

}  // namespace
}  // namespace engine::test
