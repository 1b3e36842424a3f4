// The progress file. Opening it is careful because the file is the player's progress: anything
// that is not plainly ours is moved aside, never written to, and only the errors that say "this
// is not (or no longer) a database" count as unusable; a locked or unreachable file is an error.
#include "engine/storage/SqliteKeyValueStore.hpp"
#include "engine/storage/BrowserStorage.hpp"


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

// The layout version kept in the file's user_version: 1 = every row carries its checksum.
constexpr int LayoutVersion = 1;

// Errors that say something about the machine rather than the file (a lock, no memory, a full disk,
// no permission): the file may be perfectly good, so it must not be moved aside for them.
bool IsTransient(int rc) {
    switch (rc & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM:
    case SQLITE_FULL:
    case SQLITE_PERM:
    case SQLITE_CANTOPEN:
    case SQLITE_INTERRUPT:
        return true;
    case SQLITE_IOERR:
        // A short read is a truncated file; other I/O errors are the disk's.
        return rc != SQLITE_IOERR_SHORT_READ;
    default:
        return false;
    }
}

bool MeansUnusable(int rc) { return rc != SQLITE_OK && !IsTransient(rc); }

std::uint64_t Fnv1a(std::uint64_t h, std::string_view bytes) {
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ULL;
    }
    return h;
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

// Whether the file starts like an SQLite database.
// Checked before SQLite sees the file: on open SQLite would adopt side files ("-wal", "-shm")
// next to anything, and rewrite them, before finding out that the file itself is no database.
std::optional<std::string> HeaderProblem(const fs::path& file, bool backupExists) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt; // absent: SQLite creates it; unreadable: SQLite reports it
    char header[16] = {};
    in.read(header, sizeof header);
    auto got = in.gcount();
    // SQLite takes an empty file as a new database, which it is on a first start. Once a backup
    // exists the progress file has been written, so an empty one is a truncated file.
    if (got == 0) return backupExists ? std::optional<std::string>("file is empty") : std::nullopt;
    if (got < static_cast<std::streamsize>(sizeof header) || std::string_view(header, sizeof header) !=
                                                                 std::string_view("SQLite format 3\0", 16))
        return "file is not a database";
    return std::nullopt;
}

bool Exists(const fs::path& p) {
    std::error_code ec;
    return fs::symlink_status(p, ec).type() != fs::file_type::not_found && !ec;
}

void RemoveWithSideFiles(const fs::path& p) {
    std::error_code ec;
    for (std::string_view suffix : {"", "-wal", "-shm", "-journal"}) fs::remove(WithSuffix(p, suffix), ec);
}

// Reads every row of a checksummed table into `out`, checking each row's kind and checksum. Returns
// the SQLite result code; a row that fails its check sets `why` and returns SQLITE_CORRUPT.
int LoadRows(sqlite3* db, std::map<std::string, StoredValue, std::less<>>& out, std::string& why) {
    bool bad = false;
    int rc = ForEachRow(db, "SELECT key, kind, value, sum FROM entries", [&](sqlite3_stmt* s) {
        if (bad) return;
        std::string key = ColumnText(s, 0);
        std::string kind = ColumnText(s, 1);
        StoredValue value;
        const int type = sqlite3_column_type(s, 2);
        if (kind == "int" && type == SQLITE_INTEGER) value = static_cast<std::int64_t>(sqlite3_column_int64(s, 2));
        else if (kind == "float" && type == SQLITE_FLOAT) value = sqlite3_column_double(s, 2);
        else if (kind == "string" && type == SQLITE_TEXT) value = ColumnText(s, 2);
        else {
            bad = true;
            why = fmt::format("damaged: the saved value of key \"{}\" is not of its kind \"{}\"", key, kind);
            return;
        }
        if (sqlite3_column_type(s, 3) != SQLITE_INTEGER ||
            sqlite3_column_int64(s, 3) != SqliteKeyValueStore::RowChecksum(key, value)) {
            bad = true;
            why = fmt::format("damaged: the saved value of key \"{}\" does not match its checksum", key);
            return;
        }
        out[key] = std::move(value);
    });
    if (rc == SQLITE_OK && bad) return SQLITE_CORRUPT;
    return rc;
}

// The integrity check of the whole file (every page, every index entry), not only the quick one.
int IntegrityProblem(sqlite3* db, std::string& why) {
    std::string check;
    int rc = ForEachRow(db, "PRAGMA integrity_check(1)", [&](sqlite3_stmt* s) {
        if (check.empty()) check = ColumnText(s, 0);
    });
    if (rc == SQLITE_OK && check != "ok") {
        why = "damaged: " + check;
        return SQLITE_CORRUPT;
    }
    return rc;
}
} // namespace

std::int64_t SqliteKeyValueStore::RowChecksum(std::string_view key, const StoredValue& value) {
    std::uint64_t h = 14695981039346656037ULL;
    h = Fnv1a(h, key);
    h = Fnv1a(h, std::string_view("\0", 1));
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::int64_t>) h = Fnv1a(Fnv1a(h, "int:"), std::to_string(v));
            else if constexpr (std::is_same_v<T, double>) h = Fnv1a(Fnv1a(h, "float:"), fmt::format("{}", v));
            else h = Fnv1a(Fnv1a(h, "string:"), v);
        },
        value);
    return static_cast<std::int64_t>(h);
}

fs::path SqliteKeyValueStore::BackupPath() const { return WithSuffix(m_path, ".backup"); }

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
        if (M_restoreBackup()) return;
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
    if (m_batchDepth == 0) PersistBrowserStorage();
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
    if (auto problem = HeaderProblem(m_path, Exists(BackupPath()))) {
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
    try {
        return M_probeAndLoad(why);
    } catch (const StorageError& e) {
        // A set-up statement that SQLite refuses on a file it opened ("attempt to write a readonly
        // database" for a damaged header) says the file is unusable, unless the machine is to blame.
        const int rc = sqlite3_extended_errcode(m_db);
        if (IsTransient(rc)) throw;
        why = e.what();
        return OpenResult::Unusable;
    }
}

SqliteKeyValueStore::OpenResult SqliteKeyValueStore::M_probeAndLoad(std::string& why) {
    int rc = SQLITE_OK;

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

    rc = IntegrityProblem(m_db, why);
    if (rc == SQLITE_CORRUPT && !why.empty()) return OpenResult::Unusable;
    if (MeansUnusable(rc)) return unusable(rc);
    if (rc != SQLITE_OK) Fail("cannot check the progress file");

    std::int64_t appId = 0;
    rc = ForEachRow(m_db, "PRAGMA application_id", [&](sqlite3_stmt* s) { appId = sqlite3_column_int64(s, 0); });
    if (rc != SQLITE_OK) Fail("cannot read the progress file");
    if (appId != 0 && appId != ApplicationId) {
        why = fmt::format("a database of another program (application id {})", appId);
        return OpenResult::Unusable;
    }
    std::int64_t layout = 0;
    rc = ForEachRow(m_db, "PRAGMA user_version", [&](sqlite3_stmt* s) { layout = sqlite3_column_int64(s, 0); });
    if (MeansUnusable(rc)) return unusable(rc);
    if (rc != SQLITE_OK) Fail("cannot read the progress file");
    if (layout != 0 && layout != LayoutVersion) {
        why = fmt::format("damaged: unknown layout version {}", layout);
        return OpenResult::Unusable;
    }
    std::set<std::string> columns;
    if (tables.count("entries")) {
        rc = ForEachRow(m_db, "PRAGMA table_info(entries)", [&](sqlite3_stmt* s) { columns.insert(ColumnText(s, 1)); });
        if (MeansUnusable(rc)) return unusable(rc);
        if (rc != SQLITE_OK) Fail("cannot read the progress file");
        if (!columns.count("key") || !columns.count("kind") || !columns.count("value")) {
            why = "its table \"entries\" has another layout";
            return OpenResult::Unusable;
        }
        if (layout == LayoutVersion && !columns.count("sum")) {
            why = "damaged: the checksum column is missing";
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
    // NORMAL in WAL mode: a committed Set survives any crash or kill of the game without a sync on
    // every write; only a power cut may lose the last moments (the backup keeps the last level's end).
    Exec("PRAGMA synchronous = NORMAL");
    if (layout == 0) {
        // A new file, or one from before the checksums: the rows it holds are taken as they are and
        // get their checksums, all in one transaction.
        Exec("BEGIN IMMEDIATE");
        Exec("CREATE TABLE IF NOT EXISTS entries (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value, sum INTEGER)");
        if (tables.count("entries") && !columns.count("sum")) Exec("ALTER TABLE entries ADD COLUMN sum INTEGER");
        std::vector<std::pair<std::string, StoredValue>> legacy;
        int legacyRc = ForEachRow(m_db, "SELECT key, value FROM entries", [&](sqlite3_stmt* s) {
            switch (sqlite3_column_type(s, 1)) {
            case SQLITE_INTEGER: legacy.emplace_back(ColumnText(s, 0), static_cast<std::int64_t>(sqlite3_column_int64(s, 1))); break;
            case SQLITE_FLOAT: legacy.emplace_back(ColumnText(s, 0), sqlite3_column_double(s, 1)); break;
            case SQLITE_TEXT: legacy.emplace_back(ColumnText(s, 0), ColumnText(s, 1)); break;
            default: legacy.emplace_back(ColumnText(s, 0), std::string()); // dropped below
            }
        });
        if (MeansUnusable(legacyRc)) {
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
            return unusable(legacyRc);
        }
        sqlite3_stmt* fix = Prepare("UPDATE entries SET kind = ?2, sum = ?3 WHERE key = ?1");
        for (const auto& [key, value] : legacy) {
            const char* kind = std::holds_alternative<std::int64_t>(value) ? KindInt
                               : std::holds_alternative<double>(value)     ? KindFloat
                                                                           : KindString;
            sqlite3_bind_text(fix, 1, TextOf(key), static_cast<int>(key.size()), SQLITE_STATIC);
            sqlite3_bind_text(fix, 2, kind, -1, SQLITE_STATIC);
            sqlite3_bind_int64(fix, 3, RowChecksum(key, value));
            const int frc = sqlite3_step(fix);
            sqlite3_reset(fix);
            if (frc != SQLITE_DONE) {
                sqlite3_finalize(fix);
                Fail("cannot add the checksums to the progress file");
            }
        }
        sqlite3_finalize(fix);
        Exec("DELETE FROM entries WHERE typeof(value) NOT IN ('integer', 'real', 'text')");
        Exec(fmt::format("PRAGMA user_version = {}", LayoutVersion).c_str());
        if (appId != ApplicationId) Exec(fmt::format("PRAGMA application_id = {}", ApplicationId).c_str());
        Exec("COMMIT");
    } else if (appId != ApplicationId) {
        Exec(fmt::format("PRAGMA application_id = {}", ApplicationId).c_str());
    }

    int loadRc = LoadRows(m_db, m_values, why);
    if (loadRc == SQLITE_CORRUPT && !why.empty()) return OpenResult::Unusable;
    if (MeansUnusable(loadRc)) return unusable(loadRc);
    if (loadRc != SQLITE_OK) Fail("cannot read the saved values");

    m_upsert = Prepare("INSERT INTO entries (key, kind, value, sum) VALUES (?1, ?2, ?3, ?4) "
                       "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value, sum = excluded.sum");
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

bool SqliteKeyValueStore::M_restoreBackup() {
    const fs::path backup = BackupPath();
    if (!Exists(backup)) return false;
    std::error_code ec;
    RemoveWithSideFiles(m_path);
    fs::copy_file(backup, m_path, fs::copy_options::overwrite_existing, ec);
    if (ec) {
        m_log.Warning(fmt::format("storage: cannot copy the backup {} to {}: {}", backup.string(), m_path.string(), ec.message()));
        RemoveWithSideFiles(m_path);
        return false;
    }
    std::string why;
    if (TryOpen(why) == OpenResult::Ready) {
        m_restored = true;
        m_log.Warning(fmt::format("storage: restored the progress from the backup {}", backup.string()));
        return true;
    }
    Close();
    RemoveWithSideFiles(m_path);
    // The backup is damaged too: keep it aside for whoever wants to look, and start fresh.
    const fs::path aside = WithSuffix(backup, ".corrupt-" + LocalStamp());
    fs::rename(backup, aside, ec);
    m_log.Warning(fmt::format("storage: the backup {} is damaged too ({}); moved it to {}", backup.string(), why, aside.string()));
    return false;
}

void SqliteKeyValueStore::Checkpoint() {
    if (!m_db || m_batchDepth > 0) return;
    const fs::path target = BackupPath();
    const fs::path temp = WithSuffix(target, ".tmp");
    RemoveWithSideFiles(temp);
    auto failed = [&](std::string what) {
        m_log.Warning(fmt::format("storage: backup of {} not refreshed: {}", m_path.string(), what));
        RemoveWithSideFiles(temp);
    };
    sqlite3* dest = nullptr;
    if (sqlite3_open_v2(temp.c_str(), &dest, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        std::string what = dest ? sqlite3_errmsg(dest) : "out of memory";
        sqlite3_close_v2(dest);
        return failed(what);
    }
    // No syncs for the copy: it is checked in full before it replaces the old one and again before it
    // is ever restored, and the progress file itself survives a power cut in WAL mode; a sync per
    // level would stall the frame that returns to the shop.
    sqlite3_exec(dest, "PRAGMA synchronous = OFF", nullptr, nullptr, nullptr);
    sqlite3_backup* copy = sqlite3_backup_init(dest, "main", m_db, "main");
    int rc = copy ? sqlite3_backup_step(copy, -1) : sqlite3_errcode(dest);
    if (copy) sqlite3_backup_finish(copy);
    // The copy is a plain file of its own: no write-ahead log beside it.
    if (rc == SQLITE_DONE) rc = sqlite3_exec(dest, "PRAGMA journal_mode = DELETE", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_exec(dest, "PRAGMA synchronous = OFF", nullptr, nullptr, nullptr);
    std::string why;
    std::map<std::string, StoredValue, std::less<>> copied;
    if (rc == SQLITE_OK) rc = IntegrityProblem(dest, why);
    if (rc == SQLITE_OK) rc = LoadRows(dest, copied, why);
    const std::string destError = sqlite3_errmsg(dest);
    sqlite3_close_v2(dest);
    if (rc != SQLITE_OK) return failed(why.empty() ? destError : why);
    if (copied != m_values) return failed("the copy does not hold the saved values");
    std::error_code ec;
    fs::rename(temp, target, ec);
    if (ec) return failed(ec.message());
    PersistBrowserStorage();
}

void SqliteKeyValueStore::BeginBatch() {
    if (m_batchDepth++ == 0) Exec("BEGIN IMMEDIATE");
}

void SqliteKeyValueStore::EndBatch() {
    if (m_batchDepth == 0) return;
    if (--m_batchDepth != 0 || !m_db) return;
    // Ends from a guard's destructor, so it reports instead of throwing; the values stay in memory and
    // are written again by their next change.
    if (sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        m_log.Error(fmt::format("storage: cannot commit a batch of saves to {}: {}", m_path.string(), sqlite3_errmsg(m_db)));
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    PersistBrowserStorage();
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
    sqlite3_bind_int64(s, 4, RowChecksum(key, value));
    int rc = sqlite3_step(s);
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    if (rc != SQLITE_DONE) Fail(fmt::format("cannot save key \"{}\"", key));
    // Memory follows the file only once the file has the value.
    if (auto it = m_values.find(key); it != m_values.end()) it->second = value;
    else m_values.emplace(std::string(key), value);
    if (m_batchDepth == 0) PersistBrowserStorage();
    NotifyWrite(key, value);
}

void SqliteKeyValueStore::DeleteKey(std::string_view key) {
    sqlite3_bind_text(m_delete, 1, TextOf(key), static_cast<int>(key.size()), SQLITE_STATIC);
    int rc = sqlite3_step(m_delete);
    sqlite3_reset(m_delete);
    sqlite3_clear_bindings(m_delete);
    if (rc != SQLITE_DONE) Fail(fmt::format("cannot delete key \"{}\"", key));
    if (auto it = m_values.find(key); it != m_values.end()) m_values.erase(it);
    if (m_batchDepth == 0) PersistBrowserStorage();
}

void SqliteKeyValueStore::DeleteAll() {
    int rc = sqlite3_step(m_deleteAll);
    sqlite3_reset(m_deleteAll);
    if (rc != SQLITE_DONE) Fail("cannot delete every key");
    m_values.clear();
    if (m_batchDepth == 0) PersistBrowserStorage();
}

std::vector<std::pair<std::string, StoredValue>> SqliteKeyValueStore::Entries() const {
    return {m_values.begin(), m_values.end()};
}
} // namespace atelier
