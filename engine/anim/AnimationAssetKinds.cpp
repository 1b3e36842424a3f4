/*
 * Registers three decoders with the cache, each parsing an asset's text as JSON and handing the
 * document to a reader. Controllers and timelines also get a resolver that acquires clips by name
 * from the same cache, so loading one can trigger loading its clips.
 */
#include "engine/anim/AnimationAssetKinds.hpp"

#include "engine/anim/AnimationJsonReader.hpp"
#include "engine/assets/AssetCache.hpp"

namespace atelier {
void RegisterAnimationAssetKinds(AssetCache& cache) {
    // The cache owns these decoders, so capturing it by reference cannot outlive it.
    ClipResolver clips = [&cache](std::string_view name) { return cache.Acquire<AnimationClip>(name); };
    cache.RegisterKind<AnimationClip>([](const AssetDatabase& db, std::string_view name) {
        const JsonDocument doc = JsonDocument::Parse(db.ReadText(name), std::string(name));
        return AnimationJsonReader(doc).ReadClip();
    });
    // The resolver is copied into the lambda because the local one ends with this function, while
    // the decoder runs later.
    cache.RegisterKind<AnimatorController>([clips](const AssetDatabase& db, std::string_view name) {
        const JsonDocument doc = JsonDocument::Parse(db.ReadText(name), std::string(name));
        return AnimationJsonReader(doc, clips).ReadController();
    });
    cache.RegisterKind<TimelineAsset>([clips](const AssetDatabase& db, std::string_view name) {
        const JsonDocument doc = JsonDocument::Parse(db.ReadText(name), std::string(name));
        return AnimationJsonReader(doc, clips).ReadTimeline();
    });
}
} // namespace atelier
