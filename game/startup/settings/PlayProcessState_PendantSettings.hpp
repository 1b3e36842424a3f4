#pragma once
// Settings of the pendant state (no step code selects it today).
namespace atelier {
struct PlayProcessState_PendantSettings {
    float CameraDistance = 5;
};
} // namespace atelier
