#pragma once
// Base of every play-process state. A state object lives from its Start to its Dispose; the
// controller makes a fresh one on every change, so per-state flags start clean for every step.
#include "engine/core/Math.hpp"
#include "engine/flow/EventBus.hpp"
#include "game/types/NotImplementedError.hpp"
#include "game/types/events/Event_ChangeTitle.hpp"
#include "game/types/events/Event_CloseTutorialsPanel.hpp"
#include "game/types/events/Event_OpenTutorialsPanel.hpp"

#include <string>
#include <utility>

namespace atelier {
class PlayProcessState {
public:
    explicit PlayProcessState(EventBus& bus) : m_bus(bus) {}
    PlayProcessState(const PlayProcessState&) = delete;
    PlayProcessState& operator=(const PlayProcessState&) = delete;
    virtual ~PlayProcessState() = default;

    // Per-frame tick.
    virtual void Update() = 0;
    // Enter the state. Every concrete state overrides this; reaching the base is a bug in the state.
    virtual void Start() { throw NotImplementedError("play: PlayProcessState::Start is not overridden"); }
    // Leave the state; same rule as Start.
    virtual void Dispose() { throw NotImplementedError("play: PlayProcessState::Dispose is not overridden"); }

    bool IsTutorialsClosed() const { return m_isTutorialsClosed; }

protected:
    // The playing panel shows this as the step's heading.
    void SetTitle(std::string title) { m_bus.Publish(Event_ChangeTitle{std::move(title)}); }

    // The tutorial hand moves between these two world positions.
    void M_showTutorials(const Vec3& startPoint, const Vec3& endPoint) {
        m_bus.Publish(Event_OpenTutorialsPanel{startPoint, endPoint});
    }

    // Closes the tutorial at most once per state object, however often the step calls it.
    void M_closeTutorials() {
        if (m_isTutorialsClosed) return;
        m_isTutorialsClosed = true;
        m_bus.Publish(Event_CloseTutorialsPanel{});
    }

    EventBus& Bus() { return m_bus; }

    bool m_isTutorialsClosed = false;

private:
    EventBus& m_bus;
};
} // namespace atelier
