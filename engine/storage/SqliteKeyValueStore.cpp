// The progress file. Opening it is careful because the file is the player's progress: anything
// that is not plainly ours is moved aside, never written to, and only the errors that say "this
// is not (or no longer) a database" count as unusable; a locked or unreachable file is an error.
#include "engine/storage/SqliteKeyValueStore.hpp"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fmt/format.h>
#include <fstream>
#include <optional>
#include <set>
#include <sqlite3.h>

namespace atelier {
namespace fs = std::filesystem;

namespace {
// Marks a file as ours ("ATLR"); files made before it was set have no id (0) and are accepted
// when their table has our layout.
constexpr int ApplicationId = 0x41544C52;

constexpr const char* KindInt = "int";
constexpr const char* KindFloat = "float";
constexpr const char* KindString = "string";

// A bound text must never be a null pointer: SQLite would store NULL instead of "".
const char* TextOf(std::string_view s) { return s.data() ? s.data() : ""; }

bool MeansUnusable(int rc) {
    int primary = rc & 0xFF;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Runs a read-only query, handing each row to `row`; returns the final result code.
template <class Row> int ForEachRow(sqlite3* db, const char* sql, Row&& row) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) row(stmt);
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::string ColumnText(sqlite3_stmt* stmt, int column) {
    auto text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column))) : std::string();
}

std::string LocalStamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &local);
    return buffer;
}

fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
    return fs::path(file.string() + std::string(suffix));
}

// Whether the file starts like an SQLite database (or is empty, which SQLite takes as a new one).
// Checked before SQLite sees the file: on open SQLite would adopt side files ("-wal", "-shm")
// next to anything, and rewrite them, before finding out that the file itself is no database.
std::optional<std::string> HeaderProblem(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt; // absent: SQLite creates it; unreadable: SQLite reports it
    char header[16] = {};
    in.read(header, sizeof header);
    auto got = in.gcount();
    if (got == 0) return std::nullopt;
    if (got < static_cast<std::streamsize>(sizeof header) || std::string_view(header, sizeof header) !=
                                                                 std::string_view("SQLite format 3\0", 16))
        return "file is not a database";
    return std::nullopt;
}

bool Exists(const fs::path& p) {
    std::error_code ec;
    return fs::symlink_status(p, ec).type() != fs::file_type::not_found && !ec;
}
} // namespace

fs::path SqliteKeyValueStore::DefaultDataDir() {
    // The XDG rules ignore a relative XDG_DATA_HOME.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
        return fs::path(xdg) / "atelier";
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local" / "share" / "atelier";
    throw StorageError("storage: no data folder: neither XDG_DATA_HOME nor HOME is set");
}

SqliteKeyValueStore::SqliteKeyValueStore(fs::path file, Logger& log) : m_path(std::move(file)), m_log(log) {
    if (m_path.empty()) throw StorageError("storage: empty path for the progress file");
    std::error_code ec;
    if (fs::path parent = m_path.parent_path(); !parent.empty()) {
        fs::create_directories(parent, ec);
        if (ec) throw StorageError(fmt::format("storage: cannot create the data folder {}: {}", parent.string(), ec.message()));
    }
    if (fs::is_directory(m_path, ec))
        throw StorageError(fmt::format("storage: the progress file {} is a folder", m_path.string()));

    try {
        std::string why;
        if (TryOpen(why) == OpenResult::Ready) return;
        Close();
        MoveAside(why);
        if (TryOpen(why) == OpenResult::Ready) return;
        throw StorageError(fmt::format("storage: a new progress file at {} is unusable: {}", m_path.string(), why));
    } catch (...) {
        Close(); // no destructor runs for a constructor that throws
        throw;
    }
}

SqliteKeyValueStore::~SqliteKeyValueStore() { Close(); }

void SqliteKeyValueStore::Close() {
    for (sqlite3_stmt** stmt : {&m_upsert, &m_delete, &m_deleteAll}) {
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
    }
    if (m_db) sqlite3_close_v2(m_db);
    m_db = nullptr;
    m_values.clear();
}

void SqliteKeyValueStore::Fail(std::string_view what) const {
    std::string detail = m_db ? sqlite3_errmsg(m_db) : "out of memory";
    throw StorageError(fmt::format("storage: {} ({}): {}", what, m_path.string(), detail));
}

void SqliteKeyValueStore::Exec(const char* sql) {
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        Fail(fmt::format("cannot set up the progress file [{}]", sql));
}

sqlite3_stmt* SqliteKeyValueStore::Prepare(const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(m_db, sql, -1, &stmt, nullptr) != SQLITE_OK) Fail("cannot prepare a statement");
    return stmt;
}

SqliteKeyValueStore::OpenResult SqliteKeyValueStore::TryOpen(std::string& why) {
    if (auto problem = HeaderProblem(m_path)) {
        why = *problem;
        return OpenResult::Unusable;
    }
    int rc = sqlite3_open_v2(m_path.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        std::string detail = m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc);
        if (int err = m_db ? sqlite3_system_errno(m_db) : 0; err != 0) detail += fmt::format(" ({})", std::strerror(err));
        Close();
        throw StorageError(fmt::format("storage: cannot open the progress file {}: {}", m_path.string(), detail));
    }
    sqlite3_extended_result_codes(m_db, 1);
    // Until the file is known to be ours, closing must not write into it.
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // SQLite quietly falls back to read-only when the file cannot be written; every Set would then
    // fail later, so refuse now.
    if (sqlite3_db_readonly(m_db, "main") == 1) {
        Close();
        throw StorageError(fmt::format("storage: the progress file {} cannot be written", m_path.string()));
    }
    sqlite3_busy_timeout(m_db, 2000);

    // Probe before anything is written: the first read is where SQLite finds out what the file is.
    auto unusable = [&](int code) {
        why = sqlite3_errmsg(m_db);
        if (why.empty()) why = sqlite3_errstr(code);
        return OpenResult::Unusable;
    };
    std::set<std::string> tables;
    rc = ForEachRow(m_db, "SELECT name FROM sqlite_schema WHERE type = 'table'",
                    [&](sqlite3_stmt* s) { tables.insert(ColumnText(s, 0)); });
    if (MeansUnusable(rc)) return unusable(rc);
    if (rc != SQLITE_OK) Fail("cannot read the progress file");

    std::string check;
    rc = ForEachRow(m_db, "PRAGMA quick_check", [&](sqlite3_stmt* s) {
        if (check.empty()) check = ColumnText(s, 0);
    });
    if (MeansUnusable(rc)) return unusable(rc);
    if (rc != SQLITE_OK) Fail("cannot check the progress file");
    if (check != "ok") {
        why = "damaged: " + check;
        return OpenResult::Unusable;
    }

    std::int64_t appId = 0;
    rc = ForEachRow(m_db, "PRAGMA application_id", [&](sqlite3_stmt* s) { appId = sqlite3_column_int64(s, 0); });
    if (rc != SQLITE_OK) Fail("cannot read the progress file");
    if (appId != 0 && appId != ApplicationId) {
        why = fmt::format("a database of another program (application id {})", appId);
        return OpenResult::Unusable;
    }
    if (tables.count("entries")) {
        std::set<std::string> columns;
        rc = ForEachRow(m_db, "PRAGMA table_info(entries)", [&](sqlite3_stmt* s) { columns.insert(ColumnText(s, 1)); });
        if (rc != SQLITE_OK) Fail("cannot read the progress file");
        if (!columns.count("key") || !columns.count("kind") || !columns.count("value")) {
            why = "its table \"entries\" has another layout";
            return OpenResult::Unusable;
        }
    } else if (appId != ApplicationId) {
        for (const auto& t : tables)
            if (!t.starts_with("sqlite_")) {
                why = fmt::format("a database with other tables (\"{}\")", t);
                return OpenResult::Unusable;
            }
    }

    // Ours (or empty): from here on the file may be written.
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    std::string mode;
    rc = ForEachRow(m_db, "PRAGMA journal_mode = WAL", [&](sqlite3_stmt* s) { mode = ColumnText(s, 0); });
    if (MeansUnusable(rc)) return unusable(rc);
    if (rc != SQLITE_OK) Fail("cannot switch the progress file to WAL");
    if (mode != "wal") m_log.Warning(fmt::format("storage: {} stays in journal mode {}", m_path.string(), mode));
    // FULL: a committed Set survives a power cut too, not only a crash of the game.
    Exec("PRAGMA synchronous = FULL");
    Exec("CREATE TABLE IF NOT EXISTS entries (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value)");
    if (appId != ApplicationId) Exec(fmt::format("PRAGMA application_id = {}", ApplicationId).c_str());

    int loadRc = ForEachRow(m_db, "SELECT key, kind, value FROM entries", [&](sqlite3_stmt* s) {
        std::string key = ColumnText(s, 0);
        std::string kind = ColumnText(s, 1);
        switch (sqlite3_column_type(s, 2)) {
        case SQLITE_INTEGER: m_values[key] = static_cast<std::int64_t>(sqlite3_column_int64(s, 2)); break;
        case SQLITE_FLOAT: m_values[key] = sqlite3_column_double(s, 2); break;
        case SQLITE_TEXT: m_values[key] = ColumnText(s, 2); break;
        default:
            // Not written by this store; reads see the key as absent until a Set replaces it.
            m_log.Warning(fmt::format("storage: key \"{}\" in {} holds no readable value (kind \"{}\"); ignored", key,
                                      m_path.string(), kind));
        }
    });
    if (MeansUnusable(loadRc)) return unusable(loadRc);
    if (loadRc != SQLITE_OK) Fail("cannot read the saved values");

    m_upsert = Prepare("INSERT INTO entries (key, kind, value) VALUES (?1, ?2, ?3) "
                       "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value");
    m_delete = Prepare("DELETE FROM entries WHERE key = ?1");
    m_deleteAll = Prepare("DELETE FROM entries");
    return OpenResult::Ready;
}

void SqliteKeyValueStore::MoveAside(const std::string& why) {
    const fs::path parent = m_path.parent_path();
    const std::string base = m_path.filename().string() + ".corrupt-" + LocalStamp();
    auto taken = [](const fs::path& p) { return Exists(p) || Exists(WithSuffix(p, "-wal")) || Exists(WithSuffix(p, "-shm")); };
    fs::path target = parent / base;
    for (int n = 2; taken(target); ++n) target = parent / fmt::format("{}-{}", base, n);

    std::error_code ec;
    fs::rename(m_path, target, ec);
    if (ec)
        throw StorageError(fmt::format("storage: the progress file {} is unusable ({}) and cannot be moved aside to {}: {}",
                                       m_path.string(), why, target.string(), ec.message()));
    // The side files belong to the old file: a new database must not pick up its write-ahead log.
    for (std::string_view suffix : {"-wal", "-shm"}) {
        fs::path side = WithSuffix(m_path, suffix);
        if (!Exists(side)) continue;
        fs::rename(side, WithSuffix(target, suffix), ec);
        if (ec)
            throw StorageError(fmt::format("storage: cannot move {} aside to {}: {}", side.string(),
                                           WithSuffix(target, suffix).string(), ec.message()));
    }
    m_movedAside = target;
    m_log.Warning(fmt::format("storage: the progress file {} could not be used ({}); moved it to {} and started "
                              "with empty progress",
                              m_path.string(), why, target.string()));
}

bool SqliteKeyValueStore::HasKey(std::string_view key) const { return m_values.find(key) != m_values.end(); }

namespace {
template <class T, class Map> T Lookup(const Map& values, std::string_view key, T fallback) {
    auto it = values.find(key);
    if (it == values.end()) return fallback;
    if (auto p = std::get_if<T>(&it->second)) return *p;
    return fallback;
}
} // namespace

std::int64_t SqliteKeyValueStore::GetInt(std::string_view key, std::int64_t fallback) const {
    return Lookup<std::int64_t>(m_values, key, fallback);
}
double SqliteKeyValueStore::GetFloat(std::string_view key, double fallback) const {
    return Lookup<double>(m_values, key, fallback);
}
std::string SqliteKeyValueStore::GetString(std::string_view key, std::string_view fallback) const {
    return Lookup<std::string>(m_values, key, std::string(fallback));
}

void SqliteKeyValueStore::SetInt(std::string_view key, std::int64_t value) { Write(key, value); }
void SqliteKeyValueStore::SetFloat(std::string_view key, double value) {
    // SQLite stores NaN as NULL: it would come back as a missing key.
    if (std::isnan(value)) throw StorageError(fmt::format("storage: cannot save NaN under key \"{}\"", key));
    Write(key, value);
}
void SqliteKeyValueStore::SetString(std::string_view key, std::string_view value) { Write(key, std::string(value)); }

void SqliteKeyValueStore::Write(std::string_view key, StoredValue value) {
    sqlite3_stmt* s = m_upsert;
    sqlite3_bind_text(s, 1, TextOf(key), static_cast<int>(key.size()), SQLITE_STATIC);
    if (auto i = std::get_if<std::int64_t>(&value)) {
        sqlite3_bind_text(s, 2, KindInt, -1, SQLITE_STATIC);
        sqlite3_bind_int64(s, 3, *i);
    } else if (auto d = std::get_if<double>(&value)) {
        sqlite3_bind_text(s, 2, KindFloat, -1, SQLITE_STATIC);
        sqlite3_bind_double(s, 3, *d);
    } else {
        const auto& text = std::get<std::string>(value);
        sqlite3_bind_text(s, 2, KindString, -1, SQLITE_STATIC);
        sqlite3_bind_text(s, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    }
    int rc = sqlite3_step(s);
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    if (rc != SQLITE_DONE) Fail(fmt::format("cannot save key \"{}\"", key));
    // Memory follows the file only once the file has the value.
    if (auto it = m_values.find(key); it != m_values.end()) it->second = value;
    else m_values.emplace(std::string(key), value);
    NotifyWrite(key, value);
}

void SqliteKeyValueStore::DeleteKey(std::string_view key) {
    sqlite3_bind_text(m_delete, 1, TextOf(key), static_cast<int>(key.size()), SQLITE_STATIC);
    int rc = sqlite3_step(m_delete);
    sqlite3_reset(m_delete);
    sqlite3_clear_bindings(m_delete);
    if (rc != SQLITE_DONE) Fail(fmt::format("cannot delete key \"{}\"", key));
    if (auto it = m_values.find(key); it != m_values.end()) m_values.erase(it);
}

void SqliteKeyValueStore::DeleteAll() {
    int rc = sqlite3_step(m_deleteAll);
    sqlite3_reset(m_deleteAll);
    if (rc != SQLITE_DONE) Fail("cannot delete every key");
    m_values.clear();
}

std::vector<std::pair<std::string, StoredValue>> SqliteKeyValueStore::Entries() const {
    return {m_values.begin(), m_values.end()};
}
} // namespace atelier
