/*
 * Checks that a list of trace records contains expected ones in order. Parse turns each line of
 * text into a TraceRecordPattern, and Check walks the patterns through the records, using
 * TraceRecordPattern::Matches for each test. Paths and values are resolved by ScriptRunner's
 * Lookup and Compare, so a change to either alters these checks as well as the script's own.
 */
#include "engine/automation/TraceOrder.hpp"

#include "engine/automation/Script.hpp"
#include "engine/automation/ScriptRunner.hpp"

#include <algorithm>
#include <cctype>
#include <fmt/format.h>
#include <sstream>

namespace atelier {
namespace {
// Decides how a pattern's first word is read: "log" is a record kind, while a single capital,
// digit or underscore makes it an event type.
bool IsKindName(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

std::string Where(const nlohmann::json& record) {
    const auto t = record.find("t");
    const auto f = record.find("f");
    return fmt::format("t = {} s, frame {}", t == record.end() ? "?" : t->dump(), f == record.end() ? "?" : f->dump());
}
} // namespace

bool TraceRecordPattern::Matches(const nlohmann::json& record) const {
    if (!record.is_object()) return false;
    const auto kind = record.find("kind");
    if (kind == record.end() || !kind->is_string()) return false;
    const nlohmann::json* root = &record;
    if (isKind) {
        if (*kind != type) return false;
    } else {
        const auto t = record.find("type");
        if (*kind != "event" || t == record.end() || *t != type) return false;
        const auto f = record.find("fields");
        // An event without fields can satisfy only a pattern that asks for none.
        if (f == record.end()) return fields.empty();
        root = &*f;
    }
    for (const Field& field : fields) {
        const nlohmann::json actual = ScriptRunner::Lookup(*root, field.path);
        // A prefix applies to JSON strings only: ^=1 does not match the number 12.
        if (field.prefix) {
            if (!actual.is_string() || !actual.get_ref<const std::string&>().starts_with(field.value)) return false;
            continue;
        }
        if (actual.is_null() && field.value != "null") return false;
        if (!ScriptRunner::Compare(actual, "==", field.value)) return false;
    }
    return true;
}

TraceOrder TraceOrder::Parse(std::string_view text) {
    TraceOrder order;
    std::istringstream in{std::string(text)};
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        // getline leaves the carriage return of a CRLF line, which would otherwise stay at the end
        // of the line's text.
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        const std::string where = fmt::format("order line {}", lineNo);
        const std::string line = Script::StripComment(raw);
        const auto first = line.find_first_not_of(" \t");
        if (first == std::string::npos) continue;
        if (line[first] == '"' || line[first] == '{')
            throw ScriptError(fmt::format("{}: raw JSON text; write the record as TYPE FIELD=VALUE ...", where));
        const auto tokens = Script::Tokenize(line, where);
        TraceRecordPattern p;
        p.line = lineNo;
        p.text = line.substr(first);
        p.type = tokens.front();
        p.isKind = IsKindName(p.type);
        for (std::size_t i = 1; i < tokens.size(); ++i) {
            const std::string& tok = tokens[i];
            // The first '=' splits the token, so a value may contain more of them: a=b=c is path
            // "a" with value "b=c".
            const auto eq = tok.find('=');
            if (eq == std::string::npos || eq == 0)
                throw ScriptError(fmt::format("{}: '{}' is not FIELD=VALUE or FIELD^=PREFIX", where, tok));
            TraceRecordPattern::Field f;
            // eq is at least 1 here, so the look back is in range. In Name^=Lev, eq is 5 and the
            // path is the first 4 characters.
            f.prefix = tok[eq - 1] == '^';
            f.path = tok.substr(0, f.prefix ? eq - 1 : eq);
            f.value = tok.substr(eq + 1);
            if (f.path.empty()) throw ScriptError(fmt::format("{}: '{}' names no field", where, tok));
            p.fields.push_back(std::move(f));
        }
        order.m_patterns.push_back(std::move(p));
    }
    return order;
}

// Taking the earliest match for each pattern leaves the most records for the rest, so if this walk
// fails, no other choice of records would succeed.
std::string TraceOrder::Check(const std::vector<nlohmann::json>& records) const {
    std::size_t next = 0;
    for (const TraceRecordPattern& p : m_patterns) {
        const auto from = records.begin() + static_cast<std::ptrdiff_t>(next);
        const auto hit = std::find_if(from, records.end(), [&](const nlohmann::json& r) { return p.Matches(r); });
        if (hit != records.end()) {
            // The search resumes past the hit, so one record cannot satisfy two patterns.
            next = static_cast<std::size_t>(hit - records.begin()) + 1;
            continue;
        }
        const std::string after = next == 0 ? "from the start" : "after " + Where(records[next - 1]);
        // This range includes records already matched, so a pattern written twice with a single
        // matching record is reported as out of order, not missing.
        const auto earlier = std::find_if(records.begin(), from, [&](const nlohmann::json& r) { return p.Matches(r); });
        if (earlier != from)
            return fmt::format("line {} '{}' is out of order: searched {}, found only at {}", p.line, p.text, after,
                               Where(*earlier));
        return fmt::format("line {} '{}' is missing (searched {})", p.line, p.text, after);
    }
    return {};
}
} // namespace atelier
