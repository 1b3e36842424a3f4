#pragma once
// The step-code table as data: what each code of a step list builds, which fields it reads, the log
// line written when it is built, and the room a level starting with it is played in.
#include "game/types/StepKind.hpp"
#include "game/types/PlayProcessStates.hpp"

#include <optional>
#include <span>
#include <string_view>

namespace atelier {
// Which "+" fields of its entry a step reads.
enum class StepFieldUse {
    None,              // the step ignores fields 1 and 2
    TargetsAndNeeds,   // targets and needs are reset when the step is built
    TargetsAtPreBuild, // the fur steps: targets, read when the model is prepared before she walks in
    Catwalk,           // own fields: rivals, then rounds of poses
};

// Where in its level a step may stand.
enum class StepPlace {
    Anywhere,
    First, // the fur steps: their hair patch is put on before the customer walks in
    Last,  // the catwalk ends the level
};

// What the first target of an entry stands for, where the content checker can check it.
enum class StepTargetUse {
    None,
    PuzzleSet, // a key of PuzzlePointTexts (the set's title)
    BodyPart,  // 1 to 7, where the hair patch goes
};

// The level designer's rules for one step's entries, as the content checker applies them. An empty
// text means the rule does not apply; a text is the complaint when it is broken.
struct StepRules {
    std::string_view NeedsMissing;   // the needs (field 2) must not be empty
    bool NeedsAreColours = false;    // every need is a key of Colors
    int MinTargets = 0;              // at least this many targets (field 1) ...
    std::string_view TargetsMissing; // ... or this complaint
    StepTargetUse FirstTarget = StepTargetUse::None;
    StepPlace Place = StepPlace::Anywhere;
    std::string_view Misplaced;        // the complaint when it stands elsewhere
    bool NeedsUnworkedGarment = false; // cutting: the garment arrives undone and is swapped after
    bool WorksPaintablePieces = false; // only combined garments have the pieces it works on
    std::string_view NeedMaterial;     // every need loads the material of this prefix and its number ...
    std::string_view NeedNoun;         // ... named so in the complaint ("colour", "pattern")
};

struct StepCodeInfo {
    std::string_view Code;     // as written in the step list, compared as a string
    StepKind Kind;
    std::string_view Name;     // the step in plain words
    PlayProcessStates PlayProcessState; // the state the builder switches to
    StepFieldUse Fields;
    std::string_view LogLine;  // logged when the step is built
    int Room;                  // room of a level whose first step has this code
    StepRules Rules;

    // Every valid code, in table order ("12" is not one).
    static std::span<const StepCodeInfo> All();
    // nullptr for a code that is not in the table.
    static const StepCodeInfo* Find(std::string_view code);
    // Room number by numeric step code: 1-5 -> 1, 6 -> 2, 7 -> 3, 8 -> 4, 9-10 -> 5, 11-14 -> 1.
    // nullopt outside 1..14 (the room choice treats that as a configuration error).
    static std::optional<int> RoomOf(int code);
};
} // namespace atelier
