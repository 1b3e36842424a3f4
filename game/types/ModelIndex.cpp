/*
 * Writes a character description as a flat JSON object, one key for each member.
 */
#include "game/types/ModelIndex.hpp"

#include <nlohmann/json.hpp>

namespace atelier {
void to_json(nlohmann::json& j, const ModelIndex& index) {
    // The list is kept by hand: a member added to ModelIndex takes part in the defaulted
    // comparison at once, but shows up in JSON only when added here.
    j = nlohmann::json{{"m_KindIndex", index.m_KindIndex},
                       {"m_HeadIndex", index.m_HeadIndex},
                       {"m_BodySkinIndex", index.m_BodySkinIndex},
                       {"m_FaceSkinIndex", index.m_FaceSkinIndex},
                       {"m_HairIndex", index.m_HairIndex},
                       {"m_EyesIndex", index.m_EyesIndex},
                       {"m_ClothIndex", index.m_ClothIndex},
                       {"m_Target", index.m_Target},
                       {"m_Undone", index.m_Undone}};
}
} // namespace atelier
