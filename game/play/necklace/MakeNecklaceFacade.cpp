/*
 * Turns the rope rules into gem movement. The gems on the rope are reduced to first link and
 * length, NecklacePlan calculates on those numbers, and the answers are applied back by position
 * in PearlOnRope, so that list's order has to match the order of the slots. Without a View the
 * rope counts as 0 links, Link gives null and CanTake refuses.
 */
#include "game/play/necklace/MakeNecklaceFacade.hpp"

#include "engine/physics/Rope.hpp"
#include "engine/scene/Node.hpp"
#include "game/play/necklace/MakeNecklaceView.hpp"
#include "game/play/necklace/NecklacePlan.hpp"
#include "game/play/necklace/SinglePearlView.hpp"

#include <algorithm>
#include <fmt/format.h>

namespace atelier {
namespace {
std::vector<NecklaceSlot> Slots(const std::vector<SinglePearlView*>& gems) {
    std::vector<NecklaceSlot> slots;
    slots.reserve(gems.size());
    for (const SinglePearlView* g : gems) slots.push_back({g->NowRopeIndex(), g->Length()});
    return slots;
}
} // namespace

MakeNecklaceFacade::MakeNecklaceFacade(PlayerInputState& input, Logger& log) : m_input(input), m_log(log) {}

int MakeNecklaceFacade::RopeLength() const {
    return View ? static_cast<int>(View->ropeParent().ChildCount()) : 0;
}

Node* MakeNecklaceFacade::Link(int index) const {
    // A negative index is refused before the cast, which would turn -1 into a huge unsigned
    // number.
    if (!View || index < 0) return nullptr;
    return View->ropeParent().Child(static_cast<std::size_t>(index));
}

bool MakeNecklaceFacade::CanTake(const SinglePearlView& pearl) const {
    return View && NecklacePlan::Fits(Slots(PearlOnRope), pearl.Length(), RopeLength());
}

void MakeNecklaceFacade::AnalysisAddPos(SinglePearlView& pearl, int index) {
    const NecklaceAdd plan = NecklacePlan::Add(Slots(PearlOnRope), index, pearl.Length(), RopeLength());
    // The slides are indexed like the list before the insertion; inserting the new gem first would
    // shift the positions and move the wrong gems.
    for (std::size_t i = 0; i < plan.slides.size(); ++i)
        if (plan.slides[i]) PearlOnRope[i]->Move2Pos(*plan.slides[i]);
    PearlOnRope.insert(PearlOnRope.begin() + static_cast<std::ptrdiff_t>(plan.insertAt), &pearl);
    pearl.SetPos(plan.place);
}

void MakeNecklaceFacade::AnalysisRemovePos(SinglePearlView& pearl) {
    PearlOnRope.erase(std::remove(PearlOnRope.begin(), PearlOnRope.end(), &pearl), PearlOnRope.end());
    AnalysisUseGravityPos();
}

void MakeNecklaceFacade::AnalysisUseGravityPos() {
    int start = NecklacePlan::PackStart(Slots(PearlOnRope), RopeLength());
    m_log.Info(fmt::format("startIndex{}", start));
    for (SinglePearlView* g : PearlOnRope) {
        g->Move2Pos(start);
        // A start of 10 with lengths 1, 3 and 1 puts the gems at links 10, 11 and 14.
        start += g->Length();
    }
}

void MakeNecklaceFacade::Forget(const SinglePearlView& pearl) {
    // Only addresses are compared, and the remaining gems are not repacked as they are in
    // AnalysisRemovePos.
    std::erase(PearlOnRope, &pearl);
    std::erase(Pearls, &pearl);
}

void MakeNecklaceFacade::ResetFixedPos() { _fixedPos = m_input.MousePosition.Value(); }
} // namespace atelier
