#pragma once
// The scheduler's record of one started sequence: the root frame it owns, the owner whose life
// bounds it, and whether it was cancelled while running. Shared with Sequence and SequenceHandle
// only; game code never sees it.
#include "engine/flow/Sequence.hpp"

#include <cstddef>
#include <memory>

namespace atelier {
struct SequenceTask {
    SequenceScheduler* scheduler = nullptr;
    Sequence::Handle root;
    std::weak_ptr<const void> owner;
    bool hasOwner = false;
    bool cancelled = false;
    std::size_t index = 0; // position in the scheduler's task list

    SequenceTask() = default;
    SequenceTask(const SequenceTask&) = delete;
    SequenceTask& operator=(const SequenceTask&) = delete;
    ~SequenceTask() {
        if (root) root.destroy();
    }
    bool OwnerGone() const { return hasOwner && owner.expired(); }
};
} // namespace atelier
