// The progress store opening arbitrary bytes as its file: it starts (the bytes read, or moved aside
// and replaced), never crashes, and whatever it read back can be written and read again.
#include "engine/core/Log.hpp"
#include "engine/storage/SqliteKeyValueStore.hpp"
#include "tests/fuzz/FuzzTarget.hpp"

#include <filesystem>
#include <fstream>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace atelier;
    namespace fs = std::filesystem;
    // In memory where the machine offers it: a sync there costs nothing, so the fuzzer runs fast.
    static const fs::path folder =
        (fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path()) /
        ("atelier-fuzz-store-" + std::to_string(::getpid()));
    std::error_code ec;
    fs::remove_all(folder, ec);
    fs::create_directories(folder);
    {
        std::ofstream out(folder / "progress.db", std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    Logger log;
    log.SetKeepLines(false);
    try {
        SqliteKeyValueStore store(folder / "progress.db", log);
        for (const auto& [key, value] : store.Entries()) {
            if (auto i = std::get_if<std::int64_t>(&value)) store.SetInt(key, *i);
            else if (auto s = std::get_if<std::string>(&value)) store.SetString(key, *s);
        }
        store.SetInt("Level", 2);
        store.Checkpoint();
    } catch (const StorageError&) {
        // Only for what the machine refuses (a lock, a full disk); the file itself never stops a start.
        __builtin_trap();
    }
    fs::remove_all(folder, ec);
    return 0;
}
