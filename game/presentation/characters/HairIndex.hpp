#pragma once
// On hair templates: the style's number (informational; nothing reads it).
#include "engine/scene/Component.hpp"

namespace atelier {
class HairIndex : public Component {
public:
    explicit HairIndex(int index) : m_index(index) {}
    int Index() const { return m_index; }

private:
    int m_index;
};
} // namespace atelier
