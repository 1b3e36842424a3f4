#pragma once
// The marker methods of a cutting timeline: each marker authored on the timeline names one of
// these, and each publishes one event for the step that plays the cut.
#include "engine/anim/TimelineMarkerReceiver.hpp"
#include "engine/scene/Component.hpp"

#include <string_view>

namespace atelier {
class EventBus;

class TimeLineEvent final : public Component, public TimelineMarkerReceiver {
public:
    // Templates are built without services: the timeline's set-up hands over the bus.
    TimeLineEvent() = default;
    explicit TimeLineEvent(EventBus& bus) : m_bus(&bus) {}
    void SetBus(EventBus& bus) { m_bus = &bus; }

    void OnMarker(std::string_view method, const MarkerArgs& args) override;

    void _PushEventPlay();
    void _PushEventPause();
    void _PushEventEnd();
    void _PushEventSingleEnd();
    void _PushEventCutOffsetMin();
    void _PushEventCutOffsetMax();

private:
    EventBus* m_bus = nullptr;
};
} // namespace atelier
