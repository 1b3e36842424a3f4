/*
 * Parses small JSON texts and checks that values, missing keys and syntax errors are reported at
 * the right line, column and key path. Parsing yields a document that maps JSON pointers to
 * positions; descriptions and failures are built from that map, while errors during parsing carry
 * the path that was being read. Lines and columns start at 1, so the expected numbers can be
 * counted directly in the literals.
 */
#include "engine/assets/JsonDocument.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <string>

using namespace atelier;
using Pointer = JsonDocument::Pointer;

namespace {
// Returns the message of a failed parse. A text that parses gives "(parsed)", which matches none
// of the expected messages, so a missing error still fails the test. Exceptions of another type
// pass through and fail it too.
std::string ParseError(std::string_view text) {
    try {
        JsonDocument::Parse(text, "GameConfig");
    } catch (const AssetError& e) {
        return e.what();
    }
    return "(parsed)";
}

// Columns count code points: the Chinese key is two columns, not six bytes.
constexpr std::string_view Config = "{\n"
                                    "  \"Levels\": {\n"
                                    "    \"3\": {\"CharacterIndex\": 12, \"StepStr\": \"a\\\"b\"},\n"
                                    "    \"4\": [true, null, -1.5e3]\n"
                                    "  },\n"
                                    "  \"标题\": {\"1\": \"x\"}\n"
                                    "}\n";
} // namespace

// A position is that of the value's first character, not of its key. In the second line of the
// text, two spaces, the eight characters of the quoted key, a colon and a space put the brace at
// column 13.
TEST(JsonDocument, RecordsWhereEveryValueStarts) {
    JsonDocument doc = JsonDocument::Parse(Config, "GameConfig");
    EXPECT_EQ(doc.Root()["Levels"]["3"]["StepStr"], "a\"b");
    EXPECT_EQ(doc.Root()["Levels"]["4"][2], -1500.0);
    struct Case {
        const char* pointer;
        int line, column;
    } cases[] = {
        {"", 1, 1},
        {"/Levels", 2, 13},
        {"/Levels/3", 3, 10},
        {"/Levels/3/CharacterIndex", 3, 29},
        {"/Levels/3/StepStr", 3, 44}, // after a string holding an escaped quote
        {"/Levels/4", 4, 10},
        {"/Levels/4/0", 4, 11},
        {"/Levels/4/2", 4, 23},
        {"/标题/1", 6, 15},
    };
    for (const auto& c : cases) {
        auto pos = doc.PositionOf(Pointer(c.pointer));
        ASSERT_TRUE(pos) << c.pointer;
        EXPECT_EQ(pos->line, c.line) << c.pointer;
        EXPECT_EQ(pos->column, c.column) << c.pointer;
    }
    // A key that does not exist and an index past the end of a three-element array both give an
    // empty result rather than a nearby position.
    EXPECT_FALSE(doc.PositionOf(Pointer("/Levels/5")));
    EXPECT_FALSE(doc.PositionOf(Pointer("/Levels/4/7")));
}

// Both ClothIndex and x are absent in the second call, so the search climbs two steps to the
// object at Levels.3, while the printed path still names the full key that was asked for.
TEST(JsonDocument, DescribeNamesAssetKeyPathAndTheNearestKnownPosition) {
    JsonDocument doc = JsonDocument::Parse(Config, "GameConfig");
    EXPECT_EQ(doc.Describe(Pointer("/Levels/3/CharacterIndex"), "no such character"),
              "GameConfig: Levels.3.CharacterIndex (line 3, column 29): no such character");
    EXPECT_EQ(doc.Describe(Pointer("/Levels/3/ClothIndex/x"), "missing"),
              "GameConfig: Levels.3.ClothIndex.x (line 3, column 10): missing")
        << "a missing key is placed at its nearest existing parent";
    EXPECT_EQ(doc.Describe(Pointer(""), "not an object"), "GameConfig: (root) (line 1, column 1): not an object");
    // Fail must leave by throwing; returning normally is itself a test failure.
    try {
        doc.Fail(Pointer("/Levels/4/1"), "expected a number");
        ADD_FAILURE() << "Fail returned";
    } catch (const AssetError& e) {
        EXPECT_STREQ(e.what(), "GameConfig: Levels.4.1 (line 4, column 17): expected a number");
    }
}

// Pointer escapes are undone before joining: ~1 becomes a slash and ~0 a tilde. The empty pointer
// would join to nothing, so it prints as (root).
TEST(JsonDocument, KeyPathJoinsUnescapedTokens) {
    EXPECT_EQ(JsonDocument::KeyPath(Pointer("")), "(root)");
    EXPECT_EQ(JsonDocument::KeyPath(Pointer("/Levels/3/CharacterIndex")), "Levels.3.CharacterIndex");
    EXPECT_EQ(JsonDocument::KeyPath(Pointer("/a~1b/c~0d")), "a/b.c~d");
}

// The column points at the token that broke the parse, with two cases that differ: an unterminated
// string is reported just past the end of the text (column 41 after 40 characters), and an
// overflowing number at its last digit. A CRLF pair counts as one line break.
TEST(JsonDocument, SyntaxErrorsNameLineColumnAndTheKeyBeingRead) {
    struct Case {
        const char* text;
        const char* prefix; // the message up to the library's explanation
    } cases[] = {
        {"{\"Levels\": {\"3\": {\"StepStr\": \"1+1_2_3}}}", "GameConfig: line 1, column 41, at Levels.3.StepStr: "},
        {"{\n  \"a\": 1,\n}", "GameConfig: line 3, column 1, at a: "},
        {"{\"Levels\": {\"3\": {\"CharacterIndex\": 1 \"ClothIndex\": 2}}}",
         "GameConfig: line 1, column 39, at Levels.3.CharacterIndex: "}, // the token that broke it, not its end
        {"{\"a\": [1, 2, {\"b\": }]}", "GameConfig: line 1, column 20, at a.2.b: "},
        {"[1 2]", "GameConfig: line 1, column 4, at 1: "},
        {"", "GameConfig: line 1, column 1, at (root): "},
        {"{} x", "GameConfig: line 1, column 4, at (root): "},
        {"{\"a\": tru}", "GameConfig: line 1, column 7, at a: "}, // where the misspelt word starts
        {"{\"名字\": \"值\", \"b\": @}", "GameConfig: line 1, column 18, at b: "},
        {"{\"a\": 1e999}", "GameConfig: line 1, column 11, at a: "},
        {"{\r\n\"a\":\r\n  [\r\n", "GameConfig: line 4, column 1, at a.0: "},
    };
    for (const auto& c : cases) {
        std::string message = ParseError(c.text);
        EXPECT_TRUE(message.starts_with(c.prefix)) << c.text << "\n -> " << message;
        // The JSON library's own exception prefix must be stripped from what the user reads.
        EXPECT_EQ(message.find("json.exception"), std::string::npos) << message;
        EXPECT_GT(message.size(), std::string_view(c.prefix).size()) << "an explanation follows: " << message;
    }
    EXPECT_NE(ParseError("[1 2]").find("expected ']'"), std::string::npos);
}

TEST(JsonDocument, ARepeatedKeyIsAnErrorNamingItsLineAndPath) {
    // Last-one-wins would silently drop what a designer wrote first.
    const std::string message = ParseError("{\"Levels\": {\"3\": {\"ClothIndex\": 1,\n \"ClothIndex\": 5}}}");
    EXPECT_TRUE(message.starts_with("GameConfig: line 2, ")) << message;
    EXPECT_NE(message.find("at Levels.3.ClothIndex"), std::string::npos) << message;
    EXPECT_NE(message.find("duplicate key \"ClothIndex\""), std::string::npos) << message;
    // The repeat is an error even when the two values have different types.
    EXPECT_NE(ParseError("{\"a\": {\"x\": 1}, \"a\": [2]}").find("duplicate key \"a\""), std::string::npos);
    EXPECT_NO_THROW(JsonDocument::Parse("{\"a\": {\"x\": 1}, \"b\": {\"x\": 1}}", "Same key, other objects"));
}

TEST(JsonDocument, ByteOrderMarkIsSkippedAndDeepNestingParses) {
    JsonDocument bom = JsonDocument::Parse("\xEF\xBB\xBF{\"k\": 1}", "Bom");
    // The three bytes of the mark take up no column: the brace is still column 1 and the value
    // column 7.
    EXPECT_EQ(bom.PositionOf(Pointer("/k"))->column, 7);

    constexpr int depth = JsonDocument::MaxDepth;
    auto nested = [](int n) { return std::string(n, '[') + "7" + std::string(n, ']'); };
    JsonDocument doc = JsonDocument::Parse(nested(depth), "Deep");
    std::string innermost;
    // One "/0" for each bracket, since every array holds a single element.
    for (int i = 0; i < depth; ++i) innermost += "/0";
    auto pos = doc.PositionOf(Pointer(innermost));
    ASSERT_TRUE(pos);
    // With 512 brackets in front, the innermost value sits at column 513. Nesting of exactly the
    // limit is accepted.
    EXPECT_EQ(pos->column, depth + 1);
    EXPECT_EQ(doc.Root().at(Pointer(innermost)), 7);

    // Deeper text is refused with a plain error instead of eating memory.
    std::string message = ParseError(nested(100000));
    // The first bracket over the limit is reported, so parsing stops there and not at the end of
    // the 100000 brackets.
    EXPECT_TRUE(message.starts_with(fmt::format("GameConfig: line 1, column {}, at ", depth + 1))) << message.substr(0, 80);
    EXPECT_TRUE(message.ends_with(": nested deeper than 512 levels")) << message.substr(message.size() - 80);
}
