/*
 * Puts the SQLite-backed key-value store through real files in temporary folders: typed values,
 * deletes, write observation, damaged or foreign files, places that cannot be written, and the
 * default data folder. Several tests fill a store in an inner scope, close it by leaving the scope
 * and open the same path again, so what they then read came from the file. A separate read-only
 * connection and raw byte comparisons check the file without relying on the store's own reading
 * code. Unusable inputs are made from a good store's bytes, seeded random bytes, plain text and
 * databases with other tables.
 */
#include "engine/storage/SqliteKeyValueStore.hpp"
#include "tests/engine/assets/TempFolder.hpp"

#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <limits>
#include <optional>
#include <random>
#include <sqlite3.h>

using namespace atelier;
using atelier::test::TempFolder;
namespace fs = std::filesystem;

namespace {
// Reads one key straight from the file through a connection of its own, as a crash-and-restart would.
std::optional<std::string> RawValue(const fs::path& file, const std::string& key) {
    sqlite3* db = nullptr;
    std::optional<std::string> out;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        // The cast lets integers and strings come back the same way: a stored 100 is read as
        // "100".
        if (sqlite3_prepare_v2(db, "SELECT CAST(value AS TEXT) FROM entries WHERE key = ?1", -1, &s, nullptr) ==
            SQLITE_OK) {
            sqlite3_bind_text(s, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            // The column text belongs to the statement, so it is copied into out before finalize
            // ends its life.
            if (sqlite3_step(s) == SQLITE_ROW) out = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        }
        sqlite3_finalize(s);
    }
    // SQLite usually hands back a handle even when opening fails, so the close sits outside the
    // if. The statement is finalized first, since sqlite3_close refuses while one is still open.
    sqlite3_close(db);
    return out;
}

// A real SQLite file made by some other program.
std::string ForeignDatabase(const fs::path& scratch, const char* sql) {
    // Runs sql on a scratch file and returns the file's bytes, so a test can plant them at the
    // store's own path. The connection is closed before reading so that the file is complete.
    sqlite3* db = nullptr;
    sqlite3_open(scratch.c_str(), &db);
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return TempFolder::Read(scratch);
}

// "progress.db.corrupt-YYYYMMDD-HHMMSS", maybe followed by "-N".
bool IsAsideName(std::string_view name) {
    // Strips the prefix, checks the 15 characters of the stamp (8 digits, a dash, 6 digits), then
    // looks at what is left. With "12345678-123456-2" after the prefix, the stamp passes and "-2"
    // remains, a dash and digits. A bare "-" fails because digits rejects an empty string.
    constexpr std::string_view prefix = "progress.db.corrupt-";
    if (!name.starts_with(prefix)) return false;
    name.remove_prefix(prefix.size());
    auto digits = [](std::string_view s) {
        return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos;
    };
    // The length test must come first: name[8] and substr(9, 6) rely on those characters being
    // there.
    if (name.size() < 15 || !digits(name.substr(0, 8)) || name[8] != '-' || !digits(name.substr(9, 6))) return false;
    name.remove_prefix(15);
    return name.empty() || (name[0] == '-' && digits(name.substr(1)));
}

// One seed gives the same bytes on every run, so a failure can be repeated.
std::string RandomBytes(std::size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    std::string bytes(n, '\0');
    for (auto& b : bytes) b = static_cast<char>(rng() & 0xFF);
    return bytes;
}

// GoogleTest builds a new fixture for each test, so each gets its own folder and log. tmp must
// stay declared before file, whose initializer uses it.
class SqliteKeyValueStoreTest : public ::testing::Test {
protected:
    TempFolder tmp{"store"};
    fs::path file = tmp / "data/atelier/progress.db"; // the folders do not exist yet
    Logger log;

    // A store file with a few pages of content, as bytes.
    std::string FilledStoreBytes() {
        fs::path other = tmp / "filled/progress.db";
        {
            // The scope closes the store before the file is read back. 200 values of 100
            // characters make 20,000 bytes of text, enough to spread over several 4096-byte pages.
            SqliteKeyValueStore store(other, log);
            for (int i = 0; i < 200; ++i) store.SetString("Key" + std::to_string(i), std::string(100, 'a' + i % 26));
        }
        return TempFolder::Read(other);
    }
};
} // namespace

TEST_F(SqliteKeyValueStoreTest, ValuesOfEveryKindSurviveReopening) {
    // The explicit length keeps the zero byte and the b; built from the bare literal, the string
    // would end after the a.
    const std::string withNul("a\0b", 3);
    {
        SqliteKeyValueStore store(file, log);
        store.SetInt("Level", 31);
        store.SetInt("Big", std::numeric_limits<std::int64_t>::min());
        store.SetFloat("Volume", 0.25);
        store.SetFloat("Far", std::numeric_limits<double>::infinity());
        store.SetString("ListOfUnlockObjOfTools", "4_1_1+4_2_3");
        store.SetString("Empty", "");
        store.SetString("Name", "工具_剪刀_1");
        store.SetString("Nul", withNul);
        store.SetString("", "empty key");
        store.SetInt("Level", 32); // overwrite
    }
    SqliteKeyValueStore store(file, log);
    EXPECT_EQ(store.GetInt("Level", 0), 32);
    EXPECT_EQ(store.GetInt("Big", 0), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(store.GetFloat("Volume", 0), 0.25);
    EXPECT_EQ(store.GetFloat("Far", 0), std::numeric_limits<double>::infinity());
    EXPECT_EQ(store.GetString("ListOfUnlockObjOfTools", "x"), "4_1_1+4_2_3");
    EXPECT_EQ(store.GetString("Empty", "x"), "");
    EXPECT_EQ(store.GetString("Name", "x"), "工具_剪刀_1");
    EXPECT_EQ(store.GetString("Nul", "x"), withNul);
    EXPECT_EQ(store.GetString("", "x"), "empty key");
    auto entries = store.Entries();
    // Ten sets on nine keys: the second Level replaced the first. The next checks expect order by
    // key, with the empty key first; in order of writing, Level would lead.
    ASSERT_EQ(entries.size(), 9u);
    EXPECT_EQ(entries.front().first, "");
    EXPECT_EQ(entries.back().first, "Volume");
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SqliteKeyValueStoreTest, EveryWriteIsInTheFileWhenItReturns) {
    SqliteKeyValueStore store(file, log);
    store.SetInt("Coin", 100);
    store.SetString("ListOfFurnitureShowOfLeft", "-1_-1_-1_-1");
    // Another connection sees the values while the first store stays open (no close, no flush).
    EXPECT_EQ(RawValue(file, "Coin"), "100");
    SqliteKeyValueStore second(file, log);
    EXPECT_EQ(second.GetInt("Coin", 0), 100);
    EXPECT_EQ(second.GetString("ListOfFurnitureShowOfLeft", ""), "-1_-1_-1_-1");
    store.SetInt("Coin", 220);
    EXPECT_EQ(RawValue(file, "Coin"), "220");
    store.DeleteKey("ListOfFurnitureShowOfLeft");
    EXPECT_EQ(RawValue(file, "ListOfFurnitureShowOfLeft"), std::nullopt);
}

TEST_F(SqliteKeyValueStoreTest, ReadingAnotherKindYieldsTheFallback) {
    {
        SqliteKeyValueStore store(file, log);
        store.SetInt("SoundOn", 2);
        store.SetString("Coin", "100");
        store.SetFloat("Ratio", 1.0);
        store.SetString("Changed", "text");
        store.SetInt("Changed", 7); // a Set replaces the kind too
    }
    SqliteKeyValueStore store(file, log);
    EXPECT_EQ(store.GetInt("SoundOn", 1), 2) << "the store keeps the integer; what counts as true is the game's rule";
    // The string "100" is not parsed into a number; a value of another kind counts the same as a
    // missing one.
    EXPECT_EQ(store.GetInt("Coin", -1), -1);
    EXPECT_EQ(store.GetFloat("Coin", -1), -1);
    EXPECT_EQ(store.GetInt("Ratio", -1), -1) << "a float is no int, even a whole one";
    EXPECT_EQ(store.GetString("Ratio", "fb"), "fb");
    // Nor is an integer widened to a float, though 2 would fit without loss.
    EXPECT_EQ(store.GetFloat("SoundOn", -1), -1);
    EXPECT_EQ(store.GetInt("Changed", 0), 7);
    EXPECT_EQ(store.GetString("Changed", "fb"), "fb");
    EXPECT_EQ(store.GetInt("Missing", 5), 5);
    EXPECT_FALSE(store.HasKey("Missing"));
    EXPECT_TRUE(store.HasKey("Coin"));
}

TEST_F(SqliteKeyValueStoreTest, DeletesAreKeptAcrossReopening) {
    {
        SqliteKeyValueStore store(file, log);
        store.SetInt("A", 1);
        store.SetInt("B", 2);
        store.SetInt("C", 3);
        store.DeleteKey("B");
        // Deleting a key that was never set must pass quietly; a throw here would fail the test.
        store.DeleteKey("NeverSet");
        EXPECT_FALSE(store.HasKey("B"));
    }
    {
        SqliteKeyValueStore store(file, log);
        EXPECT_EQ(store.Entries().size(), 2u);
        EXPECT_FALSE(store.HasKey("B"));
        store.DeleteAll();
        EXPECT_TRUE(store.Entries().empty());
    }
    SqliteKeyValueStore store(file, log);
    EXPECT_TRUE(store.Entries().empty());
}

TEST_F(SqliteKeyValueStoreTest, TheObserverSeesEveryWrite) {
    SqliteKeyValueStore store(file, log);
    std::vector<std::pair<std::string, nlohmann::json>> seen;
    store.SetWriteObserver([&](std::string_view key, const StoredValue& v) { seen.emplace_back(key, ToJson(v)); });
    store.SetInt("Coin", 100);
    store.SetInt("Coin", 100); // the store writes what it is given; skipping equal values is the game's business
    store.SetFloat("Volume", 0.5);
    store.SetString("Ids", "6_1+6_2");
    // The refusal has to come before both the write and the observer: HasKey finds nothing, and
    // the list below has no Bad entry.
    EXPECT_THROW(store.SetFloat("Bad", std::nan("")), StorageError) << "NaN would come back as no value";
    EXPECT_FALSE(store.HasKey("Bad"));
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, nlohmann::json>>{
                        {"Coin", 100}, {"Coin", 100}, {"Volume", 0.5}, {"Ids", "6_1+6_2"}}));
}

TEST_F(SqliteKeyValueStoreTest, AnUnusableFileIsMovedAsideIntactAndTheStoreStartsEmpty) {
    struct Case {
        const char* what;
        std::string bytes;
        bool withSideFiles = false;
    };
    std::string filled = FilledStoreBytes();
    std::vector<Case> cases = {
        {"random bytes", RandomBytes(8192, 7)},
        {"a text file", "Level=3\nCoin=220\n"},
        {"a store cut short", filled.substr(0, filled.size() / 2)},
        {"a store with a damaged page", [&] {
             // Changes only 56 bytes, offsets 4104 to 4159. The start of the file stays valid, so
             // a look at SQLite's signature alone would not reveal the damage.
             std::string b = filled;
             for (std::size_t i = 4096 + 8; i < 4096 + 64; ++i) b[i] = '\x5A'; // page 2's header
             return b;
         }()},
        {"another program's database", ForeignDatabase(tmp / "foreign.db", "CREATE TABLE scores (n INTEGER);")},
        {"a table of our name with another layout",
         ForeignDatabase(tmp / "layout.db", "CREATE TABLE entries (id INTEGER, name TEXT);")},
        {"random bytes with side files", RandomBytes(4096, 9), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder place{"aside"};
        fs::path at = place / "progress.db";
        place.Write("progress.db", c.bytes);
        if (c.withSideFiles) {
            place.Write("progress.db-wal", "old log");
            place.Write("progress.db-shm", "old index");
        }
        Logger lines;
        fs::path aside;
        {
            SqliteKeyValueStore store(at, lines);
            aside = store.MovedAside();
            ASSERT_FALSE(aside.empty());
            EXPECT_TRUE(IsAsideName(aside.filename().string())) << aside;
            EXPECT_EQ(aside.parent_path(), at.parent_path());
            EXPECT_EQ(TempFolder::Read(aside), c.bytes) << "the old file is kept byte for byte";
            // An assert rather than an expect, because the next line indexes the first entry.
            ASSERT_EQ(lines.Lines().size(), 1u);
            EXPECT_NE(lines.Lines()[0].find(aside.string()), std::string::npos) << lines.Lines()[0];
            EXPECT_TRUE(store.Entries().empty());
            store.SetInt("Level", 1);
        }
        // The side files must move along under the new name. Left behind, the old log would sit as
        // progress.db-wal, where SQLite looks for the log of the fresh database.
        if (c.withSideFiles) {
            EXPECT_EQ(TempFolder::Read(aside.string() + "-wal"), "old log");
            EXPECT_EQ(TempFolder::Read(aside.string() + "-shm"), "old index");
        }
        SqliteKeyValueStore reopened(at, lines);
        EXPECT_TRUE(reopened.MovedAside().empty()) << "the new file is ours";
        EXPECT_EQ(reopened.GetInt("Level", 0), 1);
    }
}

TEST_F(SqliteKeyValueStoreTest, RepeatedMovesNeverReplaceAnEarlierCopy) {
    std::vector<fs::path> asides;
    for (int i = 0; i < 3; ++i) {
        // Plants garbage over the store left by the previous round. The rounds can fall within the
        // same second, where the time stamp alone would give equal names and the "-N" ending has
        // to tell them apart.
        tmp.Write("data/atelier/progress.db", "garbage " + std::to_string(i));
        SqliteKeyValueStore store(file, log);
        asides.push_back(store.MovedAside());
    }
    for (int i = 0; i < 3; ++i) EXPECT_EQ(TempFolder::Read(asides[i]), "garbage " + std::to_string(i));
    EXPECT_NE(asides[0], asides[1]);
    EXPECT_NE(asides[1], asides[2]);
    EXPECT_NE(asides[0], asides[2]);
    for (const auto& a : asides) EXPECT_TRUE(IsAsideName(a.filename().string())) << a;
}

TEST_F(SqliteKeyValueStoreTest, AnEmptyFileIsANewStore) {
    // SQLite takes a file of zero bytes as an empty database, so this is no damage and nothing is
    // moved aside.
    tmp.Write("data/atelier/progress.db", "");
    SqliteKeyValueStore store(file, log);
    EXPECT_TRUE(store.MovedAside().empty());
    store.SetInt("Level", 2);
    EXPECT_EQ(RawValue(file, "Level"), "2");
}

TEST_F(SqliteKeyValueStoreTest, AnUnwritablePlaceIsAnErrorNamingThePath) {
    // Returns the StorageError's text, or "(opened)" when no error came, so an unexpected success
    // fails the checks with a readable value.
    auto messageOf = [&](const fs::path& p) -> std::string {
        try {
            SqliteKeyValueStore store(p, log);
        } catch (const StorageError& e) {
            return e.what();
        }
        return "(opened)";
    };
    tmp.Write("plain-file", "x");
    std::string underFile = messageOf(tmp / "plain-file/progress.db");
    EXPECT_TRUE(underFile.starts_with("storage: cannot create the data folder " + (tmp / "plain-file").string()))
        << underFile;
    // A folder stands where the database file should be. It must be reported, not moved aside like
    // a damaged file.
    fs::create_directories(tmp / "folder/progress.db");
    std::string isFolder = messageOf(tmp / "folder/progress.db");
    EXPECT_NE(isFolder.find((tmp / "folder/progress.db").string()), std::string::npos) << isFolder;
    EXPECT_TRUE(fs::is_directory(tmp / "folder/progress.db"));

    // Read-only places: a new file in a locked folder, an existing store file that is read-only,
    // and a damaged file that cannot be moved aside (it must stay as it is).
    { SqliteKeyValueStore store(tmp / "readonly-file/progress.db", log); }
    tmp.Write("locked-damaged/progress.db", "garbage");
    fs::create_directories(tmp / "locked");
    const auto readExec = fs::perms::owner_read | fs::perms::owner_exec;
    // Without write permission, a folder's entries can be reached but not created or renamed. This
    // comes after the files are planted, since the test could no longer add them itself.
    fs::permissions(tmp / "locked", readExec);
    fs::permissions(tmp / "locked-damaged", readExec);
    fs::permissions(tmp / "readonly-file/progress.db", fs::perms::owner_read);
    // Root is not held by these permissions, and the remaining checks would then fail for no
    // reason in the store. The probe write finds that out.
    if (std::ofstream(tmp / "locked/probe")) GTEST_SKIP() << "permissions do not bind this user (root)";
    for (const char* place : {"locked/progress.db", "readonly-file/progress.db", "locked-damaged/progress.db"}) {
        std::string message = messageOf(tmp / place);
        EXPECT_TRUE(message.starts_with("storage: ")) << message;
        EXPECT_NE(message.find((tmp / place).string()), std::string::npos) << message;
    }
    EXPECT_EQ(TempFolder::Read(tmp / "locked-damaged/progress.db"), "garbage");
}

TEST(SqliteKeyValueStore, DefaultDataDirFollowsTheXdgRules) {
    // Puts an environment variable back when the test ends, also after an early exit. A variable
    // that was not set is unset again instead of left empty, since getenv tells the two apart.
    struct Saved {
        const char* name;
        std::optional<std::string> value;
        explicit Saved(const char* n) : name(n) {
            // Copied into a string, because later setenv calls may invalidate the pointer getenv
            // returned.
            if (const char* v = std::getenv(n)) value = v;
        }
        ~Saved() {
            if (value) setenv(name, value->c_str(), 1);
            else unsetenv(name);
        }
    } xdg("XDG_DATA_HOME"), home("HOME");

    setenv("XDG_DATA_HOME", "/xdg/data", 1);
    setenv("HOME", "/home/player", 1);
    EXPECT_EQ(SqliteKeyValueStore::DefaultDataDir(), fs::path("/xdg/data/atelier"));
    setenv("XDG_DATA_HOME", "relative/data", 1); // ignored, as the rules say
    EXPECT_EQ(SqliteKeyValueStore::DefaultDataDir(), fs::path("/home/player/.local/share/atelier"));
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(SqliteKeyValueStore::DefaultDataDir(), fs::path("/home/player/.local/share/atelier"));
    // With neither variable set there is no base folder to build on, so an error is expected
    // rather than a made-up path.
    unsetenv("HOME");
    EXPECT_THROW(SqliteKeyValueStore::DefaultDataDir(), StorageError);
    EXPECT_EQ(SqliteKeyValueStore::FileName, "progress.db");
}
