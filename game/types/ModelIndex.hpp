#pragma once
// The description of one character to assemble. Body and head are always number 1 today; the
// skin, hair and eye numbers come from a level's character entry. The sign of the garment number
// tells the garment's state: positive is the unworked garment, negative the finished one.
#include <nlohmann/json_fwd.hpp>

namespace atelier {
struct ModelIndex {
    int m_KindIndex = 1;
    int m_HeadIndex = 1;
    int m_BodySkinIndex = 1;
    int m_FaceSkinIndex = 1;
    int m_HairIndex = 1;
    int m_EyesIndex = 1;
    int m_ClothIndex = 1;
    int m_Target = 0;      // slot of the model facade that receives the character
    bool m_Undone = false; // combined garments only: the "undone" variant

    bool operator==(const ModelIndex&) const = default;
};

void to_json(nlohmann::json& j, const ModelIndex& index);
} // namespace atelier
