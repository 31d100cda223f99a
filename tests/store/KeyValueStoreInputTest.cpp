/*
 * Checks how the store copes with values and surroundings that do not suit it: numbers too large
 * for 32 bits or of the wrong kind, a write lock held elsewhere, a second running copy, and a
 * read-only folder. A test first flushes a save, then lets a later store, a child process or a raw
 * SQLite connection meet the same file. Many checks compare a notice word for word, so a change to
 * the store's wording must be made here too.
 */
#include "ChildProcess.h"
#include "OrdinaryUser.h"
#include "StoreFixture.h"

#include <sqlite3.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace engine::test {
namespace {

namespace fs = std::filesystem;
using StoreInputTest = StoreFixture;

// A value in the file that the game reads as a 32-bit integer or float.
struct SavedValueCase {
    // Also becomes the end of the test's name, where GoogleTest accepts only letters, digits and
    // underscores.
    std::string Name;
    std::function<void(KeyValueStore&)> Write;   // puts the value in the file
    std::function<double(KeyValueStore&)> Read;  // what the game reads
    // A double holds every 32-bit integer and every float exactly, so one field can serve both
    // kinds of read without rounding.
    double Used;
    std::string Notice;  // empty: none
};

class SavedValues : public StoreFixture, public ::testing::WithParamInterface<SavedValueCase> {};

// Writes the value in one session and reads it twice in the next. The second read must give the
// same result without a second notice, and neither read may leave a write pending.
TEST_P(SavedValues, ThatDoNotFitAreClampedAndToldNeverResetOrWrittenBack) {
    const SavedValueCase& c = GetParam();
    {
        KeyValueStore store = Open();
        c.Write(store);
        ASSERT_TRUE(store.Flush());
    }
    KeyValueStore store = Open();
    EXPECT_EQ(c.Read(store), c.Used);
    EXPECT_EQ(c.Read(store), c.Used);
    EXPECT_EQ(Heard, c.Notice.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.Notice})
        << "told once, however often it is read";
    EXPECT_EQ(store.PendingCount(), 0u) << "reading writes nothing back";
}

// Out-of-range values go to the nearest limit: 2 to the 40th, 1099511627776, is read as
// 2147483647. Decimals lose their fraction, 12.75 giving 12, and -1e300 is both cut and clamped
// but told in one notice. The last two cases convert exactly and stay silent. GetInt32 thus
// converts a saved float, where the 64-bit GetInt gives its default.
INSTANTIATE_TEST_SUITE_P(
    Table, SavedValues,
    ::testing::Values(
        SavedValueCase{"IntBeyond32Bits", [](KeyValueStore& s) { s.SetInt("CurrencyInt", std::int64_t{1} << 40); },
                       [](KeyValueStore& s) { return s.GetInt32("CurrencyInt", 0); }, 2147483647.0,
                       "The saved value of 'CurrencyInt' is 1099511627776, more than the game can hold; it is read as "
                       "2147483647."},
        SavedValueCase{"IntBelow32Bits", [](KeyValueStore& s) { s.SetInt("CurrencyInt", -(std::int64_t{1} << 40)); },
                       [](KeyValueStore& s) { return s.GetInt32("CurrencyInt", 0); }, -2147483648.0,
                       "The saved value of 'CurrencyInt' is -1099511627776, more than the game can hold; it is read as "
                       "-2147483648."},
        SavedValueCase{"FloatWhereAnIntBelongs", [](KeyValueStore& s) { s.SetFloat("CurrencyInt", 12.75); },
                       [](KeyValueStore& s) { return s.GetInt32("CurrencyInt", 0); }, 12.0,
                       "The saved value of 'CurrencyInt' is a decimal number (12.75) where the game keeps a whole "
                       "number; it is read as 12."},
        SavedValueCase{"HugeFloatWhereAnIntBelongs", [](KeyValueStore& s) { s.SetFloat("CurrencyInt", -1e300); },
                       [](KeyValueStore& s) { return s.GetInt32("CurrencyInt", 0); }, -2147483648.0,
                       "The saved value of 'CurrencyInt' is a decimal number (-1e+300) where the game keeps a whole "
                       "number; it is read as -2147483648."},
        SavedValueCase{"FloatBeyondFloatRange", [](KeyValueStore& s) { s.SetFloat("MusicMul", 1e300); },
                       [](KeyValueStore& s) { return s.GetFloat32("MusicMul", 1.0f); },
                       static_cast<double>(std::numeric_limits<float>::max()),
                       "The saved value of 'MusicMul' is 1e+300, more than the game can hold; it is read as "
                       "3.4028234663852886e+38."},
        SavedValueCase{"IntThatFits", [](KeyValueStore& s) { s.SetInt("CurrencyInt", -7); },
                       [](KeyValueStore& s) { return s.GetInt32("CurrencyInt", 0); }, -7.0, ""},
        SavedValueCase{"IntWhereAFloatBelongs", [](KeyValueStore& s) { s.SetInt("MusicMul", 1); },
                       [](KeyValueStore& s) { return s.GetFloat32("MusicMul", 0.5f); }, 1.0, ""}),
    [](const auto& info) { return info.param.Name; });

// Three sessions: one saves the large number, one reads it clamped, one reads it in full. A store
// that replaced the value with its clamped form would lose the original for good.
TEST_F(StoreInputTest, ClampedValuesStayInTheFileUntilTheGameWritesTheKey) {
    {
        KeyValueStore store = Open();
        store.SetInt("CurrencyInt", std::int64_t{1} << 40);
        ASSERT_TRUE(store.Flush());
    }
    {
        KeyValueStore store = Open();
        EXPECT_EQ(store.GetInt32("CurrencyInt"), 2147483647);
        // Gives the session something to save, so the test also covers a real flush after the
        // clamped read, not only an idle one.
        store.SetInt("Other", 1);
        ASSERT_TRUE(store.Flush());
    }
    EXPECT_EQ(Open().GetInt("CurrencyInt"), std::int64_t{1} << 40);
}

// Holds the save file's write lock from another connection, as another program would.
class WriteLockHolder {
public:
    explicit WriteLockHolder(const fs::path& file) {
        sqlite3_open(file.c_str(), &_db);
        // BEGIN IMMEDIATE takes the write lock at once, while a plain BEGIN would wait for the
        // first write. In WAL mode others can still read. If the open failed, this fails as well
        // and _ok stays false.
        _ok = sqlite3_exec(_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~WriteLockHolder() { sqlite3_close(_db); }
    // Tells whether the lock was obtained in the constructor; Release does not change it.
    bool Holding() const { return _ok; }
    void Release() { sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr); }

private:
    sqlite3* _db = nullptr;
    bool _ok = false;
};

// Covers both ways of trying, Flush and RetryFailedFlush, first while the lock is held and then
// the retry after it is released.
TEST_F(StoreInputTest, AFlushThatCannotGetTheWriteLockReturnsAtOnceAndIsRetriedLater) {
    KeyValueStore store = Open();
    store.SetInt("coins", 1);
    ASSERT_TRUE(store.Flush());

    WriteLockHolder other(SaveFile());
    ASSERT_TRUE(other.Holding());
    store.SetInt("coins", 2);
    // The clock runs over both attempts, so together they must stay below 500 ms. A steady clock
    // is used because a change of the system time cannot disturb it.
    const auto before = std::chrono::steady_clock::now();
    EXPECT_FALSE(store.Flush());
    EXPECT_FALSE(store.RetryFailedFlush());
    const auto waited = std::chrono::steady_clock::now() - before;
    EXPECT_LT(waited, std::chrono::milliseconds(500)) << "a frame would have stalled for the busy timeout";
    EXPECT_EQ(store.PendingCount(), 1u);
    EXPECT_EQ(store.GetInt("coins"), 2);
    // Two attempts failed for the same reason, yet one notice is expected.
    ASSERT_EQ(Heard.size(), 1u);
    EXPECT_EQ(Heard[0], "Another program is holding the save file " + SaveFile().string() +
                            "; your progress will be saved as soon as it lets go.");

    // Nothing is set between the release and the retry, so the value 2 that gets saved is the one
    // kept from the failed flush.
    other.Release();
    EXPECT_TRUE(store.RetryFailedFlush());
    EXPECT_EQ(store.PendingCount(), 0u);
    EXPECT_EQ(Heard.back(), "Your progress is being saved again.");
    EXPECT_EQ(Open().GetInt("coins"), 2);
}

TEST_F(StoreInputTest, ASecondCopyOfTheGameReadsTheSaveButDoesNotWriteIt) {
    {
        KeyValueStore store = Open();
        store.SetInt("coins", 5);
        ASSERT_TRUE(store.Flush());
    }
    // Has to stay open while the child runs: it is the other copy that the child's notice speaks
    // of.
    KeyValueStore first = Open();
    const fs::path directory = Directory();
    const ChildProcess::Outcome outcome = RunInChild([&](ChildProcess&) -> std::string {
        std::vector<std::string> heard;
        KeyValueStore::Options options;
        options.OnNotice = [&](const std::string& notice) { heard.push_back(notice); };
        KeyValueStore second = KeyValueStore::Open(directory, options);
        const std::string expected = "Your saved progress in " + directory.string() +
                                     " is in use by another copy of the game that is running. It was read, but this "
                                     "session will not be saved.";
        if (heard != std::vector<std::string>{expected})
            return "notices: " + (heard.empty() ? std::string("none") : heard.back());
        if (second.CanSave()) return "the second copy claims it can save";
        if (second.GetInt("coins") != 5) return "the second copy did not read the save";
        // The flush must refuse this value, and the last line of the test proves it: coins is
        // still 5, not 99.
        second.SetInt("coins", 99);
        if (second.Flush()) return "the second copy flushed";
        return {};
    });
    ASSERT_TRUE(outcome.Exited && outcome.ExitCode == 0) << outcome.Failure;
    first.SetInt("level", 3);
    EXPECT_TRUE(first.Flush()) << "the first copy saves as before";
    EXPECT_EQ(Open().GetInt("coins"), 5);
}

// Differs from the folder case in the failure tests, where the lock file is not removed, the save
// keeps its write bit and the store runs empty. Here both are gone and the save must still be
// read.
TEST_F(StoreInputTest, AReadOnlySaveFolderIsStillReadAndTheNoticeSaysReadOnly) {
    {
        KeyValueStore store = Open();
        store.SetInt("coins", 8);
        ASSERT_TRUE(store.Flush());
    }
    // What a read-only file system leaves: the save and no way to write beside it.
    fs::remove(Directory() / KeyValueStore::LockFileName);
    const fs::path directory = Directory();
    const ChildProcess::Outcome outcome = RunInChild([&](ChildProcess&) -> std::string {
        if (std::string error = OrdinaryUser::Become(); !error.empty()) return error;
        // Read and execute let the child list and enter the folder but create nothing in it. The
        // next line still works, because changing a file's mode needs no write permission on its
        // folder.
        fs::permissions(directory, fs::perms::owner_read | fs::perms::owner_exec);
        fs::permissions(directory / KeyValueStore::FileName, fs::perms::owner_read);
        std::vector<std::string> heard;
        KeyValueStore::Options options;
        options.OnNotice = [&](const std::string& notice) { heard.push_back(notice); };
        KeyValueStore store = KeyValueStore::Open(directory, options);
        const std::string expected = "Your saved progress in " + directory.string() +
                                     " is in a read-only folder (Permission denied). It was read, but this session "
                                     "will not be saved.";
        if (heard != std::vector<std::string>{expected})
            return "notices: " + (heard.empty() ? std::string("none") : heard.back());
        if (store.GetInt("coins") != 8) return "the save was not read";
        return {};
    });
    // Comes before the assertion, which would otherwise end the test with the folder still locked.
    fs::permissions(directory, fs::perms::owner_all);
    ASSERT_TRUE(outcome.Exited && outcome.ExitCode == 0) << outcome.Failure;
}

}  // namespace
}  // namespace engine::test
