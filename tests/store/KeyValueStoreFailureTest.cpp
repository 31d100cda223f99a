/*
 * Checks what the store does when the disk or its permissions refuse it: a read-only save, a file
 * size limit, a save that cannot be read, a folder that cannot be made. Except for the last, each
 * test writes a good save in the parent, then opens it under bad conditions in a child process
 * whose body returns an error text, empty for success. The parent then opens the save again to see
 * what really reached the disk. Resource limits and the changed user end with the child, but
 * permission bits stay on disk.
 */
#include "ChildProcess.h"
#include "OrdinaryUser.h"
#include "SaveFiles.h"
#include "StoreFixture.h"

#include <sys/resource.h>
#include <csignal>
#include <string>
#include <vector>

namespace engine::test {
namespace {

namespace fs = std::filesystem;

class StoreFailureTest : public StoreFixture {
protected:
    // The store closes when the call returns, so a test starts from a committed save with no
    // connection of its own open. ASSERT_TRUE ends only this helper, not the test that called it.
    void WriteSave(std::int64_t coins) {
        KeyValueStore store = Open();
        store.SetInt("coins", coins);
        ASSERT_TRUE(store.Flush());
    }

    // Runs the body in a child that permissions apply to, and fails the test with its report.
    void ExpectChildSucceeds(const ChildProcess::Body& body) {
        const ChildProcess::Outcome outcome = RunInChild([&](ChildProcess& self) -> std::string {
            // Root is not bound by permission bits, so without this step the read-only and
            // unreadable cases would not fail as they must when the tests run as root. It has to
            // come before the body opens a store.
            if (std::string error = OrdinaryUser::Become(); !error.empty()) {
                return error;
            }
            return body(self);
        });
        // A body that returns an error text and a child that dies by a signal both fail here. The
        // signal number is printed when there is no text to show.
        EXPECT_TRUE(outcome.Exited && outcome.ExitCode == 0)
            << (outcome.Failure.empty() ? "child died by signal " + std::to_string(outcome.Signal) : outcome.Failure);
    }
};

// Notices heard inside a child, with a check that reports in words.
struct ChildNotices {
    std::vector<std::string> Heard;

    // The callback keeps a pointer to this object, so it must stay in place and outlive the store.
    // The tests declare it before the store, which destroys it after.
    KeyValueStore::Options Options() {
        KeyValueStore::Options options;
        options.OnNotice = [this](const std::string& notice) { Heard.push_back(notice); };
        return options;
    }

    // The count covers the whole session, not the time since the last check: Expect(1, ...) after
    // a second failed flush proves that no second notice came. Only the newest notice is searched
    // for the text, and an empty result means all is well.
    std::string Expect(std::size_t count, const std::string& lastContains) const {
        if (Heard.size() != count) {
            return "expected " + std::to_string(count) + " notices, got " + std::to_string(Heard.size()) +
                   (Heard.empty() ? "" : ", last: " + Heard.back());
        }
        if (count > 0 && Heard.back().find(lastContains) == std::string::npos) {
            return "notice lacks '" + lastContains + "': " + Heard.back();
        }
        return {};
    }
};

// Changes the owner's write bit and leaves the others alone. Errors are dropped because a side
// file of the save may not exist.
void SetWritable(const fs::path& file, bool writable) {
    std::error_code ignored;
    fs::permissions(file, fs::perms::owner_write, writable ? fs::perm_options::add : fs::perm_options::remove, ignored);
}

void SetSaveWritable(const fs::path& file, bool writable) {
    // In WAL mode SQLite works with two files beside the database, so all three must change
    // together for the save to be wholly read-only or wholly writable.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        SetWritable(file.string() + suffix, writable);
    }
}

// The notices go from one for the first failure, to still one after the same failure again, to two
// when saving works. Three keys are set along the way and all must arrive in the one flush that
// succeeds.
TEST_F(StoreFailureTest, ReadOnlyFileKeepsWritesPendingUntilAFlushSucceeds) {
    WriteSave(10);
    const fs::path directory = Directory();
    const fs::path file = SaveFile();
    ExpectChildSucceeds([&](ChildProcess&) -> std::string {
        SetSaveWritable(file, false);
        ChildNotices notices;
        KeyValueStore store = KeyValueStore::Open(directory, notices.Options());
        if (std::string wrong = notices.Expect(0, ""); !wrong.empty()) {
            return "a read-only save should still open: " + wrong;
        }
        if (store.GetInt("coins") != 10) {
            return "the saved value was not read";
        }
        store.SetInt("coins", 11);
        store.SetInt("level", 2);
        if (store.Flush()) {
            return "flush to a read-only file reported success";
        }
        if (std::string wrong = notices.Expect(1, "could not be saved"); !wrong.empty()) {
            return wrong;
        }
        if (notices.Heard.back().find("read-only") == std::string::npos) {
            return "the notice does not say why: " + notices.Heard.back();
        }
        if (store.PendingCount() != 2 || store.GetInt("coins") != 11) {
            return "the failed writes are no longer pending";
        }
        // Joins the two writes left over from the failed flush, so a store that dropped the old
        // batch when it took a new one would lose coins and level.
        store.SetInt("stars", 3);
        if (store.Flush()) {
            return "second flush to a read-only file reported success";
        }
        if (std::string wrong = notices.Expect(1, "could not be saved"); !wrong.empty()) {
            return "the same failure was told twice: " + wrong;
        }
        // The store is not opened again by the test: the one that began with a read-only file has
        // to recover by itself.
        SetSaveWritable(file, true);
        if (!store.Flush()) {
            return "flush after making the file writable failed: " + store.LastNotice();
        }
        if (std::string wrong = notices.Expect(2, "saved again"); !wrong.empty()) {
            return wrong;
        }
        return store.PendingCount() == 0 ? "" : "writes still pending after a successful flush";
    });
    KeyValueStore store = Open();
    EXPECT_EQ(store.GetInt("coins"), 11);
    EXPECT_EQ(store.GetInt("level"), 2);
    EXPECT_EQ(store.GetInt("stars"), 3);
}

// A failed flush writes nothing at all: not the first half of the batch either.
TEST_F(StoreFailureTest, FullDiskFlushFailsWholeAndLaterSucceeds) {
    constexpr int BatchKeys = 3000;
    WriteSave(10);
    const fs::path directory = Directory();
    ExpectChildSucceeds([&](ChildProcess&) -> std::string {
        // Past the limit a write fails with EFBIG instead of killing the process.
        std::signal(SIGXFSZ, SIG_IGN);
        ChildNotices notices;
        KeyValueStore store = KeyValueStore::Open(directory, notices.Options());
        rlimit original{};
        getrlimit(RLIMIT_FSIZE, &original);
        rlimit tiny = original;
        // Lowers only the soft limit to 65536 bytes per file; the hard limit stays, so an ordinary
        // user may raise it again. The 3000 keys have at least 55 characters each, 165000 bytes of
        // key text, which cannot fit.
        tiny.rlim_cur = 64 * 1024;
        if (setrlimit(RLIMIT_FSIZE, &tiny) != 0) {
            return "setrlimit failed";
        }
        store.SetInt("coins", 11);
        for (int i = 0; i < BatchKeys; ++i) {
            store.SetInt("batch-" + std::to_string(i) + "-padding-to-make-the-batch-larger-than-the-limit", i);
        }
        if (store.Flush()) {
            return "flush past the file size limit reported success";
        }
        if (std::string wrong = notices.Expect(1, "disk is full"); !wrong.empty()) {
            return wrong;
        }
        // The batch keys plus coins: 3001 writes still waiting.
        if (store.PendingCount() != BatchKeys + 1) {
            return "the failed writes are no longer pending";
        }
        return {};
    });
    {
        // Coins was set before the batch keys, so finding 10 and not 11 shows that the early part
        // of the batch was not kept either.
        KeyValueStore store = Open();
        EXPECT_EQ(store.GetInt("coins"), 10);
        EXPECT_FALSE(store.HasKey("batch-0-padding-to-make-the-batch-larger-than-the-limit"));
    }

    // Repeats the failure in a new session, then makes room while the store is still open. Coins
    // is not set this time, so it must still be 10 at the end.
    ExpectChildSucceeds([&](ChildProcess&) -> std::string {
        std::signal(SIGXFSZ, SIG_IGN);
        ChildNotices notices;
        KeyValueStore store = KeyValueStore::Open(directory, notices.Options());
        rlimit original{};
        getrlimit(RLIMIT_FSIZE, &original);
        rlimit tiny = original;
        tiny.rlim_cur = 64 * 1024;
        setrlimit(RLIMIT_FSIZE, &tiny);
        for (int i = 0; i < BatchKeys; ++i) {
            store.SetInt("batch-" + std::to_string(i) + "-padding-to-make-the-batch-larger-than-the-limit", i);
        }
        if (store.Flush()) {
            return "flush past the file size limit reported success";
        }
        setrlimit(RLIMIT_FSIZE, &original);
        if (!store.Flush()) {
            return "flush after room was made failed: " + store.LastNotice();
        }
        // One notice for the full disk and one for the recovery.
        return notices.Expect(2, "saved again");
    });
    KeyValueStore store = Open();
    EXPECT_EQ(store.GetInt("coins"), 10);
    // Samples seven keys, 0, 499 and so on up to 2994, which covers both ends of the batch without
    // 3000 lookups.
    for (int i = 0; i < BatchKeys; i += 499) {
        EXPECT_EQ(store.GetInt("batch-" + std::to_string(i) + "-padding-to-make-the-batch-larger-than-the-limit", -1),
                  i);
    }
}

struct UnreadableCase {
    const char* Name;
    fs::perms FilePermissions;
    fs::perms DirectoryPermissions;
};

// A save that exists but cannot be read must survive the session untouched. A folder without
// write permission belongs here too: SQLite needs to make its -shm file to read a WAL database.
const std::vector<UnreadableCase> UnreadableCases = {
    {"file without permissions", fs::perms::none, fs::perms::owner_all},
    {"folder without write permission", fs::perms::owner_read | fs::perms::owner_write,
     fs::perms::owner_read | fs::perms::owner_exec},
};

TEST_F(StoreFailureTest, UnreadableSaveIsLeftAloneAndTheSessionDoesNotSave) {
    WriteSave(10);
    const fs::path directory = Directory();
    const fs::path file = SaveFile();
    for (const UnreadableCase& c : UnreadableCases) {
        SCOPED_TRACE(c.Name);
        // Taken anew for each case, because the Open at the end of the previous round may itself
        // have touched the file.
        const std::string before = SaveFiles::Read(file);
        ExpectChildSucceeds([&](ChildProcess&) -> std::string {
            fs::permissions(file, c.FilePermissions);
            fs::permissions(directory, c.DirectoryPermissions);
            ChildNotices notices;
            KeyValueStore store = KeyValueStore::Open(directory, notices.Options());
            if (std::string wrong = notices.Expect(1, "could not be opened"); !wrong.empty()) {
                return wrong;
            }
            if (notices.Heard.back().find(file.string()) == std::string::npos ||
                notices.Heard.back().find("stays as it is") == std::string::npos) {
                return "the notice does not name the file or say it is kept: " + notices.Heard.back();
            }
            if (store.CanSave() || store.HasKey("coins")) {
                return "the store should run empty and without saving";
            }
            // The flush must fail without a further notice, since the one given at opening already
            // told the player; the count below stays at 1.
            store.SetInt("coins", 1);
            if (store.Flush() || store.GetInt("coins") != 1) {
                return "an unsaving session must fail its flush but keep the value in memory";
            }
            return notices.Expect(1, "could not be opened");
        });
        // The child's permission changes outlast it, so they are undone before the parent reads
        // the save and before the next case starts.
        fs::permissions(directory, fs::perms::owner_all);
        fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_TRUE(SaveFiles::Read(file) == before) << "the save file was changed";
        EXPECT_TRUE(SaveFiles::DamagedCopies(directory).empty());
        EXPECT_EQ(Open().GetInt("coins"), 10);
    }
}

// A plain file stands where a parent folder is needed. That stops even root, so no child process
// is used.
TEST_F(StoreFailureTest, DirectoryThatCannotBeMadeMeansNoSaving) {
    SaveFiles::Write(Directory() / "plainfile", "x");
    KeyValueStore store = KeyValueStore::Open(Directory() / "plainfile" / "saves", Quiet());
    EXPECT_FALSE(store.CanSave());
    ASSERT_EQ(Heard.size(), 1u);
    EXPECT_NE(Heard[0].find("cannot be saved in"), std::string::npos) << Heard[0];
    store.SetInt("coins", 3);
    EXPECT_FALSE(store.Flush());
    EXPECT_EQ(store.GetInt("coins"), 3);
    EXPECT_EQ(store.PendingCount(), 1u);
}

}  // namespace
}  // namespace engine::test
