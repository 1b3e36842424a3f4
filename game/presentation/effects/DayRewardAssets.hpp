#pragma once
// The day-reward panel's 3D pieces, built by code:
// - "CoinJar": a glass coin jar full of gold coins under a pink ceramic lid with a coin slot, a
//   ribbon, piggy ears and snout, and a heart label. Modelled in tiny units (the jar with its coin
//   is JarHeight = 0.047 tall, about 0.031 wide, its pivot at its middle) because the panel shows
//   it at a uniform scale of 7000 under the canvas, which makes it about 330 canvas units tall.
// - "Effect_CoinEffect": a looping burst of gold glitter and little coins that pop up and fall,
//   in units of 1/500 canvas unit (the panel scales it by 500). Each direct child is one emitter.
namespace atelier {
class AssetCache;

struct DayRewardAssets {
    static constexpr const char* CoinJar = "CoinJar";
    static constexpr const char* CoinEffect = "Effect_CoinEffect";
    static constexpr float JarHeight = 0.047f;
};

void RegisterDayRewardAssets(AssetCache& cache);
} // namespace atelier
