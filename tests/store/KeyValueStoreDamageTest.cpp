/*
 * Checks what the key-value store does when it opens a save it cannot use: the file and its log
 * are moved aside unchanged, one notice is given and an empty store takes over. Most kinds of
 * damage sit in a table that a single test walks through, recording the bytes before the open and
 * comparing them afterwards. Separate tests cover an empty file, the names of moved files, the
 * default notice and a folder that forbids renaming. Notices collect in Heard, which is cleared
 * before an open whose notices are to be judged.
 */
#include "ChildProcess.h"
#include "OrdinaryUser.h"
#include "SaveFiles.h"
#include "StoreFixture.h"

#include <ctime>
#include <functional>
#include <regex>
#include <string>
#include <vector>

namespace engine::test {
namespace {

// WriteHealthySave is public because the damage lambdas, which are not members, call it on the
// running test.
class StoreDamageTest : public StoreFixture {
public:
    // A real save of many pages, closed cleanly so that everything is in the main file.
    void WriteHealthySave() {
        KeyValueStore store = Open();
        for (int i = 0; i < 400; ++i) {
            store.SetInt("station-" + std::to_string(i) + "-with-a-long-key-name-to-fill-pages", i);
        }
        ASSERT_TRUE(store.Flush());
    }

protected:
    void ExpectFreshStoreWorks() {
        {
            // This store closes at the end of the block, so the second open has to find the value
            // in the file. The old key must be gone, or damaged data has leaked into the fresh
            // save.
            KeyValueStore store = Open();
            EXPECT_FALSE(store.HasKey("station-1-with-a-long-key-name-to-fill-pages"));
            store.SetInt("afterDamage", 5);
            ASSERT_TRUE(store.Flush());
        }
        Heard.clear();
        KeyValueStore store = Open();
        EXPECT_EQ(store.GetInt("afterDamage"), 5);
        // The message is evaluated only when the check fails, so front is not called on an empty
        // list.
        EXPECT_TRUE(Heard.empty()) << Heard.front();
    }
};

// Damage has to leave a file at the given path, since the test reads it before opening the store.
struct DamageCase {
    const char* Name;
    std::function<void(StoreDamageTest&, const std::filesystem::path&)> Damage;
};

// A linear congruential generator with a fixed seed gives the same bytes on every run, so failures
// can be repeated. The bits above the lowest 16 are used because the low bits of such a generator
// repeat after short periods. A shorter result equals the start of a longer one.
std::string Garbage(std::size_t size) {
    std::string bytes(size, '\0');
    unsigned state = 12345;
    for (char& c : bytes) {
        state = state * 1103515245u + 12345u;
        c = static_cast<char>(state >> 16);
    }
    return bytes;
}

const std::vector<DamageCase> DamageCases = {
    {"garbage bytes",
     [](StoreDamageTest&, const std::filesystem::path& file) { SaveFiles::Write(file, Garbage(8192)); }},
    {"plain text", [](StoreDamageTest&, const std::filesystem::path& file) { SaveFiles::Write(file, "coins=100\n"); }},
    {"truncated to half",
     [](StoreDamageTest& test, const std::filesystem::path& file) {
         test.WriteHealthySave();
         const std::string bytes = SaveFiles::Read(file);
         // The header survives, so the file still begins like a database, but the pages of its
         // second half are gone.
         SaveFiles::Write(file, bytes.substr(0, bytes.size() / 2));
     }},
    {"truncated inside the header",
     [](StoreDamageTest& test, const std::filesystem::path& file) {
         test.WriteHealthySave();
         SaveFiles::Write(file, SaveFiles::Read(file).substr(0, 50));
     }},
    {"page overwritten",
     [](StoreDamageTest& test, const std::filesystem::path& file) {
         test.WriteHealthySave();
         std::string bytes = SaveFiles::Read(file);
         // Pages count from 1, so offset 12288 is the start of page 4 at 4096 bytes a page.
         // replace throws if that lies past the end; 400 keys of about 45 characters, some 18 KB,
         // keep the file long enough. The size does not change, so only the content shows the
         // damage.
         bytes.replace(4096 * 3, 4096, Garbage(4096));
         SaveFiles::Write(file, bytes);
     }},
    {"damaged page with newer changes in the log",
     [](StoreDamageTest& test, const std::filesystem::path& file) {
         test.WriteHealthySave();
         // The hyphen after the 1 limits the pattern to a single row; station-10 and station-100
         // do not match.
         SaveFiles::Execute(file, "UPDATE kv SET ivalue = -1 WHERE key LIKE 'station-1-%'", true);
         // Page 2 is the table's root; the update only touched a leaf, so the log cannot mask it.
         std::string bytes = SaveFiles::Read(file);
         bytes.replace(4096, 4096, Garbage(4096));
         SaveFiles::Write(file, bytes);
     }},
    {"emptied file beside a log that holds changes",
     [](StoreDamageTest& test, const std::filesystem::path& file) {
         test.WriteHealthySave();
         SaveFiles::Execute(file, "UPDATE kv SET ivalue = -1 WHERE key LIKE 'station-1-%'", true);
         // An empty file alone counts as a new save, but the log beside it still holds changes, so
         // here it must be treated as damage.
         SaveFiles::Write(file, "");
     }},
    {"row that breaks the table's checks",
     [](StoreDamageTest& test, const std::filesystem::path& file) {
         test.WriteHealthySave();
         SaveFiles::Execute(file,
                            "PRAGMA ignore_check_constraints = 1;"
                            "INSERT INTO kv VALUES ('mismatch', 'float', 7, NULL);");
     }},
    {"another program's database",
     [](StoreDamageTest&, const std::filesystem::path& file) {
         // A sound database without a kv table: it has to be kept as found, not written into.
         SaveFiles::Execute(file, "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('a', 1);");
     }},
    {"our table in a newer layout version",
     [](StoreDamageTest& test, const std::filesystem::path& file) {
         test.WriteHealthySave();
         // The rows are untouched and only the version number differs, so the store must look at
         // the version before it accepts the data.
         SaveFiles::Execute(file, "PRAGMA user_version = 2;");
     }},
    {"kv table with other columns",
     [](StoreDamageTest& test, const std::filesystem::path& file) {
         test.WriteHealthySave();
         // The table's name and key column still fit, so a check for the name alone would let this
         // file through.
         SaveFiles::Execute(file, "DROP TABLE kv; CREATE TABLE kv(key TEXT PRIMARY KEY, value);");
     }},
    {"kv table missing",
     [](StoreDamageTest& test, const std::filesystem::path& file) {
         test.WriteHealthySave();
         SaveFiles::Execute(file, "DROP TABLE kv; CREATE TABLE other(x);");
     }},
};

TEST_F(StoreDamageTest, DamagedFileIsMovedAsideAndTheStoreStartsFresh) {
    // regex_match needs the whole name to fit, so a counter such as -2 at the end would fail. None
    // is expected, as the folder is emptied before each case.
    const std::regex asideName(R"(progress\.db\.damaged-\d{8}-\d{6})");
    for (const DamageCase& c : DamageCases) {
        SCOPED_TRACE(c.Name);
        for (const auto& old : std::filesystem::directory_iterator(Directory())) {
            std::filesystem::remove(old.path());
        }
        Heard.clear();
        c.Damage(*this, SaveFile());
        // Cleared a second time because preparing a case may open a store itself, and its notices
        // are not the ones under test.
        Heard.clear();
        const std::string damagedBytes = SaveFiles::Read(SaveFile());
        const std::filesystem::path log = SaveFile().string() + "-wal";
        // An empty string stands for a case without a log, and the comparison of logs below is
        // then skipped.
        const std::string logBytes = std::filesystem::exists(log) ? SaveFiles::Read(log) : std::string();

        {
            // The store lives in this block only, so it is closed before ExpectFreshStoreWorks
            // opens the same folder.
            KeyValueStore store = Open();
            const std::vector<std::filesystem::path> copies = SaveFiles::DamagedCopies(Directory());
            ASSERT_EQ(copies.size(), 1u);
            EXPECT_TRUE(std::regex_match(copies[0].filename().string(), asideName)) << copies[0];
            // Comparing inside EXPECT_TRUE makes a failure print the message below instead of
            // kilobytes of binary data.
            EXPECT_TRUE(SaveFiles::Read(copies[0]) == damagedBytes)
                << "the moved file is not the damaged file as found";
            if (!logBytes.empty()) {
                EXPECT_TRUE(SaveFiles::Read(copies[0].string() + "-wal") == logBytes)
                    << "the log was not moved as found";
            }
            const std::string expected = "Your saved progress could not be read and was moved to " +
                                         copies[0].string() + "; the game starts fresh.";
            ASSERT_EQ(Heard.size(), 1u);
            EXPECT_EQ(Heard[0], expected);
            EXPECT_EQ(store.LastNotice(), expected);
            EXPECT_TRUE(store.CanSave());
        }
        ExpectFreshStoreWorks();
    }
}

TEST_F(StoreDamageTest, EmptyFileIsANewSaveNotADamagedOne) {
    SaveFiles::Write(SaveFile(), "");
    KeyValueStore store = Open();
    EXPECT_TRUE(Heard.empty());
    EXPECT_TRUE(SaveFiles::DamagedCopies(Directory()).empty());
    store.SetInt("coins", 1);
    ASSERT_TRUE(store.Flush());
    // Opened anew, so the value has to come from the file and not from the first store's memory.
    EXPECT_EQ(Open().GetInt("coins"), 1);
}

std::chrono::system_clock::time_point LocalTime(int year, int month, int day, int hour, int minute, int second) {
    std::tm local{};
    // tm counts years from 1900 and months from 0, so 2024 becomes 124 and March becomes 2. The -1
    // below lets mktime work out daylight saving, so the result is right in the machine's own time
    // zone.
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    local.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&local));
}

TEST_F(StoreDamageTest, AsideNameCarriesTheLocalTimeAndACounterWhenTaken) {
    KeyValueStore::Options options = Quiet();
    // With the clock standing still, all three rounds want the same name and the counter has to
    // tell them apart, starting at 2.
    options.Now = [] { return LocalTime(2024, 3, 5, 14, 15, 16); };
    const std::vector<std::string> expected = {
        "progress.db.damaged-20240305-141516",
        "progress.db.damaged-20240305-141516-2",
        "progress.db.damaged-20240305-141516-3",
    };
    for (std::size_t round = 0; round < expected.size(); ++round) {
        // The text differs in each round, so a copy holding the wrong round's bytes would be
        // noticed.
        const std::string bytes = "damage number " + std::to_string(round);
        SaveFiles::Write(SaveFile(), bytes);
        KeyValueStore store = KeyValueStore::Open(Directory(), options);
        const std::filesystem::path aside = Directory() / expected[round];
        EXPECT_EQ(SaveFiles::Read(aside), bytes);
        EXPECT_NE(store.LastNotice().find(aside.string()), std::string::npos) << store.LastNotice();
    }
    // All three copies must still be there at the end; a later round may not replace an earlier
    // one.
    EXPECT_EQ(SaveFiles::DamagedCopies(Directory()).size(), expected.size());
}

// The write-ahead log may hold the newest part of the damaged save, and replayed into the fresh
// file it would bring the damage back; it must travel with the file.
TEST_F(StoreDamageTest, WriteAheadLogIsMovedWithTheDamagedFile) {
    // Neither file was ever a real save, so the log has to be moved without being understood.
    const std::string log = Garbage(4096);
    SaveFiles::Write(SaveFile(), Garbage(8192));
    SaveFiles::Write(Directory() / "progress.db-wal", log);
    {
        KeyValueStore store = Open();
        const std::vector<std::filesystem::path> copies = SaveFiles::DamagedCopies(Directory());
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_TRUE(SaveFiles::Read(copies[0].string() + "-wal") == log) << "the log was not moved as found";
        store.SetInt("coins", 2);
        ASSERT_TRUE(store.Flush());
    }
    EXPECT_EQ(Open().GetInt("coins"), 2);
}

TEST_F(StoreDamageTest, DefaultNoticeHandlerPrintsToStderr) {
    SaveFiles::Write(SaveFile(), "not a database");
    ::testing::internal::CaptureStderr();
    // Opening without options leaves the notice to the built-in handler. It is given during Open,
    // so the capture has to be running by now.
    KeyValueStore store = KeyValueStore::Open(Directory());
    const std::string printed = ::testing::internal::GetCapturedStderr();
    // Needed before the search below, because an empty notice would be found in any text.
    ASSERT_FALSE(store.LastNotice().empty());
    EXPECT_NE(printed.find(store.LastNotice()), std::string::npos) << printed;
}

// When the damaged file cannot be renamed (read-only folder), it must not be overwritten either.
TEST_F(StoreDamageTest, DamagedFileThatCannotBeMovedIsLeftAloneAndNothingIsSaved) {
    const std::string bytes = Garbage(8192);
    SaveFiles::Write(SaveFile(), bytes);
    const std::filesystem::path directory = Directory();
    const ChildProcess::Outcome outcome = RunInChild([&](ChildProcess&) -> std::string {
        // A privileged user can rename files even in a read-only folder, so the rights are given
        // up first, or the move would succeed.
        if (std::string error = OrdinaryUser::Become(); !error.empty()) {
            return error;
        }
        // Without write permission the folder can be listed and its files opened, but no entry can
        // be renamed or created.
        std::filesystem::permissions(directory,
                                     std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        std::vector<std::string> notices;
        KeyValueStore::Options options;
        options.OnNotice = [&](const std::string& notice) { notices.push_back(notice); };
        KeyValueStore store = KeyValueStore::Open(directory, options);
        if (store.CanSave()) {
            return "the store claims it can save over an unmovable damaged file";
        }
        if (notices.size() != 1 || notices[0].find("could not be moved aside") == std::string::npos ||
            notices[0].find("stays as it is") == std::string::npos) {
            return "unexpected notices: " + (notices.empty() ? std::string("none") : notices.back());
        }
        // Values still work in memory for this run, but Flush has to admit that nothing reached
        // the disk.
        store.SetInt("coins", 1);
        if (store.Flush()) {
            return "flush reported success without a file";
        }
        if (store.GetInt("coins") != 1) {
            return "the unsaved value is not readable";
        }
        return {};
    });
    ASSERT_TRUE(outcome.Exited && outcome.ExitCode == 0) << outcome.Failure;
    // Checked after the child has ended, so these are the bytes it left on disk: no overwrite and
    // no copy.
    EXPECT_EQ(SaveFiles::Read(SaveFile()), bytes);
    EXPECT_TRUE(SaveFiles::DamagedCopies(Directory()).empty());
}

}  // namespace
}  // namespace engine::test
