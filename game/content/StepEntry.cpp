/*
 * Turns the text of a step list into StepEntry values, splitting at "," for entries, "+" for
 * fields, and "_" or "|" inside fields. The step code is read first because it decides how the
 * other two fields are understood. Errors gain context on the way out: the innermost parser names
 * the bad part, ParseStepEntry adds the entry's text, and ParseStepList adds its position and the
 * caller's prefix.
 */
#include "game/content/StepEntry.hpp"

#include "game/content/DecimalInt.hpp"
#include "game/types/StepCodeInfo.hpp"

#include <fmt/format.h>
#include <optional>
#include <utility>

namespace atelier {
namespace {
// The parts are views into text, which must outlive them. The result is never empty: "" gives one
// empty part, and "1_" gives "1" and "". Callers that treat empty text differently must test for
// it first.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

// Problems inside an entry are thrown bare and given the entry's text once, in ParseStepEntry.
[[noreturn]] void Bad(std::string explanation) { throw StepListError(std::move(explanation)); }

// An absent field arrives as an empty text, gives zero numbers and fails the count.
std::vector<int> ParseCatwalkRivals(std::string_view field) {
    std::vector<int> rivals = ParseIndexList(field, "rival character");
    if (rivals.size() != 2)
        Bad(fmt::format("a catwalk needs exactly two rival character numbers in field 1, found {}", rivals.size()));
    return rivals;
}

std::vector<std::vector<int>> ParseCatwalkRounds(std::string_view field) {
    // Without this test an empty field would split into one empty group and be reported as a round
    // with no poses.
    if (field.empty()) Bad("a catwalk needs one to three rounds of poses in field 2");
    std::vector<std::string_view> groups = Split(field, '|');
    if (groups.size() > 3) Bad(fmt::format("a catwalk has at most three rounds, found {}", groups.size()));
    std::vector<std::vector<int>> rounds;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        std::vector<int> poses = ParseIndexList(groups[i], "pose");
        if (poses.size() != 3)
            Bad(fmt::format("catwalk round {} needs exactly three pose numbers, found {}", i + 1, poses.size()));
        rounds.push_back(std::move(poses));
    }
    return rounds;
}
} // namespace

const StepCodeInfo* StepEntry::Info() const { return StepCodeInfo::Find(Code); }

bool StepEntry::IsCatwalk() const {
    const StepCodeInfo* info = Info();
    return info && info->Fields == StepFieldUse::Catwalk;
}

// Parsed entries pass this check already; it matters for an entry whose Code was filled in by
// hand.
int StepEntry::CodeNumber() const {
    std::optional<int> number = ParseDecimalInt(Code);
    if (!number) throw StepListError(fmt::format("step entry \"{}\": step code \"{}\" is not a decimal integer", Text, Code));
    return *number;
}

std::vector<int> ParseIndexList(std::string_view text, std::string_view what) {
    std::vector<int> values;
    // Split would return one empty part here, and the loop would report it as a stray "_".
    if (text.empty()) return values;
    for (std::string_view part : Split(text, '_')) {
        std::optional<int> value = ParseDecimalInt(part);
        if (!value) {
            // An empty part comes from a leading, trailing or doubled "_", as in "1__2", and gets
            // a message that points at the separator.
            if (part.empty())
                throw StepListError(fmt::format("empty {} number in \"{}\" (stray \"_\")", what, text));
            throw StepListError(fmt::format("{} \"{}\" is not a decimal integer", what, part));
        }
        values.push_back(*value);
    }
    return values;
}

namespace {
// Checks the shape of the entry before reading any list, so a wrong field count or a bad code is
// reported ahead of a bad number.
StepEntry ParseFields(std::string_view entry) {
    if (entry.empty()) Bad("empty step entry");
    std::vector<std::string_view> fields = Split(entry, '+');
    if (fields.size() > 3) Bad(fmt::format("at most three \"+\" fields, found {}", fields.size()));
    if (fields[0].empty()) Bad("missing step code before \"+\"");
    if (!ParseDecimalInt(fields[0])) Bad(fmt::format("step code \"{}\" is not a decimal integer", fields[0]));

    StepEntry result;
    result.Text = std::string(entry);
    // Must be set before IsCatwalk is called, since that looks the step up by Code. An unknown
    // code is not a catwalk and takes the targets and needs branch.
    result.Code = std::string(fields[0]);
    std::string_view field1 = fields.size() > 1 ? fields[1] : std::string_view{};
    std::string_view field2 = fields.size() > 2 ? fields[2] : std::string_view{};
    if (result.IsCatwalk()) {
        result.CatwalkRivals = ParseCatwalkRivals(field1);
        result.CatwalkRounds = ParseCatwalkRounds(field2);
    } else {
        result.Targets = ParseIndexList(field1, "target");
        result.Needs = ParseIndexList(field2, "need");
    }
    return result;
}
} // namespace

StepEntry ParseStepEntry(std::string_view entry) {
    try {
        return ParseFields(entry);
    } catch (const StepListError& error) {
        throw StepListError(fmt::format("\"{}\": {}", entry, error.what()));
    }
}

// Does no checking: an empty list gives one empty string, and "1,,2" keeps the empty entry in the
// middle.
std::vector<std::string> SplitStepList(std::string_view stepStr) {
    std::vector<std::string> entries;
    for (std::string_view entry : Split(stepStr, ',')) entries.emplace_back(entry);
    return entries;
}

std::vector<StepEntry> ParseStepList(std::string_view stepStr, std::string_view where) {
    std::string prefix = where.empty() ? std::string() : fmt::format("{}: ", where);
    if (stepStr.empty()) throw StepListError(prefix + "the step list is empty");
    std::vector<StepEntry> entries;
    std::vector<std::string_view> texts = Split(stepStr, ',');
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // The first bad entry ends the parse, so no partial list is returned. Positions in the
        // message count from 1.
        try {
            entries.push_back(ParseStepEntry(texts[i]));
        } catch (const StepListError& error) {
            throw StepListError(fmt::format("{}entry {} {}", prefix, i + 1, error.what()));
        }
    }
    return entries;
}
} // namespace atelier
