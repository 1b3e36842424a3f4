#pragma once
// Teaches an asset cache the animation kinds: AnimationClip, AnimatorController and TimelineAsset,
// each read from a JSON text asset by AnimationJsonReader. Clips that controllers and timelines
// name come from the same cache (so a shared clip is decoded once).
namespace atelier {
class AssetCache;
void RegisterAnimationAssetKinds(AssetCache& cache);
} // namespace atelier
