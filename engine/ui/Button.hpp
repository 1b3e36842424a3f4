#pragma once
// A button: click listeners, an interactable switch, and press feedback (the button's own graphic
// darkens and the whole button shrinks a little while a finger holds it). Listeners are
// subscriptions: the Disposable that OnClick returns removes its listener, so a panel that wires
// its buttons on every opening keeps them in its per-opening bag.
#include "engine/core/Math.hpp"
#include "engine/flow/Disposable.hpp"
#include "engine/scene/Component.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace atelier {
class Button : public Component {
public:
    Button() : m_listeners(std::make_shared<Listeners>()) {}

    bool Interactable() const { return m_interactable; }
    void SetInteractable(bool on) { m_interactable = on; }
    // Interactable, enabled and active, and no fade group above refuses input.
    bool IsInteractableInHierarchy() const;

    [[nodiscard]] Disposable OnClick(std::function<void()> listener);
    void RemoveAllListeners();
    std::size_t ListenerCount() const;
    // Runs the listeners if the button takes input now; returns whether it did. The automation's
    // `press` comes here after checking that a finger could reach the button.
    bool Click();

    // Press feedback.
    Color pressedTint{0.82f, 0.82f, 0.82f, 1};
    Color disabledTint{0.72f, 0.72f, 0.72f, 1};
    float pressedScale = 0.93f;
    static constexpr float kPressSeconds = 0.06f;
    static constexpr float kReleaseSeconds = 0.12f;

    bool IsPressed() const { return m_pressed; }
    // 0 released, 1 fully pressed; eases between the two over the press and release times.
    float PressAmount(double now) const;
    void SetPressed(bool pressed, double now);

private:
    struct Listeners {
        struct Slot {
            std::uint64_t id;
            std::function<void()> fn;
        };
        std::vector<Slot> slots;
        std::uint64_t nextId = 1;
    };
    std::shared_ptr<Listeners> m_listeners;
    bool m_interactable = true;
    bool m_pressed = false;
    double m_changedAt = -1e9;
    float m_amountAtChange = 0;
};
} // namespace atelier
