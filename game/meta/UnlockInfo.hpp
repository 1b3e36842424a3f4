#pragma once
// The object of the one-of-three lottery: its picture and id.
#include <nlohmann/json.hpp>
#include <string>

namespace atelier {
struct UnlockInfo {
    std::string m_ImageName; // sprite of the object's picture; empty when the id names none
    std::string m_Id;

    bool operator==(const UnlockInfo&) const = default;
};

inline void to_json(nlohmann::json& j, const UnlockInfo& info) {
    j = nlohmann::json{{"m_ImageName", info.m_ImageName}, {"m_Id", info.m_Id}};
}
} // namespace atelier
