#pragma once
// The salesman's offer: the object's own picture and two decoys of the same category, which may
// coincide with each other (or with the target, when the random item number matches).
#include <nlohmann/json.hpp>
#include <string>

namespace atelier {
struct UnlockModelsTakeInfo {
    std::string m_TargetImageName;
    std::string m_OtherImageName1;
    std::string m_OtherImageName2;
    std::string m_Id;

    bool operator==(const UnlockModelsTakeInfo&) const = default;
};

inline void to_json(nlohmann::json& j, const UnlockModelsTakeInfo& info) {
    j = nlohmann::json{{"m_TargetImageName", info.m_TargetImageName}, {"m_OtherImageName1", info.m_OtherImageName1},
                       {"m_OtherImageName2", info.m_OtherImageName2}, {"m_Id", info.m_Id}};
}
} // namespace atelier
