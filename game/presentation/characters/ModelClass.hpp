#pragma once
// On combined garment templates: the body parts inside, the garment pieces the painting and
// brushing steps colour, pieces that stay as they are, and anything else.
#include "engine/scene/Component.hpp"
#include <vector>

namespace atelier {
class Node;

class ModelClass : public Component {
public:
    std::vector<Node*> m_Character;
    std::vector<Node*> m_ClothPaint;
    std::vector<Node*> m_ClothStatic;
    std::vector<Node*> m_Misc;
};
} // namespace atelier
