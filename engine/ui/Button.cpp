/*
 * Gates clicks on the button's own state and the fade groups above it, and derives press feedback
 * from the time of the last change, so nothing has to tick per frame.
 */
#include "engine/ui/Button.hpp"

#include "engine/scene/Node.hpp"
#include "engine/ui/FadeGroup.hpp"

#include <algorithm>

namespace atelier {
bool Button::IsInteractableInHierarchy() const {
    if (!m_interactable || !IsActiveAndEnabled()) return false;
    return FadeGroup::Effective(GetNode()).interactable;
}

Disposable Button::OnClick(std::function<void()> listener) {
    const std::uint64_t id = m_listeners->nextId++;
    m_listeners->slots.push_back({id, std::move(listener)});
    // Held weakly, so a Disposable that outlives the button does nothing.
    std::weak_ptr<Listeners> weak = m_listeners;
    return Disposable([weak, id] {
        if (auto l = weak.lock()) std::erase_if(l->slots, [id](const Listeners::Slot& s) { return s.id == id; });
    });
}

void Button::RemoveAllListeners() { m_listeners->slots.clear(); }

std::size_t Button::ListenerCount() const { return m_listeners->slots.size(); }

bool Button::Click() {
    if (!IsInteractableInHierarchy()) return false;
    // A listener may unsubscribe others, or destroy this button: run a copy, keep the list alive.
    auto keep = m_listeners;
    std::vector<std::function<void()>> fns;
    // A listener removed during this click still runs; one added waits for the next.
    for (auto& s : keep->slots) fns.push_back(s.fn);
    for (auto& f : fns)
        if (f) f();
    return true;
}

float Button::PressAmount(double now) const {
    const double dt = now - m_changedAt;
    if (m_pressed) return std::min(1.0f, m_amountAtChange + static_cast<float>(dt / kPressSeconds));
    return std::max(0.0f, m_amountAtChange - static_cast<float>(dt / kReleaseSeconds));
}

void Button::SetPressed(bool pressed, double now) {
    if (pressed == m_pressed) return;
    // Must come before the two fields below change, since PressAmount reads them. Released after
    // 0.03 s of the 0.06 s press, the fade starts from 0.5 and takes 0.06 s.
    m_amountAtChange = PressAmount(now);
    m_pressed = pressed;
    m_changedAt = now;
}
} // namespace atelier
