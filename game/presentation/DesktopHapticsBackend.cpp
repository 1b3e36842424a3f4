/*
 * Writes each requested vibration to the trace under its name.
 */
#include "game/presentation/DesktopHapticsBackend.hpp"

namespace atelier {
void DesktopHapticsBackend::Play(HapticTypes type) { m_trace.Write("haptic", {{"type", ToString(type)}}); }
} // namespace atelier
