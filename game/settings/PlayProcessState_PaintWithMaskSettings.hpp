#pragma once
// Settings of the masked painting state: nothing to tune. Not part of the settings asset; the state
// gets a new one.
namespace atelier {
struct PlayProcessState_PaintWithMaskSettings {};
} // namespace atelier
