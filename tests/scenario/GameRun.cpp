#include "GameRun.h"

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>

namespace {

std::string Quote(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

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
    _dir = std::filesystem::temp_directory_path() /
           ("mint-scenario-" + std::to_string(getpid()) + "-" + std::to_string(seed()));
    std::filesystem::create_directories(_dir);
}

GameRun::~GameRun() {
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
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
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

const nlohmann::json* FindObjectWith(const nlohmann::json& dump, const std::string& type) {
    return FindIn(dump["objects"], [&](const nlohmann::json& o) { return FindComponent(o, type) != nullptr; });
}
