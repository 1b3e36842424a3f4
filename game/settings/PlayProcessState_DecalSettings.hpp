#pragma once
// Settings of the decal state: nothing to tune. Not part of the settings asset; the state gets a new one.
namespace atelier {
struct PlayProcessState_DecalSettings {};
} // namespace atelier
