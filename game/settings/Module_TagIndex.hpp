#pragma once
// Node tags the game looks things up by. The game finds its objects through views and scene
// values, not through tags, so the record holds none yet; it keeps its place in the settings asset
// (where an unknown key is refused) for when one is needed.
namespace atelier {
struct Module_TagIndex {};
} // namespace atelier
