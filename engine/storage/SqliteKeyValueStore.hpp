#pragma once
// The saved progress on disk: one SQLite table in WAL mode. Every Set is one committed statement
// before it returns; reads come from a copy in memory loaded at open, so they cost no query.
// Every row carries a checksum of its key, kind and value, and the file must pass an integrity check
// at open. A file at the path that is not a usable store of ours (or is damaged) is never
// overwritten: it is moved aside to "<name>.corrupt-<YYYYMMDD-HHMMSS>", the move is logged, and the
// store restarts from its verified backup ("<name>.backup", refreshed at every Checkpoint) or, when
// that is missing or damaged too, empty.
#include "engine/core/Log.hpp"
#include "engine/storage/KeyValueStore.hpp"
#include "engine/storage/StorageError.hpp"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace atelier {
class SqliteKeyValueStore final : public KeyValueStore {
public:
    static constexpr std::string_view FileName = "progress.db";

    // $XDG_DATA_HOME/atelier, else $HOME/.local/share/atelier; StorageError when neither is set.
    static std::filesystem::path DefaultDataDir();

    // Opens (creating folders and file as needed) the store at `file`. Throws StorageError naming
    // the path when it can be neither opened nor moved aside. The logger must outlive the store.
    SqliteKeyValueStore(std::filesystem::path file, Logger& log);
    static std::unique_ptr<SqliteKeyValueStore> Open(std::filesystem::path file, Logger& log) {
        return std::make_unique<SqliteKeyValueStore>(std::move(file), log);
    }
    ~SqliteKeyValueStore() override;
    SqliteKeyValueStore(const SqliteKeyValueStore&) = delete;
    SqliteKeyValueStore& operator=(const SqliteKeyValueStore&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    // Where an unusable file found at open was moved; empty when none was.
    const std::filesystem::path& MovedAside() const { return m_movedAside; }

    bool HasKey(std::string_view key) const override;
    std::int64_t GetInt(std::string_view key, std::int64_t fallback) const override;
    double GetFloat(std::string_view key, double fallback) const override;
    std::string GetString(std::string_view key, std::string_view fallback) const override;

    void SetInt(std::string_view key, std::int64_t value) override;
    void SetFloat(std::string_view key, double value) override;
    void SetString(std::string_view key, std::string_view value) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;

    std::vector<std::pair<std::string, StoredValue>> Entries() const override;

    // Copies the store into "<name>.backup" through a temporary file that is verified before it
    // atomically replaces the previous backup. A failure is logged and keeps the previous backup.
    void Checkpoint() override;
    void BeginBatch() override;
    void EndBatch() override;

    // Where the verified copy lives.
    std::filesystem::path BackupPath() const;
    // Whether the store was restored from the backup at open.
    bool RestoredFromBackup() const { return m_restored; }

    // The checksum stored with every row (FNV-1a over key, kind and value).
    static std::int64_t RowChecksum(std::string_view key, const StoredValue& value);

private:
    enum class OpenResult { Ready, Unusable };

    OpenResult TryOpen(std::string& why);
    OpenResult M_probeAndLoad(std::string& why);
    void MoveAside(const std::string& why);
    bool M_restoreBackup();
    void Close();
    void Exec(const char* sql);
    sqlite3_stmt* Prepare(const char* sql);
    void Write(std::string_view key, StoredValue value);
    [[noreturn]] void Fail(std::string_view what) const;

    std::filesystem::path m_path;
    std::filesystem::path m_movedAside;
    bool m_restored = false;
    int m_batchDepth = 0;
    Logger& m_log;
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_upsert = nullptr;
    sqlite3_stmt* m_delete = nullptr;
    sqlite3_stmt* m_deleteAll = nullptr;
    std::map<std::string, StoredValue, std::less<>> m_values;
};
} // namespace atelier
