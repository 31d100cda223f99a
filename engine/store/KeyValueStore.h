#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Saved progress: integers and floats by string key, kept in one SQLite file.
//
// Writes go to memory and become durable together at the next Flush (one transaction, WAL
// journal, synchronous=FULL): once Flush has returned true, killing the process or cutting the
// power loses none of it. Writes that were never flushed are lost, also when the store is
// destroyed; the application flushes when it quits. Reads see unflushed writes.
//
// Kinds: a key holds an int or a float, whichever was written last. An int read with GetFloat
// gives its value as a double (exact up to 2^53). A float read with GetInt gives the default,
// because truncating it silently would hide a mistake in the caller. HasKey is true for both.
//
// Problems never stop the game. They are told to the player through the notice handler and kept
// in Notices(), because the game's own log may be switched off:
// - a damaged file (not a database, failed check, unknown layout) is renamed to
//   progress.db.damaged-YYYYMMDD-HHMMSS and the store starts empty;
// - a file that exists but cannot be opened (no permission, I/O error) is left untouched and the
//   session runs without saving, so the old progress survives;
// - a failed Flush (read-only file, full disk) returns false and keeps the writes pending for the
//   next Flush, which reopens the file;
// - a folder that is read-only, or that another running copy of the game saves to (it holds
//   progress.lock), is read, and the session runs without saving; the notice says which.
//
// Single-threaded: call it from the main thread only.
class KeyValueStore {
public:
    using NoticeHandler = std::function<void(const std::string&)>;
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    struct Options {
        NoticeHandler OnNotice;  // empty: print each notice to stderr
        Clock Now;               // empty: the system clock (it names a damaged file)
    };

    static constexpr const char* FileName = "progress.db";
    // Held locked by the store that saves to the folder, so that a second copy of the game
    // on the same folder reads the progress but does not write over it.
    static constexpr const char* LockFileName = "progress.lock";

    // Creates the directory if needed and opens or creates <directory>/progress.db.
    static KeyValueStore Open(const std::filesystem::path& directory, Options options = {});

    // A store without a file: Flush succeeds and keeps nothing. For tools and tests that must not
    // touch a player's save.
    static KeyValueStore InMemory(Options options = {});

    ~KeyValueStore();
    KeyValueStore(KeyValueStore&&) noexcept;
    KeyValueStore& operator=(KeyValueStore&&) noexcept;
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    void SetInt(std::string_view key, std::int64_t value);
    std::int64_t GetInt(std::string_view key, std::int64_t defaultValue = 0) const;

    // NaN is refused (returns false, the key keeps its old value): SQLite cannot hold it, and a
    // NaN in saved progress would poison every later run. Infinities are kept; -0.0 is kept as
    // 0.0, because SQLite cannot keep the sign of a zero.
    bool SetFloat(std::string_view key, double value);
    double GetFloat(std::string_view key, double defaultValue = 0.0) const;

    // For a game that keeps 32-bit integers and floats: a stored value it cannot hold (an
    // integer beyond 32 bits, a float where an integer belongs, a float beyond float range)
    // is clamped to what it can, and the player is told once per key, naming the key, the
    // stored value and the one used. The stored value stays until the game writes the key.
    std::int32_t GetInt32(std::string_view key, std::int32_t defaultValue = 0);
    float GetFloat32(std::string_view key, float defaultValue = 0.0f);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);

    // Makes every pending write durable at once. False if that failed; the writes then stay
    // pending. With nothing pending it returns true at once. While another program holds the
    // file's write lock it waits no longer than `wait` (none by default, so that the frame
    // loop never stalls): the writes stay pending for a later flush.
    bool Flush(std::chrono::milliseconds wait = std::chrono::milliseconds(0));

    // Flushes again if the last flush failed and writes are still pending; for a periodic
    // retry, so that writes held back by a busy file do not wait for the game's next change.
    bool RetryFailedFlush();

    std::size_t PendingCount() const;

    // False when this session cannot save (the file could not be opened at start).
    bool CanSave() const;

    // The save file; empty for an in-memory store.
    const std::filesystem::path& FilePath() const;

    const std::vector<std::string>& Notices() const;
    const std::string& LastNotice() const;  // empty if there was none

private:
    struct Impl;
    explicit KeyValueStore(std::unique_ptr<Impl> impl);

    std::unique_ptr<Impl> _impl;
};

}  // namespace engine
