#pragma once
// The behaviour on "DyeNails_Base", the root of the nail-dyeing step: once the builder hands it its
// parent and the facade, it moves under that parent, registers itself, opens the trim stage and
// lets the builder place the old nail and the drill.
#include "engine/scene/Component.hpp"

#include <functional>

namespace atelier {
class DyeNailsFacade;
class Node;

class DyeNailsView final : public Component {
public:
    void Setup(Node& parent, DyeNailsFacade& facade, const std::function<void()>& endCreate);
    Node* ParentNode() const { return m_parent; }

private:
    Node* m_parent = nullptr;
};
} // namespace atelier
