// kill_soak ATELIER ASSET_OVERLAY WORK KILLS SEED
// Starts the built-in player again and again on one data folder and kills it with SIGKILL at a random
// moment each time. After every kill the progress file must pass SQLite's integrity check and hold
// every value the trace recorded as written before the kill. One write may be committed and killed
// before its trace line: at most one key may hold a newer value than its last traced one.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <spawn.h>
#include <sqlite3.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char** environ;
namespace fs = std::filesystem;

namespace {
std::map<std::string, std::string> LastTracedValues(const fs::path& trace) {
    std::map<std::string, std::string> values;
    std::ifstream in(trace);
    std::string line;
    while (std::getline(in, line)) {
        // The last line may be cut off by the kill.
        nlohmann::json record = nlohmann::json::parse(line, nullptr, false);
        if (record.is_discarded() || record.value("kind", "") != "save") continue;
        const nlohmann::json& v = record["value"];
        values[record["key"].get<std::string>()] = v.is_string() ? v.get<std::string>() : v.dump();
    }
    return values;
}

bool ReadStore(const fs::path& file, std::map<std::string, std::string>& out, std::string& why) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        why = sqlite3_errmsg(db);
        sqlite3_close(db);
        return false;
    }
    bool ok = true;
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr);
    if (sqlite3_step(s) != SQLITE_ROW || std::string(reinterpret_cast<const char*>(sqlite3_column_text(s, 0))) != "ok") {
        why = "integrity check failed";
        ok = false;
    }
    sqlite3_finalize(s);
    if (ok && sqlite3_prepare_v2(db, "SELECT key, value FROM entries", -1, &s, nullptr) == SQLITE_OK) {
        while (sqlite3_step(s) == SQLITE_ROW) {
            const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
            if (sqlite3_column_type(s, 1) == SQLITE_TEXT) out[key] = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
            else if (sqlite3_column_type(s, 1) == SQLITE_INTEGER) out[key] = std::to_string(sqlite3_column_int64(s, 1));
            else out[key] = nlohmann::json(sqlite3_column_double(s, 1)).dump();
        }
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return ok;
}
} // namespace

int main(int argc, char** argv) {
    if (argc != 6) {
        std::fprintf(stderr, "usage: kill_soak ATELIER ASSET_OVERLAY WORK KILLS SEED\n");
        return 2;
    }
    const std::string atelier = argv[1];
    const std::string overlay = argv[2];
    const fs::path work = argv[3];
    const int kills = std::atoi(argv[4]);
    std::mt19937 rng(static_cast<unsigned>(std::atoi(argv[5])));
    fs::remove_all(work);
    fs::create_directories(work);
    const fs::path data = work / "data";
    int failures = 0, checkedValues = 0, inFlight = 0, finished = 0;
    // The last value traced for every key over all runs so far: the file must hold all of them.
    std::map<std::string, std::string> expected;
    for (int k = 0; k < kills; ++k) {
        const fs::path trace = work / ("trace-" + std::to_string(k) + ".jsonl");
        std::vector<std::string> args = {atelier, "--headless", "--data-dir", data.string(), "--asset-overlay", overlay,
                                         "--trace", trace.string(), "--autoplay", "40", "--seed", std::to_string(k + 1)};
        std::vector<char*> cargs;
        for (auto& a : args) cargs.push_back(a.data());
        cargs.push_back(nullptr);
        posix_spawn_file_actions_t io;
        posix_spawn_file_actions_init(&io);
        posix_spawn_file_actions_addopen(&io, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&io, 2, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        if (posix_spawn(&pid, atelier.c_str(), &io, nullptr, cargs.data(), environ) != 0) {
            std::fprintf(stderr, "kill_soak: cannot start %s\n", atelier.c_str());
            return 1;
        }
        posix_spawn_file_actions_destroy(&io);
        // From the first instant (the defaults being written) to well into the levels.
        std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution<int>(5, 500)(rng)));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        const bool ended = !WIFSIGNALED(status);
        finished += ended;

        for (const auto& [key, value] : LastTracedValues(trace)) expected[key] = value;
        const auto& traced = expected;
        std::map<std::string, std::string> stored;
        std::string why;
        if (fs::exists(data / "progress.db") && !ReadStore(data / "progress.db", stored, why)) {
            std::fprintf(stderr, "kill %d: the progress file is damaged: %s\n", k, why.c_str());
            ++failures;
            continue;
        }
        int differing = 0;
        std::string newer;
        for (const auto& [key, value] : traced) {
            ++checkedValues;
            auto it = stored.find(key);
            if (it != stored.end() && it->second == value) continue;
            newer = key;
            if (++differing > 1)
                std::fprintf(stderr, "kill %d: key %s traced as %s, stored as %s\n", k, key.c_str(), value.c_str(),
                             it == stored.end() ? "(absent)" : it->second.c_str());
        }
        if (ended) {
            // The player got to the end of what it can play: start the next run from a new game, so
            // that kills keep landing inside levels.
            if (differing > 0) ++failures;
            fs::remove_all(data);
            expected.clear();
        } else if (differing == 1 && stored.count(newer)) {
            // The write the kill caught between its commit and its trace line: the file is ahead.
            ++inFlight;
            expected[newer] = stored[newer];
        } else if (differing > 0) {
            ++failures;
        }
    }
    // SIGTERM and SIGINT stop a run as a quit does, with the signal in the exit code and nothing lost.
    for (int sig : {SIGTERM, SIGINT, SIGTERM, SIGINT}) {
        const fs::path trace = work / ("trace-stop-" + std::to_string(sig) + ".jsonl");
        std::vector<std::string> args = {atelier, "--headless", "--data-dir", data.string(), "--asset-overlay", overlay,
                                         "--trace", trace.string(), "--autoplay", "40"};
        std::vector<char*> cargs;
        for (auto& a : args) cargs.push_back(a.data());
        cargs.push_back(nullptr);
        posix_spawn_file_actions_t io;
        posix_spawn_file_actions_init(&io);
        posix_spawn_file_actions_addopen(&io, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&io, 2, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        posix_spawn(&pid, atelier.c_str(), &io, nullptr, cargs.data(), environ);
        posix_spawn_file_actions_destroy(&io);
        // A signal before main has run meets the system's default handler; wait until the game is up
        // (its trace has begun), then stop it at a random moment.
        for (int wait = 0; wait < 1000; ++wait) {
            std::error_code ec;
            if (fs::exists(trace, ec) && fs::file_size(trace, ec) > 0) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution<int>(0, 300)(rng)));
        kill(pid, sig);
        const auto sent = std::chrono::steady_clock::now();
        int status = 0;
        waitpid(pid, &status, 0);
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - sent).count();
        const bool ok = WIFEXITED(status) && WEXITSTATUS(status) == 128 + sig;
        for (const auto& [key, value] : LastTracedValues(trace)) expected[key] = value;
        std::map<std::string, std::string> stored;
        std::string why;
        bool same = ReadStore(data / "progress.db", stored, why);
        for (const auto& [key, value] : expected) same = same && stored.count(key) && stored[key] == value;
        std::printf("kill_soak: signal %d ended the run in %.3f s with exit code %d\n", sig, took,
                    WIFEXITED(status) ? WEXITSTATUS(status) : -1);
        if (!ok || !same) {
            std::fprintf(stderr, "signal %d: %s\n", sig, !ok ? "the exit code does not say it was stopped" : "values lost");
            ++failures;
        }
    }
    std::printf("kill_soak: %d kills (%d runs ended before the kill), %d traced values checked, %d write(s) in flight "
                "at a kill, %d failure(s)\n",
                kills, finished, checkedValues, inFlight, failures);
    return failures == 0 ? 0 : 1;
}
