// Damaged progress files, many of them: truncations, single-byte flips in every region of the file
// (header, page 1, table and index pages, free pages), garbage, another program's database, rows
// whose value no longer matches its checksum. After each the store must start (never refuse), hold
// exactly the saved values (from the file when the damage was harmless, else from the backup), and
// keep every damaged file aside byte for byte.
#include "engine/storage/SqliteKeyValueStore.hpp"
#include "tests/engine/assets/TempFolder.hpp"

#include <gtest/gtest.h>
#include <map>
#include <random>
#include <sqlite3.h>

using namespace atelier;
using atelier::test::TempFolder;
namespace fs = std::filesystem;

namespace {
using Values = std::vector<std::pair<std::string, StoredValue>>;

struct Outcome {
    int harmless = 0;       // the store read the file as it was, every value intact
    int restored = 0;       // moved aside and restored from the backup
    int refused = 0;        // the store could not start
    int silentlyWrong = 0;  // started without moving aside, but with other values
    int asideChanged = 0;   // moved aside, but the kept file is not the damaged one
    int restoredWrong = 0;  // restored, but not to the backup's values
};

class StoreCorruption : public ::testing::Test {
protected:
    void SetUp() override {
        // Enough rows for several table and index pages; the deletions leave free pages behind.
        Logger log;
        {
            SqliteKeyValueStore store(m_folder / "progress.db", log);
            std::mt19937 rng(7);
            for (int i = 0; i < 400; ++i) {
                const std::string key = "Key_" + std::to_string(i);
                if (i % 3 == 0) store.SetInt(key, static_cast<std::int64_t>(rng() % 100000));
                else if (i % 3 == 1) store.SetFloat(key, (rng() % 10000) / 7.0);
                else store.SetString(key, std::string(10 + rng() % 30, static_cast<char>('a' + rng() % 26)));
            }
            for (int i = 0; i < 400; i += 4) store.DeleteKey("Key_" + std::to_string(i));
            store.SetInt("Level", 12);
            store.SetInt("Coin", 3400);
            store.Checkpoint();
            m_expected = store.Entries();
        }
        m_pristine = TempFolder::Read(m_folder / "progress.db");
        m_backup = TempFolder::Read(m_folder / "progress.db.backup");
        ASSERT_GT(m_pristine.size(), 8u * 4096u);
    }

    // Puts the damaged bytes in place of the file (the backup as it was), opens the store, and
    // classifies what happened.
    void Try(const std::string& damaged, Outcome& out, const std::string& what) {
        TempFolder run{"corrupt"};
        run.Write("progress.db", damaged);
        run.Write("progress.db.backup", m_backup);
        Logger log;
        try {
            SqliteKeyValueStore store(run / "progress.db", log);
            const Values got = store.Entries();
            if (store.MovedAside().empty()) {
                if (got == m_expected) ++out.harmless;
                else {
                    ++out.silentlyWrong;
                    ADD_FAILURE() << what << ": started with other values and nothing moved aside";
                }
                return;
            }
            ++out.restored;
            if (TempFolder::Read(store.MovedAside()) != damaged) {
                ++out.asideChanged;
                ADD_FAILURE() << what << ": the file kept aside is not the damaged file";
            }
            if (got != m_expected) {
                ++out.restoredWrong;
                ADD_FAILURE() << what << ": restored " << got.size() << " values, not the backup's";
            }
        } catch (const std::exception& e) {
            ++out.refused;
            ADD_FAILURE() << what << ": refused to start: " << e.what();
        }
    }

    TempFolder m_folder{"corruption-source"};
    Values m_expected;
    std::string m_pristine;
    std::string m_backup;
};

void Report(const char* kind, int cases, const Outcome& o) {
    std::printf("%-22s %4d cases: %4d harmless, %4d restored from the backup, %d refused, %d silently wrong\n", kind,
                cases, o.harmless, o.restored, o.refused, o.silentlyWrong);
}

TEST_F(StoreCorruption, EveryKindOfDamageIsHarmlessOrRestoredAndKeptAside) {
    std::mt19937 rng(2027);
    const std::size_t size = m_pristine.size();
    const std::size_t pageSize = 4096;

    Outcome truncated;
    int truncations = 0;
    for (std::size_t length : {std::size_t{0}, std::size_t{1}, std::size_t{50}, std::size_t{99}, std::size_t{100},
                               pageSize - 1, pageSize, pageSize + 17, size / 2, size - pageSize, size - 1}) {
        ++truncations;
        Try(m_pristine.substr(0, length), truncated, "truncated to " + std::to_string(length));
    }
    Report("truncation", truncations, truncated);

    // Every byte of the header, then a sample of every page of the file.
    Outcome flipped;
    int flips = 0;
    auto flipAt = [&](std::size_t offset) {
        std::string damaged = m_pristine;
        damaged[offset] = static_cast<char>(damaged[offset] ^ static_cast<char>(1 + rng() % 255));
        ++flips;
        Try(damaged, flipped, "byte " + std::to_string(offset) + " flipped");
    };
    for (std::size_t offset = 0; offset < 100; ++offset) flipAt(offset);
    for (std::size_t page = 0; page * pageSize < size; ++page)
        for (int n = 0; n < 30; ++n) flipAt(page * pageSize + (page == 0 ? 100 : 0) + rng() % (pageSize - (page == 0 ? 100 : 0)));
    Report("single-byte flip", flips, flipped);

    Outcome garbage;
    int garbages = 0;
    for (int n = 0; n < 6; ++n) {
        std::string damaged = m_pristine;
        const std::size_t start = n == 0 ? 0 : (rng() % (size / pageSize)) * pageSize;
        const std::size_t length = n == 0 ? size : pageSize / (1 + n % 3);
        for (std::size_t i = start; i < start + length && i < size; ++i) damaged[i] = static_cast<char>(rng());
        ++garbages;
        Try(damaged, garbage, "garbage at " + std::to_string(start));
    }
    Report("garbage", garbages, garbage);

    // Another program's database, and one of ours whose row was changed behind the store's back.
    Outcome foreign;
    {
        TempFolder scratch{"foreign"};
        sqlite3* db = nullptr;
        sqlite3_open((scratch / "other.db").c_str(), &db);
        sqlite3_exec(db, "CREATE TABLE contacts (name TEXT, phone TEXT); INSERT INTO contacts VALUES ('a', '1');",
                     nullptr, nullptr, nullptr);
        sqlite3_close(db);
        Try(TempFolder::Read(scratch / "other.db"), foreign, "another program's database");

        scratch.Write("ours.db", m_pristine);
        sqlite3_open((scratch / "ours.db").c_str(), &db);
        sqlite3_exec(db, "UPDATE entries SET value = 100000000 WHERE key = 'Coin'", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        Try(TempFolder::Read(scratch / "ours.db"), foreign, "a value changed behind the store");
    }
    Report("foreign or edited", 2, foreign);

    for (const Outcome* o : {&truncated, &flipped, &garbage, &foreign}) {
        EXPECT_EQ(o->refused, 0);
        EXPECT_EQ(o->silentlyWrong, 0);
        EXPECT_EQ(o->asideChanged, 0);
        EXPECT_EQ(o->restoredWrong, 0);
    }
    // The edited value is caught by its checksum, not let through.
    EXPECT_EQ(foreign.restored, 2);
}

TEST_F(StoreCorruption, WithoutAGoodBackupTheStoreStartsFreshAndKeepsBothAside) {
    TempFolder run{"corrupt-both"};
    run.Write("progress.db", std::string(5000, 'x'));
    run.Write("progress.db.backup", std::string(5000, 'y'));
    Logger log;
    SqliteKeyValueStore store(run / "progress.db", log);
    EXPECT_TRUE(store.Entries().empty());
    EXPECT_FALSE(store.RestoredFromBackup());
    EXPECT_EQ(TempFolder::Read(store.MovedAside()), std::string(5000, 'x'));
    int kept = 0;
    for (const auto& entry : fs::directory_iterator(run.Path()))
        if (entry.path().filename().string().starts_with("progress.db.backup.corrupt-")) ++kept;
    EXPECT_EQ(kept, 1);
}

TEST_F(StoreCorruption, ACheckpointReplacesTheBackupOnlyWithAVerifiedCopy) {
    TempFolder run{"checkpoint"};
    run.Write("progress.db", m_pristine);
    Logger log;
    SqliteKeyValueStore store(run / "progress.db", log);
    store.SetInt("Coin", 9999);
    store.Checkpoint();
    {
        Logger other;
        SqliteKeyValueStore copy(run / "progress.db.backup", other);
        EXPECT_EQ(copy.GetInt("Coin", 0), 9999);
        EXPECT_EQ(copy.Entries().size(), m_expected.size());
    }
    EXPECT_FALSE(fs::exists(run / "progress.db.backup.tmp"));
}
} // namespace
