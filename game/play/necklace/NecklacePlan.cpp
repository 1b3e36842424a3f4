/*
 * Works out, from link numbers alone, where a new gem goes among those on the rope and where the
 * others slide. Add treats an empty rope, a touch at either end and a touch inside the run as
 * separate cases. The list must be in rope order, because its front and back are read as the ends
 * of the run.
 */
#include "game/play/necklace/NecklacePlan.hpp"

#include <algorithm>

namespace atelier {
namespace {
int Taken(const std::vector<NecklaceSlot>& onRope) {
    int sum = 0;
    for (const NecklaceSlot& s : onRope) sum += s.length;
    return sum;
}

// The inner max keeps the upper bound at 0 for a gem longer than the rope, since std::clamp needs
// low <= high.
int Keep(int index, int length, int ropeLength) { return std::clamp(index, 0, std::max(0, ropeLength - length)); }
} // namespace

bool NecklacePlan::Fits(const std::vector<NecklaceSlot>& onRope, int length, int ropeLength) {
    return Taken(onRope) + length <= ropeLength;
}

NecklaceAdd NecklacePlan::Add(const std::vector<NecklaceSlot>& onRope, int index, int length, int ropeLength) {
    NecklaceAdd plan;
    plan.slides.assign(onRope.size(), std::nullopt);
    if (onRope.empty()) {
        plan.insertAt = 0;
        plan.place = Keep(index, length, ropeLength);
        return plan;
    }
    const NecklaceSlot& first = onRope.front();
    const NecklaceSlot& last = onRope.back();
    if (index <= first.index) {
        // In front of the run: just before the first gem when it is the first gem's link.
        plan.insertAt = 0;
        plan.place = Keep(index == first.index ? index - length : index, length, ropeLength);
        return plan;
    }
    const int end = last.index + last.length;
    if (index >= end) {
        plan.insertAt = onRope.size();
        plan.place = Keep(index == end ? index + last.length : index, length, ropeLength);
        return plan;
    }
    // Inside the run: k is the first gem whose packed start is at or past the touched link.
    std::size_t k = onRope.size() - 1;
    int s = first.index;
    for (std::size_t i = 0; i < onRope.size(); ++i) {
        if (s >= index) {
            k = i;
            break;
        }
        s += onRope[i].length;
    }
    const NecklaceSlot& gk = onRope[k];
    // a counts the links from the touched one to the end of gem k. With gems of 2 at 10, 12 and
    // 14, touched at 12 by another 2: k = 1, a = 2, the slides are 8, 12 and 14, and the new gem
    // takes 10.
    const int a = index - gk.index < gk.length ? gk.length + gk.index - index : 0;
    s = first.index;
    for (std::size_t i = 0; i < onRope.size(); ++i) {
        const NecklaceSlot& g = onRope[i];
        const int to = (s < index && i != k) ? g.index - a : g.index + length - a;
        plan.slides[i] = Keep(to, g.length, ropeLength);
        s += g.length;
    }
    plan.insertAt = k;
    plan.place = Keep(index - length, length, ropeLength);
    return plan;
}

int NecklacePlan::PackStart(const std::vector<NecklaceSlot>& onRope, int ropeLength) {
    const int taken = Taken(onRope);
    // 30 links with 12 taken start at 11; 14 links with 12 taken give 3, cut to 2.
    const int start = (ropeLength - taken) / 2 + 2;
    return std::max(0, std::min(start, ropeLength - taken));
}
} // namespace atelier
