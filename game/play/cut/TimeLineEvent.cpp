/*
 * Translates marker names from a timeline into events on the bus. The bus may arrive after
 * construction: TimeLineObjIndex::Setup hands it over through SetBus before it starts the player,
 * and until then OnMarker drops what it receives.
 */
#include "game/play/cut/TimeLineEvent.hpp"

#include "engine/flow/EventBus.hpp"
#include "game/types/events/Event_TimeLineEnd.hpp"
#include "game/types/events/Event_TimeLineSingleEnd.hpp"
#include "game/types/events/Event_TimelineCutOffsetMax.hpp"
#include "game/types/events/Event_TimelineCutOffsetMin.hpp"
#include "game/types/events/Event_TimelineSpeedChange.hpp"

namespace atelier {
void TimeLineEvent::OnMarker(std::string_view method, const MarkerArgs&) {
    // Only this entry checks the bus. The _PushEvent methods below use it unchecked, so code
    // calling one of them directly must have set the bus first.
    if (!m_bus) return;
    // Other receivers on the same node may answer other names; unknown ones are theirs.
    if (method == "_PushEventPlay") _PushEventPlay();
    else if (method == "_PushEventPause") _PushEventPause();
    else if (method == "_PushEventEnd") _PushEventEnd();
    else if (method == "_PushEventSingleEnd") _PushEventSingleEnd();
    else if (method == "_PushEventCutOffsetMin") _PushEventCutOffsetMin();
    else if (method == "_PushEventCutOffsetMax") _PushEventCutOffsetMax();
}

// Play and pause are one event with different speeds, 1 and 0, so the timeline is resumed or
// frozen by speed alone.
void TimeLineEvent::_PushEventPlay() { m_bus->Publish(Event_TimelineSpeedChange{1.0f}); }
void TimeLineEvent::_PushEventPause() { m_bus->Publish(Event_TimelineSpeedChange{0.0f}); }
void TimeLineEvent::_PushEventEnd() { m_bus->Publish(Event_TimeLineEnd{}); }
void TimeLineEvent::_PushEventSingleEnd() { m_bus->Publish(Event_TimeLineSingleEnd{}); }
void TimeLineEvent::_PushEventCutOffsetMin() { m_bus->Publish(Event_TimelineCutOffsetMin{}); }
void TimeLineEvent::_PushEventCutOffsetMax() { m_bus->Publish(Event_TimelineCutOffsetMax{}); }
} // namespace atelier
