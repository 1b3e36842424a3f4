/*
 * Queues the steps of one scripted finger and plays them into the Input frame by frame. The
 * command methods check their arguments and the finger's state at the end of the queue, then
 * append steps; Advance plays the front step and removes it once finished. Only a glide stays at
 * the front for several frames.
 */
#include "engine/input/ScriptedTouches.hpp"

#include <cmath>
#include <fmt/format.h>
#include <stdexcept>

namespace atelier {
namespace {
void RequireFinite(Vec2 p, const char* command) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y))
        throw std::invalid_argument(fmt::format("input: {} at ({}, {}) is not a screen point", command, p.x, p.y));
}
// Frame times add up in floating point: a glide whose time is up to this close to its end ends.
constexpr double kTimeSlack = 1e-6;
} // namespace

// Tests the state after all queued steps, not the finger's present state, so Move is accepted
// right after Down even before Advance has played either.
void ScriptedTouches::M_requireDown(bool down, const char* command) const {
    if (m_downAtEnd != down)
        throw std::invalid_argument(fmt::format("input: {} while the finger is {}", command, m_downAtEnd ? "down" : "up"));
}

void ScriptedTouches::Down(Vec2 position) {
    RequireFinite(position, "down");
    M_requireDown(false, "down");
    m_steps.push_back({StepKind::Down, position, position});
    m_downAtEnd = true;
}

void ScriptedTouches::Move(Vec2 position) {
    RequireFinite(position, "move");
    M_requireDown(true, "move");
    m_steps.push_back({StepKind::Move, position, position});
}

void ScriptedTouches::Up() {
    M_requireDown(true, "up");
    m_steps.push_back({StepKind::Up});
    m_downAtEnd = false;
}

// m_downAtEnd needs no update, since the finger is up both before and after the pair.
void ScriptedTouches::Tap(Vec2 position) {
    RequireFinite(position, "tap");
    M_requireDown(false, "tap");
    m_steps.push_back({StepKind::Down, position, position});
    m_steps.push_back({StepKind::Up});
}

void ScriptedTouches::Drag(Vec2 from, Vec2 to, float seconds) {
    RequireFinite(from, "drag");
    RequireFinite(to, "drag");
    if (!(seconds >= 0.0f) || !std::isfinite(seconds))
        throw std::invalid_argument(fmt::format("input: drag over {} seconds", seconds));
    // The last check comes before the first push, so a rejected drag leaves the queue untouched.
    M_requireDown(false, "drag");
    m_steps.push_back({StepKind::Down, from, from});
    m_steps.push_back({StepKind::Glide, from, to, seconds});
    m_steps.push_back({StepKind::Up});
}

void ScriptedTouches::Advance(float dt) {
    if (m_steps.empty()) return;
    Step& step = m_steps.front();
    switch (step.kind) {
    case StepKind::Down:
        m_position = step.to;
        m_input.FingerDown(kFingerId, m_position);
        break;
    case StepKind::Move:
        m_position = step.to;
        m_input.FingerMove(kFingerId, m_position);
        break;
    case StepKind::Up: m_input.FingerUp(kFingerId, m_position); break;
    case StepKind::Glide: {
        m_glideTime += dt;
        // A glide of 0 seconds is done in its first frame, which also keeps the division below
        // from running with zero. A 0.1 s drag at dt = 0.025 reaches t = 0.25, 0.5, 0.75 and 1.
        const bool done = m_glideTime >= static_cast<double>(step.seconds) - kTimeSlack;
        const float t = done ? 1.0f : static_cast<float>(m_glideTime / step.seconds);
        m_position = step.from + (step.to - step.from) * t;
        m_input.FingerMove(kFingerId, m_position);
        // An unfinished glide stays at the front of the queue and continues next frame.
        if (!done) return;
        // The next glide must start counting from zero.
        m_glideTime = 0;
        break;
    }
    }
    m_steps.pop_front();
}
} // namespace atelier
