#pragma once
// Which clock a wait, timer or tween follows: game time stops with the time scale (a rewarded ad sets
// it to 0), unscaled time keeps running.
namespace atelier {
enum class TimeMode { Scaled, Unscaled };
} // namespace atelier
