/*
 * Writes a store request as a flat JSON object, reducing its node pointers and its callback to
 * true or false.
 */
#include "game/types/SingleUnlockObj.hpp"

#include "game/types/events/EventJson.hpp"

namespace atelier {
void to_json(nlohmann::json& j, const SingleUnlockObj& single) {
    // Each inner pair starts with a string, which makes nlohmann build an object and not an array.
    j = nlohmann::json{{"m_UnlockId", single.m_UnlockId},
                       {"m_Is3d", single.m_Is3d},
                       {"m_3d", single.m_3d != nullptr},
                       {"m_2d", single.m_2d != nullptr},
                       {"m_Scale", FloatJson(single.m_Scale)},
                       {"m_StorePanelClose", static_cast<bool>(single.m_StorePanelClose)}};
}
} // namespace atelier
