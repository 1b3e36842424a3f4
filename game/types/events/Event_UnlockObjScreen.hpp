#pragma once
// Open the unlock panel for the object this sprite shows.
#include <nlohmann/json_fwd.hpp>

namespace atelier {
struct Sprite;

struct Event_UnlockObjScreen {
    const Sprite* m_Sprite = nullptr; // owned by its atlas
};

void to_json(nlohmann::json& j, const Event_UnlockObjScreen& e);
} // namespace atelier
