#pragma once
// What the configuration readers (which stop at the first problem) and the content checkers (which
// collect every problem) share about walking an asset's keys: the problem list with key paths and
// lines, integer values, integer-keyed objects, keys that must run 1 to N, and unknown keys.
#include "engine/assets/JsonDocument.hpp"
#include "game/content/ContentProblem.hpp"

#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace atelier {
// Collects problems, each at its key path and at the line of the value (or of its nearest parent
// that has one: a missing key points at its object).
class ContentFindings {
public:
    using Pointer = JsonDocument::Pointer;
    explicit ContentFindings(std::vector<ContentProblem>& out) : m_out(out) {}

    void Error(const JsonDocument& doc, const Pointer& at, std::string text) { At(ProblemSeverity::Error, doc, at, std::move(text)); }
    void Warning(const JsonDocument& doc, const Pointer& at, std::string text) { At(ProblemSeverity::Warning, doc, at, std::move(text)); }
    void At(ProblemSeverity severity, const JsonDocument& doc, const Pointer& at, std::string text);
    void Add(ProblemSeverity severity, std::string_view asset, std::string keyPath, std::string text, int line = 0, int column = 0);
    // A problem of the whole asset (it does not parse, a list is missing).
    void Whole(ProblemSeverity severity, std::string_view asset, std::string text, int line = 0, int column = 0) {
        Add(severity, asset, "(root)", std::move(text), line, column);
    }

private:
    std::vector<ContentProblem>& m_out;
};

namespace configkeys {
using json = nlohmann::json;
using Pointer = JsonDocument::Pointer;

// How a value's type reads in a complaint ("a decimal fraction" for 1.5).
const char* TypeOf(const json& value);
// The value as an int; nullopt when it is no integer or lies outside the int range.
std::optional<int> AsInt(const json& value);

// The keys of `object` as integers written as strings, in the object's order. A key that is no
// integer, or that repeats another's number ("01" after "1"), goes to `bad` with its complaint and
// is skipped.
std::vector<std::pair<int, Pointer>> IntKeys(const json& object, const Pointer& at,
                                             const std::function<void(const Pointer&, std::string)>& bad);
// The complaint when the keys do not run 1 to their count without gaps ("keys must run 1 to 3
// without gaps; missing 2, unexpected 5", `noun` naming the keys); nullopt when they do.
std::optional<std::string> GapsIn(const std::vector<int>& keys, std::string_view noun = "keys");
template <class V> std::optional<std::string> GapsIn(const std::map<int, V>& entries, std::string_view noun = "keys") {
    std::vector<int> keys;
    for (const auto& entry : entries) keys.push_back(entry.first);
    return GapsIn(keys, noun);
}
// Calls `unknown` with every key of `object` that is not among `known`.
void ForEachUnknownKey(const json& object, const Pointer& at, std::span<const std::string_view> known,
                       const std::function<void(const Pointer&, const std::string&)>& unknown);
} // namespace configkeys
} // namespace atelier
