// Reads and edits the saved progress of a data directory, for testers and designers:
//   save_tool DIR dump | get KEY | set-int KEY N | set-string KEY TEXT | delete KEY | clear
#include "engine/core/Log.hpp"
#include "engine/storage/SqliteKeyValueStore.hpp"

#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

using namespace atelier;

// Opens the store under DIR, then runs the single operation named by argv[2]. Results go to stdout
// and messages to stderr; the exit code is 2 for bad usage and 1 for an exception.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: save_tool DIR dump|get KEY|set-int KEY N|set-string KEY TEXT|delete KEY|clear\n");
        return 2;
    }
    Logger log;
    // Logging to stderr keeps stdout pure JSON for piping. The explicit length is needed because a
    // string_view may lack a terminating null.
    log.AddSink([](LogLevel, std::string_view t) { std::fprintf(stderr, "%.*s\n", int(t.size()), t.data()); });
    try {
        SqliteKeyValueStore store(std::filesystem::path(argv[1]) / std::string(SqliteKeyValueStore::FileName), log);
        const std::string op = argv[2];
        // Counts arguments after the operation: set-int needs 2, so argc must be at least 5 before
        // argv[4] is read.
        auto need = [&](int n) {
            if (argc < 3 + n) {
                std::fprintf(stderr, "save_tool: '%s' needs %d argument(s)\n", op.c_str(), n);
                std::exit(2);
            }
        };
        if (op == "dump") {
            // Starting from an object makes an empty store print {} instead of null.
            nlohmann::json out = nlohmann::json::object();
            for (auto& [k, v] : store.Entries()) out[k] = ToJson(v);
            std::printf("%s\n", out.dump(2).c_str());
        } else if (op == "get") {
            need(1);
            // Scanning the entries avoids having to know the value's type; an absent key prints
            // nothing and still exits 0.
            for (auto& [k, v] : store.Entries())
                if (k == argv[3]) std::printf("%s\n", ToJson(v).dump().c_str());
        } else if (op == "set-int") {
            need(2);
            store.SetInt(argv[3], std::strtoll(argv[4], nullptr, 10));
        } else if (op == "set-string") {
            need(2);
            store.SetString(argv[3], argv[4]);
        } else if (op == "delete") {
            need(1);
            store.DeleteKey(argv[3]);
        } else if (op == "clear") {
            store.DeleteAll();
        } else {
            std::fprintf(stderr, "save_tool: unknown operation '%s'\n", op.c_str());
            return 2;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "save_tool: %s\n", e.what());
        return 1;
    }
    return 0;
}
