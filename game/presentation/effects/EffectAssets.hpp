#pragma once
// The celebration effect templates, built by code: the praise words "Effect_Text_1".."Effect_Text_3",
// the level-success burst "Effect_Success_UI" and the unlock burst "Effect_Unlock" (UI pieces in
// template units, brought to screen size by the scale their creator gives them), and the 3D
// sparkles "Effect_Scissor" (on the scissors) and "Effect_VipMoney" (on a VIP customer).
#include <array>
#include <string_view>

namespace atelier {
class AssetCache;

// The word each praise template shows, in template order.
inline constexpr std::array<std::string_view, 3> PraiseWords{"Great!", "Perfect!", "Gorgeous!"};

void RegisterEffectAssets(AssetCache& cache);
} // namespace atelier
