#pragma once
// What follows a level's success once its own panels are done: the end of a big level, else the
// one-of-three offer when it is due, else the next customer. The success panel (when nothing was
// unlocked) and the unlock panel both hand on through it.
namespace atelier {
class EventBus;
class LevelShowIndex;
class Module_SpecialEvent;

void PublishWhatFollowsTheLevel(EventBus& bus, const LevelShowIndex& levelShowIndex, const Module_SpecialEvent& specialEvent);
} // namespace atelier
