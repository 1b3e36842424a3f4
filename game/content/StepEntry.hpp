#pragma once
// One entry of a level's step list ("StepStr") and the parser of the whole list.
//
// Grammar: entries are separated by ",", fields of an entry by "+". Field 0 is the step code (a
// decimal integer, compared as a string). Fields 1 and 2 are lists of decimal integers joined by "_"
// (targets, needs); an absent or empty field is an empty list. The catwalk entry "14" has its own
// fields: exactly two rival character numbers joined by "_", then one to three rounds joined by "|",
// each exactly three pose numbers joined by "_".
//
// Malformed text is a StepListError naming the entry and the field; the parser never guesses. A code
// that is well formed but not in the step table (such as "12") is kept: the checker reports it and
// the consumers (room choice, step builder) refuse it where it is used.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace atelier {
struct StepCodeInfo;

class StepListError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct StepEntry {
    std::string Code;                             // field 0
    std::vector<int> Targets;                     // field 1 (not for "14")
    std::vector<int> Needs;                       // field 2 (not for "14")
    std::vector<int> CatwalkRivals;               // "14": the two rival character numbers
    std::vector<std::vector<int>> CatwalkRounds;  // "14": up to three rounds of three pose numbers
    std::string Text;                             // the entry as written

    // The catwalk's entry has fields of its own (rivals, then rounds of poses).
    bool IsCatwalk() const;
    // The table row of the code; nullptr for an unknown code.
    const StepCodeInfo* Info() const;
    // The code as a number (it is always a well-formed decimal integer after parsing).
    int CodeNumber() const;

    bool operator==(const StepEntry&) const = default;
};

// Parses the fields of one entry; throws StepListError ("\"2+1_x\": target \"x\" is not a decimal
// integer").
StepEntry ParseStepEntry(std::string_view entry);
// Parses the whole list; errors name the entry ("entry 2 \"2+1_x\": ..."), prefixed by `where`
// (for instance "GameConfig: Levels.3.StepStr") when given. An empty list or entry is an error.
std::vector<StepEntry> ParseStepList(std::string_view stepStr, std::string_view where = {});
// Splits the list at "," without parsing the entries (the builder keeps them as strings).
std::vector<std::string> SplitStepList(std::string_view stepStr);
// Field 1 and 2 lists: decimal integers joined by "_"; an empty text is an empty list. Throws
// StepListError naming `what` ("target", "need") and the bad part.
std::vector<int> ParseIndexList(std::string_view text, std::string_view what);
} // namespace atelier
