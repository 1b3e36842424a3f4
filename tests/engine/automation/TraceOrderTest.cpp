/*
 * Exercises TraceOrder, which parses text with one pattern per line and checks that a recorded
 * trace holds matching records in that order. The first test tries single patterns against kTrace
 * through Patterns() and Matches, and the second runs Check over the whole trace and reads its
 * report, where an empty string means success. The last one feeds malformed text to Parse and
 * expects a ScriptError that names the problem. The trace is constant, so the tests do not depend
 * on each other.
 */
#include "engine/automation/Script.hpp"
#include "engine/automation/TraceOrder.hpp"

#include <gtest/gtest.h>

namespace atelier {
namespace {
using nlohmann::json;

// The pattern table refers to records by their index here, while the reports name the frame: index
// 4 is frame 5. Moving or inserting a record shifts those indices and changes the times quoted in
// the order test.
const std::vector<json> kTrace = {
    json::parse(R"({"f":1,"fields":{"_GameStateChange":"Start"},"kind":"event","t":0.017,"type":"Event_GameStateChange"})"),
    json::parse(R"({"f":2,"fields":{"speed":1.0,"m_Info":{"m_Item":"4_2_2","m_Level":1}},"kind":"event","t":0.033,"type":"Event_Cut"})"),
    json::parse(R"({"f":3,"kind":"log","t":0.05,"text":"praise Effect_Text_Good"})"),
    json::parse(R"({"f":4,"kind":"analytics","name":"LevelStart","params":{"Level":"0001"},"t":0.067})"),
    json::parse(R"({"f":5,"kind":"panel","layer":"common","op":"open","panel":"UIStartPanel","t":0.083})"),
    json::parse(R"({"f":6,"fields":{"_GameStateChange":"Success"},"kind":"event","t":0.1,"type":"Event_GameStateChange"})"),
};

TEST(TraceOrder, PatternsMatchByTypeAndFieldValues) {
    struct Case {
        const char* line;
        int matches; // index into kTrace, -1 for none
    } cases[] = {
        {"Event_GameStateChange _GameStateChange=Start", 0},
        {"Event_GameStateChange _GameStateChange=Success", 5},
        {"Event_Cut speed=1", 1},              // 1.0 in the trace: numbers compare as numbers
        {"Event_Cut speed=1.000", 1},
        {"Event_Cut m_Info.m_Item=4_2_2 m_Info.m_Level=1", 1},
        {"Event_Cut", 1},
        {"Event_Cut speed=2", -1},
        {"log text^=\"praise Effect_Text_\"", 2},
        {"log \"text=praise Effect_Text_Good\"", 2},
        {"log text=praise", -1},               // = is the whole text
        {"analytics name=LevelStart params.Level=0001", 3},
        {"analytics params.Level=1", -1},      // "0001" is text, and text must be the same
        {"panel op=open panel=UIStartPanel", 4},
        {"panel op=open panel=UIStartPanel layer=top", -1},
        {"Event_UnlockObjScreen", -1},
        {"event type=Event_Cut", 1},           // the record kind itself, fields at the top
        {"Event_GameStateChange missing=null", 0},
    };
    for (const Case& c : cases) {
        const auto order = TraceOrder::Parse(c.line);
        ASSERT_EQ(order.Patterns().size(), 1u) << c.line;
        int found = -1;
        // Stops at the first match, so a pattern that fits several records yields the lowest
        // index: missing=null fits both Event_GameStateChange records, 0 and 5, and gives 0.
        for (std::size_t i = 0; i < kTrace.size() && found < 0; ++i)
            if (order.Patterns()[0].Matches(kTrace[i])) found = static_cast<int>(i);
        EXPECT_EQ(found, c.matches) << c.line;
    }
}

TEST(TraceOrder, RecordsMustComeInOrderEachAfterThePrevious) {
    // The three patterns match indices 0, 3 and 5. Records between two matches are passed over,
    // and blank lines and # comments ask for nothing.
    EXPECT_EQ(TraceOrder::Parse("# the level\n\nEvent_GameStateChange _GameStateChange=Start\n"
                                "analytics name=LevelStart  # counted\nEvent_GameStateChange _GameStateChange=Success\n")
                  .Check(kTrace),
              "");
    // The panel line takes index 4, which leaves index 5 as the only record to search for
    // Event_Cut. The cut at index 1 lies before that point, so the report gives both the time
    // reached and the time of the early record.
    const std::string late = TraceOrder::Parse("panel op=open\nEvent_Cut speed=1\n").Check(kTrace);
    EXPECT_NE(late.find("line 2 'Event_Cut speed=1' is out of order"), std::string::npos) << late;
    EXPECT_NE(late.find("after t = 0.083 s, frame 5"), std::string::npos) << late;
    EXPECT_NE(late.find("found only at t = 0.033 s, frame 2"), std::string::npos) << late;
    // The same record does not satisfy two lines.
    const std::string twice = TraceOrder::Parse("Event_Cut\nEvent_Cut\n").Check(kTrace);
    // Out of order rather than missing, because the trace does hold one Event_Cut, which the first
    // line has used up.
    EXPECT_NE(twice.find("line 2 'Event_Cut' is out of order"), std::string::npos) << twice;
    const std::string missing = TraceOrder::Parse("Event_Never a=1\n").Check(kTrace);
    EXPECT_NE(missing.find("line 1 'Event_Never a=1' is missing (searched from the start)"), std::string::npos)
        << missing;
}

TEST(TraceOrder, MalformedLinesAreRejectedNamingTheLine) {
    struct Case {
        const char* text;
        const char* fragment;
    } cases[] = {
        {"\"_GameStateChange\":\"Start\"\n", "order line 1: raw JSON text"},
        {"log\n{\"Step\":1,\n", "order line 2: raw JSON text"},
        {"Event_X speed\n", "'speed' is not FIELD=VALUE"},
        {"Event_X =3\n", "'=3' is not FIELD=VALUE"},
        {"Event_X ^=3\n", "names no field"},
        {"log text=\"open\n", "order line 1: unterminated quote"},
    };
    for (const Case& c : cases) {
        try {
            // Parse alone has to throw, before any trace is involved. An exception of another type
            // is not caught below and fails the test.
            TraceOrder::Parse(c.text);
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const ScriptError& e) {
            EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
        }
    }
}
} // namespace
} // namespace atelier
