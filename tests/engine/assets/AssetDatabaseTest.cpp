/*
 * Checks how asset names are turned into files, and which names and links are refused. The fixture
 * writes a small folder tree for each test, with links that stay inside the root and links that
 * leave it; a test then builds a database over the root and asks it by name. Files a test adds
 * must be written before the database is constructed, since that is when the folder is indexed.
 * Refusals arrive as AssetError, and ErrorOf turns them into text so that the messages can be
 * compared too. Name rules are static and are tested without a folder.
 */
#include "engine/assets/AssetDatabase.hpp"
#include "tests/engine/assets/TempFolder.hpp"

#include <algorithm>

#include <gtest/gtest.h>

using namespace atelier;
using atelier::test::TempFolder;
namespace fs = std::filesystem;

namespace {
// Returns the message of an AssetError, or a fixed text when nothing was thrown. Exceptions of
// other types pass through and fail the test.
std::string ErrorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const AssetError& e) {
        return e.what();
    }
    return "(no error)";
}

class AssetDatabaseTest : public ::testing::Test {
protected:
    // outside/ holds a secret next to the asset folder; assets/ is the root.
    TempFolder tmp{"assetdb"};
    // Built from tmp, so it must stay declared after it.
    fs::path root = tmp / "assets";
    void SetUp() override {
        tmp.Write("outside/secret.txt", "top secret");
        tmp.Write("assets/GameConfig.json", "{}");
        tmp.Write("assets/ui/panels/UIStartPanel.template.json", "panel");
        tmp.Write("assets/audio/弹出_AudNor.wav", "RIFF");
        tmp.Write("assets/.hidden", "x");
        // The link's own path lies inside the root but its target does not. The name "secret" is
        // therefore indexed, yet asking for its file must be refused.
        fs::create_symlink(tmp / "outside/secret.txt", root / "secret.txt");
        fs::create_symlink(root / "GameConfig.json", root / "ui/Alias.json");
        fs::create_directory_symlink(tmp / "outside", root / "linked"); // not walked into
    }
    bool LiesUnder(const fs::path& file) const {
        // The root is resolved first because the database reports resolved paths. The closing
        // slash matters: without it a sibling folder such as "assets2" would count as lying under
        // "assets".
        return file.string().starts_with(fs::canonical(root).string() + "/");
    }
};
} // namespace

TEST_F(AssetDatabaseTest, IndexesEveryFileByNameWithoutItsLastExtension) {
    AssetDatabase db(root);
    // The list is sorted, and .hidden is left out. "secret" comes from the file link alone:
    // walking into the linked folder would find a second file of that name, which is an error.
    EXPECT_EQ(db.Names(), (std::vector<std::string>{"Alias", "GameConfig", "UIStartPanel.template", "secret",
                                                    "弹出_AudNor"}));
    EXPECT_EQ(db.ReadText("UIStartPanel.template"), "panel");
    EXPECT_EQ(db.ReadText("Alias"), "{}") << "a link to a file inside the folder is fine";
    EXPECT_EQ(db.Root(), fs::canonical(root));
}

TEST_F(AssetDatabaseTest, TwoFilesWithOneNameAreAnErrorNamingBoth) {
    // Another folder and another extension, but the same name once both are cut away, so the
    // lookup would be ambiguous.
    tmp.Write("assets/meshes/GameConfig.txt", "again");
    std::string message = ErrorOf([&] { AssetDatabase db(root); });
    EXPECT_NE(message.find("\"GameConfig\""), std::string::npos) << message;
    EXPECT_NE(message.find((fs::canonical(root) / "GameConfig.json").string()), std::string::npos) << message;
    EXPECT_NE(message.find((fs::canonical(root) / "meshes/GameConfig.txt").string()), std::string::npos) << message;
}

TEST_F(AssetDatabaseTest, MissingFolderIsAnError) {
    EXPECT_NE(ErrorOf([&] { AssetDatabase db(tmp / "nope"); }).find((tmp / "nope").string()), std::string::npos);
}

TEST(AssetDatabase, ValidateNameRefusesEverythingThatCouldLeaveTheFolder) {
    struct Case {
        std::string name;
        bool allowed;
    } cases[] = {
        {"GameConfig", true},
        {"工具_剪刀_1", true},
        {"%2e%2e", true}, // only a name: no decoding happens
        {"a.b", true},
        {"", false},
        {"../secret", false},
        {"..", false},
        {"a/b", false},
        {"/etc/passwd", false},
        {"x\\y", false},
        {"a..b", false},
        {std::string("a\0b", 3), false},
        {"~root", false},
        {"C:secret", false},
        {"c:", false},
    };
    for (const auto& c : cases) {
        std::string message = ErrorOf([&] { AssetDatabase::ValidateName(c.name); });
        if (c.allowed) {
            EXPECT_EQ(message, "(no error)") << c.name;
        } else {
            EXPECT_TRUE(message.starts_with("assets: refused asset name \"")) << c.name << " -> " << message;
            EXPECT_EQ(message.find('\0'), std::string::npos) << "a NUL is shown escaped";
        }
    }
}

TEST(AssetDatabase, NameFromPathNeedsTheSchemeAndAValidName) {
    EXPECT_EQ(AssetDatabase::NameFromPath("resources://GameConfig"), "GameConfig");
    // The scheme must match exactly, including its case, and what follows must pass the same name
    // rules: an empty rest, a slash or ".." is refused.
    for (std::string_view bad : {"GameConfig", "resource://GameConfig", "/GameConfig", "resources://",
                                 "resources://../GameConfig", "resources://a/b", "RESOURCES://GameConfig"})
        EXPECT_THROW(AssetDatabase::NameFromPath(bad), AssetError) << bad;
}

TEST_F(AssetDatabaseTest, NamesFromDataNeverReachOutsideTheFolder) {
    tmp.Write("assets/%2e%2e.txt", "just a name");
    AssetDatabase db(root);
    // Refused means that both calls throw. Absent means that FileOf gives an empty result and
    // Contains is false, while ReadText throws because it has no text to return. Found means a
    // file that lies under the root.
    enum Outcome { Refused, Absent, Found };
    struct Case {
        const char* name;
        Outcome outcome;
    } cases[] = {
        {"../secret", Refused}, {"..", Refused},   {"a/b", Refused},    {"x\\y", Refused},
        {"../outside/secret", Refused}, {"secret", Refused}, // the link inside that points outside
        {"%2e%2e", Found},      {"Missing", Absent}, {"GameConfig", Found},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        switch (c.outcome) {
        case Refused:
            EXPECT_THROW(db.FileOf(c.name), AssetError);
            EXPECT_THROW(db.ReadText(c.name), AssetError);
            break;
        case Absent:
            EXPECT_FALSE(db.FileOf(c.name));
            EXPECT_FALSE(db.Contains(c.name));
            EXPECT_EQ(ErrorOf([&] { db.ReadText(c.name); }), std::string("asset not found: ") + c.name);
            break;
        case Found:
            // Has to be an ASSERT, because the result is dereferenced two lines further down.
            ASSERT_TRUE(db.FileOf(c.name));
            EXPECT_TRUE(db.Contains(c.name));
            EXPECT_TRUE(LiesUnder(*db.FileOf(c.name)));
            break;
        }
    }
    // The message must give the reason for the refusal without showing any of the target's
    // content.
    std::string message = ErrorOf([&] { db.ReadText("secret"); });
    EXPECT_NE(message.find("outside the asset folder"), std::string::npos) << message;
    EXPECT_EQ(message.find("top secret"), std::string::npos);

    // The same protection holds without a pre-made %2e%2e file: it is then simply absent.
    fs::remove(root / "%2e%2e.txt");
    // Built anew so that the index reflects the removed file.
    AssetDatabase again(root);
    EXPECT_FALSE(again.FileOf("%2e%2e"));
}

TEST_F(AssetDatabaseTest, AnOverlayReplacesSameNamedFilesAndAddsItsOwn) {
    // Lies in config/ here but directly under the root in assets/: an overlay matches by name, not
    // by path.
    tmp.Write("trial/config/GameConfig.json", "{\"levels\": 1}");
    tmp.Write("trial/Extra.txt", "extra");
    AssetDatabase db(root);
    db.AddOverlay(tmp / "trial");
    EXPECT_EQ(db.ReadText("GameConfig"), "{\"levels\": 1}");
    EXPECT_EQ(db.ReadText("Extra"), "extra");
    // What the overlay lacks still comes from the assets folder.
    EXPECT_EQ(db.ReadText("UIStartPanel.template"), "panel");
    auto names = db.Names();
    // Within one folder a repeated name is an error, but across an overlay it is a replacement, so
    // the merged list holds it once and stays sorted.
    EXPECT_EQ(std::count(names.begin(), names.end(), "GameConfig"), 1);
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    EXPECT_THROW(db.AddOverlay(tmp / "missing"), AssetError);
}
