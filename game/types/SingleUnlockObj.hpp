#pragma once
// What a panel hands to the store to show first: the object's id and the sender's own nodes that
// show it in 3D or 2D. A new record asks for nothing in particular.
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace atelier {
class Node;

struct SingleUnlockObj {
    std::string m_UnlockId; // empty: show nothing in particular
    bool m_Is3d = false;
    Node* m_3d = nullptr; // the sender's node, not owned
    Node* m_2d = nullptr; // the sender's node, not owned
    float m_Scale = 1.3f;
    std::function<void()> m_StorePanelClose; // called when the store panel closes, if set
};

// Nodes and the callback appear as whether they are set.
void to_json(nlohmann::json& j, const SingleUnlockObj& single);
} // namespace atelier
