/*
 * Launches the game binary through a shell against a private temporary folder, then gives tests
 * access to what the run left there. Scripts and state dumps sit directly in that folder; the save
 * has its own subfolder and carries over from one run to the next until the object is destroyed.
 * Seeding edits that save between runs, and the free functions search a parsed dump by recursing
 * through its children arrays.
 */
#include "GameRun.h"

#include "SavedFile.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>

namespace {

// Single quotes keep the shell from expanding anything inside. An embedded quote closes the
// string, adds an escaped quote and reopens it, so it's becomes 'it'\''s'.
std::string Quote(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// Tests an object before its children, so a matching parent wins over a matching descendant. The
// result points into the given json and is valid only while that dump lives.
const nlohmann::json* FindIn(const nlohmann::json& objects, const std::function<bool(const nlohmann::json&)>& match) {
    for (const auto& o : objects) {
        if (match(o)) return &o;
        if (const auto* found = FindIn(o["children"], match)) return found;
    }
    return nullptr;
}

}  // namespace

GameRun::GameRun() {
    std::random_device seed;
    // Process id plus a random number keeps test processes that run at once out of each other's
    // folders.
    _dir = std::filesystem::temp_directory_path() /
           ("mint-scenario-" + std::to_string(getpid()) + "-" + std::to_string(seed()));
    std::filesystem::create_directories(_dir);
}

GameRun::~GameRun() {
    // With an error_code, remove_all reports a filesystem error instead of throwing out of the
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(_dir, ignored);
}

std::string GameRun::Script(const std::string& name, const std::string& text) const {
    std::ofstream(_dir / name) << text;
    return Path(name);
}

int GameRun::Run(const std::vector<std::string>& args, std::string* output) const {
    std::string command = Quote(MC_GAME_BINARY) + " --headless --speed 0 --seed 7 --save-dir " + Quote(SaveDir());
    for (const auto& a : args) command += " " + Quote(a);
    command += " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return -1;
    std::array<char, 4096> buffer{};
    std::string text;
    while (std::fgets(buffer.data(), buffer.size(), pipe)) text += buffer.data();
    const int status = pclose(pipe);
    if (output) *output = text;
    // A game killed by a signal has no exit code and gives -1, just as a failed popen does.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::optional<long long> GameRun::SavedInt(const std::string& key) const {
    return SavedFile::Int(std::filesystem::path(SaveDir()) / "progress.db", key);
}

std::optional<double> GameRun::SavedNumber(const std::string& key) const {
    const std::filesystem::path file = std::filesystem::path(SaveDir()) / "progress.db";
    // Integer entries are tried first, so a stored integer 0 comes back as 0.0.
    if (const auto whole = SavedFile::Int(file, key)) return static_cast<double>(*whole);
    return SavedFile::Float(file, key);
}

void GameRun::Seed(const std::vector<std::pair<std::string, long long>>& values) const {
    sqlite3* db = nullptr;
    // Opened without SQLITE_OPEN_CREATE, so a missing database fails here: an earlier run must
    // have made it.
    ASSERT_EQ(sqlite3_open_v2((SaveDir() + "/progress.db").c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    for (const auto& [key, value] : values) {
        sqlite3_stmt* stmt = nullptr;
        // On an existing key the upsert also clears fvalue, so a former float entry leaves no
        // stale number behind.
        ASSERT_EQ(sqlite3_prepare_v2(db,
                                     "INSERT INTO kv (key, kind, ivalue) VALUES (?1, 'int', ?2) "
                                     "ON CONFLICT (key) DO UPDATE SET kind = 'int', ivalue = ?2, fvalue = NULL",
                                     -1, &stmt, nullptr),
                  SQLITE_OK);
        sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int64(stmt, 2, value);
        EXPECT_EQ(sqlite3_step(stmt), SQLITE_DONE);
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
}

nlohmann::json GameRun::ReadJson(const std::string& name) const {
    std::ifstream in(_dir / name);
    return nlohmann::json::parse(in);
}

const nlohmann::json* FindObject(const nlohmann::json& dump, const std::string& path) {
    return FindIn(dump["objects"], [&](const nlohmann::json& o) { return o["path"] == path; });
}

const nlohmann::json* FindComponent(const nlohmann::json& object, const std::string& type) {
    for (const auto& c : object["components"])
        if (c["type"] == type) return &c;
    return nullptr;
}

void EachObject(const nlohmann::json& objects, const std::function<void(const nlohmann::json&)>& fn) {
    for (const auto& o : objects) {
        fn(o);
        if (o.contains("children")) EachObject(o["children"], fn);
    }
}

const nlohmann::json* FindObjectWith(const nlohmann::json& dump, const std::string& type) {
    return FindIn(dump["objects"], [&](const nlohmann::json& o) { return FindComponent(o, type) != nullptr; });
}
