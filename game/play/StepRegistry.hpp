#pragma once
// The step registry: one descriptor per step kind, looked up by code, kind or play-process state.
// Filled once at start-up by FillStepRegistry (StepRegistryFill.cpp, one line per step); bound in the
// container so that every service that differs by step asks it instead of switching on codes.
#include "game/play/StepDescriptor.hpp"

#include <span>
#include <string_view>
#include <vector>

namespace atelier {
class StepRegistry {
public:
    // Adds a step; a descriptor without its table row, or a code added twice, throws naming it.
    void Add(StepDescriptor descriptor);

    // nullptr when no step of that code / kind / state is registered.
    const StepDescriptor* Find(std::string_view code) const;
    const StepDescriptor* Find(int code) const;
    const StepDescriptor* Find(StepKind kind) const;
    const StepDescriptor* Find(PlayProcessStates state) const;

    std::span<const StepDescriptor> All() const { return m_steps; }

    // A registry holding every step that is built (FillStepRegistry).
    static StepRegistry Filled();

private:
    std::vector<StepDescriptor> m_steps;
};

// One line per step (StepRegistryFill.cpp).
void FillStepRegistry(StepRegistry& registry);
} // namespace atelier
