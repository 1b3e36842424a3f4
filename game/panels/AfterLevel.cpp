/*
 * Publishes exactly one of three events per call, testing the end of a big level before the
 * one-of-three offer.
 */
#include "game/panels/AfterLevel.hpp"

#include "engine/flow/EventBus.hpp"
#include "game/level/LevelShowIndex.hpp"
#include "game/meta/Module_SpecialEvent.hpp"
#include "game/types/events/Event_1Of3.hpp"
#include "game/types/events/Event_BigLevelEnd.hpp"
#include "game/types/events/Event_GameStateChange.hpp"

namespace atelier {
void PublishWhatFollowsTheLevel(EventBus& bus, const LevelShowIndex& levelShowIndex, const Module_SpecialEvent& specialEvent) {
    if (levelShowIndex.IsLastSmallLevel()) {
        bus.Publish(Event_BigLevelEnd{levelShowIndex.ShowLevelBig()});
        return;
    }
    // Reached only while the big level goes on, so an offer due at its end is not published by
    // this call.
    if (specialEvent.M_1Of3()) {
        bus.Publish(Event_1Of3{});
        return;
    }
    bus.Publish(Event_GameStateChange{GameStateChange::NextLevelPart1});
}
} // namespace atelier
