#pragma once
// The haptics of the desktop and headless builds: each vibration becomes a `haptic` record of the
// trace ({"type": "LightImpact"}), so scripts can see what a phone would have played.
#include "engine/automation/Trace.hpp"
#include "game/presentation/HapticsBackend.hpp"

namespace atelier {
class DesktopHapticsBackend final : public HapticsBackend {
public:
    explicit DesktopHapticsBackend(Trace& trace) : m_trace(trace) {}
    void Play(HapticTypes type) override;

private:
    Trace& m_trace;
};
} // namespace atelier
