#pragma once
// What an advertisement request reports to analytics besides its place: the saved level when it
// was asked for and what the reward is for (empty: the place itself stands for the item).
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace atelier {
struct AdsEventInfo {
    int m_Level = 0;
    std::string m_Item;

    bool operator==(const AdsEventInfo&) const = default;
};

void to_json(nlohmann::json& j, const AdsEventInfo& info);
} // namespace atelier
