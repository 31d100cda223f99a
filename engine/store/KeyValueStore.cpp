#include "engine/store/KeyValueStore.h"

#include "engine/base/Log.h"
#include "engine/store/DamagedSaveMover.h"
#include "engine/store/NoticeBoard.h"
#include "engine/store/ProgressDatabase.h"
#include "engine/store/StoreValue.h"

#include <cmath>
#include <optional>
#include <system_error>
#include <utility>

namespace engine {

struct KeyValueStore::Impl {
    Impl(std::filesystem::path file, Options options)
        : File(std::move(file)), Notices(std::move(options.OnNotice)), Now(std::move(options.Now)) {
        if (!Now) {
            Now = [] { return std::chrono::system_clock::now(); };
        }
    }

    void OpenFile(const std::filesystem::path& directory);
    void StartFresh(const std::string& damageReason);
    void StopSaving(const std::string& notice);
    bool FlushToFile();
    bool ReportFlushFailure(const std::string& reason);
    void ApplyPending();
    const StoreValue* Find(std::string_view key) const;

    std::filesystem::path File;
    std::optional<ProgressDatabase> Database;  // empty for an in-memory store
    NoticeBoard Notices;
    Clock Now;
    StoreValueMap Saved;      // what the file holds
    StorePendingMap Pending;  // changes since the last successful flush
    bool Saving = true;
    bool FlushFailing = false;
    std::string LastFlushFailure;
};

void KeyValueStore::Impl::OpenFile(const std::filesystem::path& directory) {
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    if (error) {
        StopSaving("Progress cannot be saved in " + directory.string() + " (" + error.message() +
                   "). The game runs but will not save this session.");
        return;
    }
    const bool existed = std::filesystem::exists(File, error);
    Database.emplace(File);
    ProgressDatabase::Result result = Database->Connect();
    if (result.Ok()) {
        result = Database->ReadAll(Saved);
    }
    if (result.State == ProgressDatabase::Status::Damaged) {
        StartFresh(result.Reason);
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
    if (Database) {
        Database->Disconnect();
    }
    Saving = false;
    Notices.Post(notice);
}

bool KeyValueStore::Impl::FlushToFile() {
    if (!Database->IsConnected()) {
        // A failed flush closes the file, so that one opened read-only is reopened for writing.
        const ProgressDatabase::Result reopened = Database->Connect();
        if (!reopened.Ok()) {
            return ReportFlushFailure(reopened.Reason);
        }
    }
    const ProgressDatabase::Result written = Database->Write(Pending);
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

const StoreValue* KeyValueStore::Impl::Find(std::string_view key) const {
    if (auto pending = Pending.find(key); pending != Pending.end()) {
        return pending->second ? &*pending->second : nullptr;
    }
    auto saved = Saved.find(key);
    return saved != Saved.end() ? &saved->second : nullptr;
}

KeyValueStore KeyValueStore::Open(const std::filesystem::path& directory, Options options) {
    auto impl = std::make_unique<Impl>(directory / FileName, std::move(options));
    impl->OpenFile(directory);
    return KeyValueStore(std::move(impl));
}

KeyValueStore KeyValueStore::InMemory(Options options) {
    return KeyValueStore(std::make_unique<Impl>(std::filesystem::path(), std::move(options)));
}

KeyValueStore::KeyValueStore(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}
KeyValueStore::~KeyValueStore() = default;
KeyValueStore::KeyValueStore(KeyValueStore&&) noexcept = default;
KeyValueStore& KeyValueStore::operator=(KeyValueStore&&) noexcept = default;

void KeyValueStore::SetInt(std::string_view key, std::int64_t value) {
    _impl->Pending.insert_or_assign(std::string(key), StoreValue::FromInt(value));
}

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

double KeyValueStore::GetFloat(std::string_view key, double defaultValue) const {
    const StoreValue* value = _impl->Find(key);
    if (!value) {
        return defaultValue;
    }
    return value->Type == StoreValue::Kind::Float ? value->Float : static_cast<double>(value->Int);
}

bool KeyValueStore::HasKey(std::string_view key) const { return _impl->Find(key) != nullptr; }

void KeyValueStore::DeleteKey(std::string_view key) { _impl->Pending.insert_or_assign(std::string(key), std::nullopt); }

bool KeyValueStore::Flush() {
    if (_impl->Pending.empty()) {
        return true;
    }
    if (!_impl->Saving) {
        return false;
    }
    if (!_impl->Database) {
        _impl->ApplyPending();
        return true;
    }
    return _impl->FlushToFile();
}

std::size_t KeyValueStore::PendingCount() const { return _impl->Pending.size(); }

bool KeyValueStore::CanSave() const { return _impl->Saving; }

const std::filesystem::path& KeyValueStore::FilePath() const { return _impl->File; }

const std::vector<std::string>& KeyValueStore::Notices() const { return _impl->Notices.All(); }

const std::string& KeyValueStore::LastNotice() const { return _impl->Notices.Last(); }

}  // namespace engine
