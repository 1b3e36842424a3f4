#pragma once
// What an end-to-end test expects of a trace: records that must appear in a given order. One record
// a line, written like the script's `until`:
//   TYPE [PATH=VALUE | PATH^=PREFIX] ...
// TYPE is an event type (Event_GameStateChange; its PATHs are inside the event's fields) or, in
// lower case, a record kind (log, save, sound, panel, analytics, ad, snapshot, ingame; PATHs are
// inside the record). PATHs are dotted (params.Level). Values compare as `expect` compares them:
// numbers as numbers (1 matches 1.0), anything else as text; ^= asks for the text to start with
// the prefix. A value with spaces goes in double quotes. Blank lines and '#' comments are skipped.
#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace atelier {
struct TraceRecordPattern {
    struct Field {
        std::string path;
        std::string value;
        bool prefix = false;
    };
    int line = 0;
    std::string text;     // as written, for messages
    std::string type;     // event type or record kind
    bool isKind = false;  // a record kind rather than an event type
    std::vector<Field> fields;

    bool Matches(const nlohmann::json& record) const;
};

class TraceOrder {
public:
    // Throws ScriptError "order line N: ..." for a malformed line (raw JSON text among them).
    static TraceOrder Parse(std::string_view text);
    // Empty when the records hold every pattern in order (each match after the previous one);
    // otherwise says which pattern failed, whether it is missing or only found earlier, and where
    // the search started.
    std::string Check(const std::vector<nlohmann::json>& records) const;
    const std::vector<TraceRecordPattern>& Patterns() const { return m_patterns; }

private:
    std::vector<TraceRecordPattern> m_patterns;
};
} // namespace atelier
