/*
 * Collects raw finger events as they arrive and turns them into a per-frame list of touches. The
 * Finger methods only queue; BeginFrame applies the queue, so positions and phases hold still
 * between two calls of it. The pointer and axis queries read the first touch in the list, the one
 * that has been there longest.
 */
#include "engine/input/Input.hpp"

#include <algorithm>
#include <fmt/format.h>
#include <stdexcept>

namespace atelier {
void Input::FingerDown(int fingerId, Vec2 position) { m_pending.push_back({RawKind::Down, fingerId, position}); }
void Input::FingerMove(int fingerId, Vec2 position) { m_pending.push_back({RawKind::Move, fingerId, position}); }
void Input::FingerUp(int fingerId, Vec2 position) { m_pending.push_back({RawKind::Up, fingerId, position}); }
void Input::FingerCancel(int fingerId) { m_pending.push_back({RawKind::Cancel, fingerId, {}}); }

Touch* Input::M_find(int fingerId) {
    auto it = std::find_if(m_touches.begin(), m_touches.end(), [fingerId](const Touch& t) { return t.fingerId == fingerId; });
    return it == m_touches.end() ? nullptr : &*it;
}

void Input::BeginFrame() {
    // Touches that ended last frame stayed listed for that frame and leave now.
    std::erase_if(m_touches, [](const Touch& t) { return !t.IsDown(); });
    std::vector<Vec2> previous;
    previous.reserve(m_touches.size());
    for (Touch& t : m_touches) {
        previous.push_back(t.position);
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vec2(0.0f);
    }
    // New touches are appended behind these, so the indices in previous keep matching.
    const std::size_t carried = m_touches.size();

    // A finger goes down or up at most once a frame; whatever it did after that waits for the next
    // frame, in order, so a short tap still shows a Began frame and an Ended frame.
    std::vector<int> changed;
    std::vector<Raw> later;
    for (const Raw& raw : m_pending) {
        // With a down and an up of finger 0 in one batch, the down gives Began, and the up waits
        // and gives Ended next frame.
        if (std::find(changed.begin(), changed.end(), raw.fingerId) != changed.end()) {
            later.push_back(raw);
            continue;
        }
        Touch* touch = M_find(raw.fingerId);
        switch (raw.kind) {
        case RawKind::Down:
            if (touch) {
                touch->position = raw.position;
            } else {
                m_touches.push_back(Touch{raw.fingerId, raw.position, Vec2(0.0f), TouchPhase::Began});
                changed.push_back(raw.fingerId);
            }
            break;
        case RawKind::Move:
            // Moves are not entered in changed, so several in one frame merge: from 10 over 12 to
            // 15 gives a delta of 5.
            if (touch) touch->position = raw.position;
            break;
        case RawKind::Up:
            if (touch) {
                touch->position = raw.position;
                touch->phase = TouchPhase::Ended;
                changed.push_back(raw.fingerId);
            }
            break;
        case RawKind::Cancel:
            if (touch) {
                // A cancel carries no position, so the last one stays.
                touch->phase = TouchPhase::Canceled;
                changed.push_back(raw.fingerId);
            }
            break;
        }
    }
    m_pending = std::move(later);

    for (std::size_t i = 0; i < carried; ++i) {
        Touch& t = m_touches[i];
        t.deltaPosition = t.position - previous[i];
        // An Ended or Canceled phase is kept even if the finger moved.
        if (t.phase == TouchPhase::Stationary && t.deltaPosition != Vec2(0.0f)) t.phase = TouchPhase::Moved;
    }
    // With no touches left, the last pointer position remains.
    if (!m_touches.empty()) m_pointerPosition = m_touches.front().position;
}

const Touch& Input::GetTouch(int index) const {
    if (index < 0 || index >= TouchCount())
        throw std::out_of_range(fmt::format("input: no touch {} (there are {})", index, TouchCount()));
    return m_touches[static_cast<std::size_t>(index)];
}

bool Input::PointerDown() const { return !m_touches.empty() && m_touches.front().phase == TouchPhase::Began; }
// True only for the frame in which the first touch is still listed after ending; if another finger
// is down, it becomes the pointer next frame.
bool Input::PointerUp() const { return !m_touches.empty() && !m_touches.front().IsDown(); }
bool Input::PointerHeld() const { return !m_touches.empty() && m_touches.front().IsDown(); }

float Input::GetAxis(std::string_view name) const {
    if (m_touches.empty()) return 0.0f;
    if (name == "Mouse X") return m_touches.front().deltaPosition.x;
    if (name == "Mouse Y") return m_touches.front().deltaPosition.y;
    // Unknown axis names read as 0 rather than failing.
    return 0.0f;
}
} // namespace atelier
