/*
 * Keeps key-value progress in memory and writes it to a database file when asked. Setters and
 * DeleteKey only queue changes in Pending; reads go through Find, which looks at Pending before
 * Saved; a successful Flush writes Pending and then merges it into Saved. Opening takes a process
 * lock first, then connects and reads. A damaged file is moved aside for a fresh one, while other
 * trouble turns saving off and posts a notice. A store without a database merges on Flush without
 * writing.
 */
#include "engine/store/KeyValueStore.h"

#include "engine/base/Log.h"
#include "engine/store/DamagedSaveMover.h"
#include "engine/store/NoticeBoard.h"
#include "engine/store/ProgressDatabase.h"
#include "engine/store/StoreValue.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <set>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace engine {

struct KeyValueStore::Impl {
    Impl(std::filesystem::path file, Options options)
        : File(std::move(file)), Notices(std::move(options.OnNotice)), Now(std::move(options.Now)) {
        if (!Now) {
            Now = [] { return std::chrono::system_clock::now(); };
        }
    }

    ~Impl() {
        if (LockFd >= 0) ::close(LockFd);
    }

    void OpenFile(const std::filesystem::path& directory);
    // Takes the save folder for this process. False when it cannot: `why` then says so
    // (another copy of the game has it, or the folder is read-only).
    bool TakeLock(const std::filesystem::path& directory, std::string& why);
    // Reads the file as it is, writing nothing, and tells the player why nothing will be saved.
    void ReadWithoutSaving(const std::string& situation);
    void TellOnce(std::string_view key, const std::string& notice);
    void StartFresh(const std::string& damageReason);
    void StopSaving(const std::string& notice);
    bool FlushToFile(int waitMs);
    bool ReportFlushFailure(const std::string& reason);
    void ApplyPending();
    const StoreValue* Find(std::string_view key) const;

    std::filesystem::path File;
    std::optional<ProgressDatabase> Database;  // empty for an in-memory store
    NoticeBoard Notices;
    Clock Now;
    StoreValueMap Saved;      // what the file holds
    StorePendingMap Pending;  // changes since the last successful flush
    // Once false it stays false for the session; changes then pile up in Pending, where reads
    // still find them.
    bool Saving = true;
    bool FlushFailing = false;
    std::string LastFlushFailure;
    int LockFd = -1;
    std::set<std::string, std::less<>> Told;  // keys whose stored value the player was told about
};

bool KeyValueStore::Impl::TakeLock(const std::filesystem::path& directory, std::string& why) {
    const std::filesystem::path lock = directory / LockFileName;
    LockFd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (LockFd < 0) {
        const int error = errno;
        const bool readOnly = error == EROFS || error == EACCES || error == EPERM;
        why = "Your saved progress in " + directory.string() +
              (readOnly ? " is in a read-only folder (" : " could not be locked (") + std::strerror(error) + ").";
        return false;
    }
    // A record lock belongs to the process: another running copy of the game is refused,
    // while this process may open its own save again (tools, tests).
    struct flock whole {};
    // The zeroed l_start and l_len make the lock cover the whole file, whatever its size.
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    if (::fcntl(LockFd, F_SETLK, &whole) != 0) {
        // POSIX allows either EACCES or EAGAIN for a lock held elsewhere; both become EAGAIN so
        // one test covers them.
        const int error = errno == EACCES ? EAGAIN : errno;
        ::close(LockFd);
        LockFd = -1;
        why = error == EAGAIN ? "Your saved progress in " + directory.string() +
                                    " is in use by another copy of the game that is running."
                              : "Your saved progress in " + directory.string() + " could not be locked (" +
                                    std::strerror(error) + ").";
        return false;
    }
    return true;
}

void KeyValueStore::Impl::ReadWithoutSaving(const std::string& situation) {
    Saving = false;
    std::error_code error;
    if (std::filesystem::exists(File, error)) {
        bool empty = true;
        ProgressDatabase::Result result = Database->ConnectReadOnly(empty);
        if (result.Ok() && !empty) result = Database->ReadAll(Saved);
        Database->Disconnect();
        if (!result.Ok()) {
            // Drops whatever ReadAll had put in before it failed, so the game does not start with
            // part of a save.
            Saved.clear();
            const bool damaged = result.State == ProgressDatabase::Status::Damaged;
            Notices.Post(situation + " It could not be read (" + result.Reason + ")" +
                         (damaged ? " and could not be moved aside" : "") +
                         "; the game starts fresh and will not save this session, so the file stays as it is.");
            return;
        }
    }
    Notices.Post(situation + (Saved.empty() && !std::filesystem::exists(File, error)
                                  ? " There is no saved progress in it yet, and this session will not be saved."
                                  : " It was read, but this session will not be saved."));
}

void KeyValueStore::Impl::TellOnce(std::string_view key, const std::string& notice) {
    // Told is never emptied, so a key is reported once for the store's life, even if its value
    // changes later.
    if (Told.count(key)) return;
    Told.emplace(key);
    Notices.Post(notice);
}

void KeyValueStore::Impl::OpenFile(const std::filesystem::path& directory) {
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    if (error) {
        StopSaving("Progress cannot be saved in " + directory.string() + " (" + error.message() +
                   "). The game runs but will not save this session.");
        return;
    }
    // Noted before Connect, so the branches below can tell an existing save from one this session
    // would have made.
    const bool existed = std::filesystem::exists(File, error);
    // Must come before TakeLock: ReadWithoutSaving uses Database even when the lock is refused.
    Database.emplace(File);
    if (std::string why; !TakeLock(directory, why)) {
        ReadWithoutSaving(why);
        return;
    }
    ProgressDatabase::Result result = Database->Connect();
    if (result.Ok()) {
        result = Database->ReadAll(Saved);
    }
    // Damage is tested first, as only it leads to moving the file; the other failures leave it in
    // place.
    if (result.State == ProgressDatabase::Status::Damaged) {
        StartFresh(result.Reason);
    } else if (!result.Ok() && existed && result.State != ProgressDatabase::Status::Busy &&
               ::access(directory.c_str(), W_OK) != 0) {
        // Reached for a failure other than Busy on an existing save whose folder is not writable;
        // a read-only connection may still get the data out.
        ReadWithoutSaving("Your saved progress in " + directory.string() + " is in a read-only folder (" +
                          result.Reason + ").");
    } else if (!result.Ok() && existed) {
        StopSaving("Your saved progress in " + File.string() + " could not be opened: " + result.Reason +
                   ". The game starts fresh and will not save this session, so the file stays as it is.");
    } else if (!result.Ok()) {
        StopSaving("Progress cannot be saved in " + directory.string() + ": " + result.Reason +
                   ". The game runs but will not save this session.");
    }
}

void KeyValueStore::Impl::StartFresh(const std::string& damageReason) {
    Log::Warn(File.string() + ": " + damageReason);
    // The connection must be closed before the rename, or it would go on using the file under its
    // new name.
    Database->Disconnect();
    Saved.clear();
    const DamagedSaveMover::Result moved = DamagedSaveMover::MoveAside(File, Now());
    if (!moved.Moved) {
        StopSaving("Your saved progress in " + File.string() + " could not be read, and it could not be moved aside (" +
                   moved.Reason +
                   "). The game starts fresh and will not save this session, so the file stays as it is.");
        return;
    }
    Notices.Post("Your saved progress could not be read and was moved to " + moved.Destination.string() +
                 "; the game starts fresh.");
    const ProgressDatabase::Result fresh = Database->Connect();
    if (!fresh.Ok()) {
        StopSaving("A fresh save file could not be made in " + File.string() + ": " + fresh.Reason +
                   ". The game runs but will not save this session.");
    }
}

void KeyValueStore::Impl::StopSaving(const std::string& notice) {
    // Empty when the folder could not be created, as OpenFile stops before making the Database.
    if (Database) {
        Database->Disconnect();
    }
    Saving = false;
    Notices.Post(notice);
}

// Called by Flush once Saving is true and Database is set. Pending is emptied only after a
// successful write, so a failed one keeps the changes for the next try.
bool KeyValueStore::Impl::FlushToFile(int waitMs) {
    if (!Database->IsConnected()) {
        // A failed flush closes the file, so that one opened read-only is reopened for writing.
        const ProgressDatabase::Result reopened = Database->Connect();
        if (!reopened.Ok()) {
            return ReportFlushFailure(reopened.Reason);
        }
    }
    const ProgressDatabase::Result written = Database->Write(Pending, waitMs);
    if (written.State == ProgressDatabase::Status::Busy) {
        // Another program holds the write lock: the connection is fine, the writes wait.
        if (!FlushFailing || LastFlushFailure != written.Reason) {
            Notices.Post("Another program is holding the save file " + File.string() +
                         "; your progress will be saved as soon as it lets go.");
        }
        // Set even though the connection is fine, because RetryFailedFlush acts only while this is
        // true.
        FlushFailing = true;
        LastFlushFailure = written.Reason;
        return false;
    }
    if (!written.Ok()) {
        Database->Disconnect();
        return ReportFlushFailure(written.Reason);
    }
    ApplyPending();
    if (FlushFailing) {
        FlushFailing = false;
        LastFlushFailure.clear();
        Notices.Post("Your progress is being saved again.");
    }
    return true;
}

// Returns false in every case so that FlushToFile can pass it straight on. For the reasons A, A, B
// in a row, notices go out for the first and third.
bool KeyValueStore::Impl::ReportFlushFailure(const std::string& reason) {
    // The game flushes after every change; tell the player once per cause, not every time.
    if (!FlushFailing || reason != LastFlushFailure) {
        Notices.Post("Your progress could not be saved to " + File.string() + ": " + reason +
                     ". The game keeps running and will try again at the next save.");
    }
    FlushFailing = true;
    LastFlushFailure = reason;
    return false;
}

// Carries Pending over to Saved: a value replaces the old one, nullopt removes the key, and
// deleting a key that Saved does not hold does nothing.
void KeyValueStore::Impl::ApplyPending() {
    for (auto& [key, value] : Pending) {
        if (value) {
            Saved.insert_or_assign(key, *value);
        } else if (auto found = Saved.find(key); found != Saved.end()) {
            Saved.erase(found);
        }
    }
    Pending.clear();
}

// A pending deletion hides the saved value: with 5 in Saved and nullopt in Pending the result is
// null, and getters give their default. The pointer goes into the maps, so use it before the next
// change or flush.
const StoreValue* KeyValueStore::Impl::Find(std::string_view key) const {
    if (auto pending = Pending.find(key); pending != Pending.end()) {
        return pending->second ? &*pending->second : nullptr;
    }
    auto saved = Saved.find(key);
    return saved != Saved.end() ? &saved->second : nullptr;
}

// The failures OpenFile handles do not reach the caller as an error; they show in CanSave and the
// notices.
KeyValueStore KeyValueStore::Open(const std::filesystem::path& directory, Options options) {
    auto impl = std::make_unique<Impl>(directory / FileName, std::move(options));
    impl->OpenFile(directory);
    return KeyValueStore(std::move(impl));
}

// No file and no Database, while Saving stays true, so Flush succeeds by merging Pending into
// Saved.
KeyValueStore KeyValueStore::InMemory(Options options) {
    return KeyValueStore(std::make_unique<Impl>(std::filesystem::path(), std::move(options)));
}

KeyValueStore::KeyValueStore(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}
// Defaulted here, where Impl is complete, because unique_ptr needs the full type to delete it.
KeyValueStore::~KeyValueStore() = default;
// Leaves the source with a null _impl: it may only be destroyed or assigned to, as the other
// methods dereference it.
KeyValueStore::KeyValueStore(KeyValueStore&&) noexcept = default;
KeyValueStore& KeyValueStore::operator=(KeyValueStore&&) noexcept = default;

void KeyValueStore::SetInt(std::string_view key, std::int64_t value) {
    _impl->Pending.insert_or_assign(std::string(key), StoreValue::FromInt(value));
}

// Does not convert: a key stored as a float gives the default here, while GetInt32 would truncate
// it.
std::int64_t KeyValueStore::GetInt(std::string_view key, std::int64_t defaultValue) const {
    const StoreValue* value = _impl->Find(key);
    return value && value->Type == StoreValue::Kind::Int ? value->Int : defaultValue;
}

bool KeyValueStore::SetFloat(std::string_view key, double value) {
    if (std::isnan(value)) {
        Log::Warn("store: refusing NaN for key '" + std::string(key) + "'");
        return false;
    }
    // SQLite stores -0.0 as the integer 0; reading +0.0 from the start keeps reads the same
    // before and after a flush.
    const double stored = value == 0.0 ? 0.0 : value;
    _impl->Pending.insert_or_assign(std::string(key), StoreValue::FromFloat(stored));
    return true;
}

std::int32_t KeyValueStore::GetInt32(std::string_view key, std::int32_t defaultValue) {
    const StoreValue* value = _impl->Find(key);
    if (!value) return defaultValue;
    constexpr auto lo = std::numeric_limits<std::int32_t>::min();
    constexpr auto hi = std::numeric_limits<std::int32_t>::max();
    const std::string name(key);
    if (value->Type == StoreValue::Kind::Float) {
        const double f = value->Float;
        // Bounds are tested before the cast, which is undefined for values out of range: 2.9 gives
        // 2, -2.9 gives -2 and 3e9 gives 2147483647.
        const std::int32_t used = f <= lo ? lo : f >= hi ? hi : static_cast<std::int32_t>(std::trunc(f));
        _impl->TellOnce(key, "The saved value of '" + name + "' is a decimal number (" + StoreValue::FloatText(f) +
                                 ") where the game keeps a whole number; it is read as " + std::to_string(used) + ".");
        return used;
    }
    // Only values outside the range are clamped and reported; 3000000000 reads as 2147483647, and
    // the stored value stays as it was.
    if (value->Int < lo || value->Int > hi) {
        const std::int32_t used = value->Int < lo ? lo : hi;
        _impl->TellOnce(key, "The saved value of '" + name + "' is " + std::to_string(value->Int) +
                                 ", more than the game can hold; it is read as " + std::to_string(used) + ".");
        return used;
    }
    return static_cast<std::int32_t>(value->Int);
}

float KeyValueStore::GetFloat32(std::string_view key, float defaultValue) {
    const StoreValue* value = _impl->Find(key);
    if (!value) return defaultValue;
    const double d = value->Type == StoreValue::Kind::Float ? value->Float : static_cast<double>(value->Int);
    constexpr double hi = std::numeric_limits<float>::max();
    // Infinity fails this test as well and is clamped, so 1e39 and infinity both read as the
    // largest float.
    if (std::abs(d) <= hi) return static_cast<float>(d);
    const float used = static_cast<float>(d < 0 ? -hi : hi);
    _impl->TellOnce(key, "The saved value of '" + std::string(key) + "' is " + StoreValue::FloatText(d) +
                             ", more than the game can hold; it is read as " + StoreValue::FloatText(used) + ".");
    return used;
}

double KeyValueStore::GetFloat(std::string_view key, double defaultValue) const {
    const StoreValue* value = _impl->Find(key);
    if (!value) {
        return defaultValue;
    }
    // Integers beyond 2^53 can lose their last digits here: 9007199254740993 reads as
    // 9007199254740992.
    return value->Type == StoreValue::Kind::Float ? value->Float : static_cast<double>(value->Int);
}

bool KeyValueStore::HasKey(std::string_view key) const { return _impl->Find(key) != nullptr; }

void KeyValueStore::DeleteKey(std::string_view key) { _impl->Pending.insert_or_assign(std::string(key), std::nullopt); }

bool KeyValueStore::Flush(std::chrono::milliseconds wait) {
    // Nothing to write is success, even in a session that cannot save.
    if (_impl->Pending.empty()) {
        return true;
    }
    // Must stay ahead of the Database test: a store whose folder could not be made has no Database
    // either and would otherwise pass for an in-memory one.
    if (!_impl->Saving) {
        return false;
    }
    if (!_impl->Database) {
        _impl->ApplyPending();
        return true;
    }
    return _impl->FlushToFile(static_cast<int>(wait.count()));
}

bool KeyValueStore::RetryFailedFlush() {
    // True here means nothing needs a retry, so a change never yet flushed stays put until the
    // game calls Flush.
    if (!_impl->FlushFailing || _impl->Pending.empty()) {
        return true;
    }
    return Flush();
}

// Counts keys, not calls: setting one key three times before a flush counts once.
std::size_t KeyValueStore::PendingCount() const { return _impl->Pending.size(); }

bool KeyValueStore::CanSave() const { return _impl->Saving; }

const std::filesystem::path& KeyValueStore::FilePath() const { return _impl->File; }

const std::vector<std::string>& KeyValueStore::Notices() const { return _impl->Notices.All(); }

const std::string& KeyValueStore::LastNotice() const { return _impl->Notices.Last(); }

}  // namespace engine
