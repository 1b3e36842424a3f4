#pragma once
// Where the gems on the rope go, as link indices only: the rules the necklace facade follows when a
// gem snaps on (the others make room) and when the finger is lifted (the gems pack into a group
// centred on the rope). Kept apart from the scene so the arithmetic can be checked on its own.
#include <cstddef>
#include <optional>
#include <vector>

namespace atelier {
struct NecklaceSlot {
    int index = 0;  // first link the gem sits on
    int length = 1; // links it takes
};

struct NecklaceAdd {
    std::size_t insertAt = 0; // position of the new gem in the list (from the rope's start end)
    int place = 0;            // its first link
    // For each gem already on the rope (list order): the link it slides to, or none if it stays.
    std::vector<std::optional<int>> slides;
};

class NecklacePlan {
public:
    // A gem of `length` links touching link `index`. The rope has `ropeLength` links; every index
    // the plan hands out is kept on the rope (a gem touching the very first or last links would
    // otherwise be asked to sit past the end).
    static NecklaceAdd Add(const std::vector<NecklaceSlot>& onRope, int index, int length, int ropeLength);
    // Whether a gem of `length` links still fits among those on the rope.
    static bool Fits(const std::vector<NecklaceSlot>& onRope, int length, int ropeLength);
    // The first link of the packed group: (links - taken) / 2 + 2, moved back when the group would
    // run past the end.
    static int PackStart(const std::vector<NecklaceSlot>& onRope, int ropeLength);
};
} // namespace atelier
