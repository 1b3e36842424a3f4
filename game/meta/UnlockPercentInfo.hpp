#pragma once
// What the success panel needs to fill the progress bar: where the bar starts and ends this level,
// and the pictures of the object it works towards.
#include <nlohmann/json.hpp>
#include <string>

namespace atelier {
struct UnlockPercentInfo {
    int m_StartPercent = 0;
    int m_EndPercent = 0;
    std::string m_NormalImageName; // sprite of the object's picture; empty when the id names none
    std::string m_ShadowImageName; // sprite of its shadow picture; empty when the id names none
    std::string m_Id;

    bool operator==(const UnlockPercentInfo&) const = default;
};

inline void to_json(nlohmann::json& j, const UnlockPercentInfo& info) {
    j = nlohmann::json{{"m_StartPercent", info.m_StartPercent}, {"m_EndPercent", info.m_EndPercent},
                       {"m_NormalImageName", info.m_NormalImageName}, {"m_ShadowImageName", info.m_ShadowImageName},
                       {"m_Id", info.m_Id}};
}
} // namespace atelier
