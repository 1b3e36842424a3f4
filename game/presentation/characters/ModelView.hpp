#pragma once
// On "Avatar_Root": where the body, a separate garment and following effects hang, and (once
// assembled) the body's ModelPoint and the head's FacePoint.
#include "engine/scene/Component.hpp"

namespace atelier {
class Node;
class ModelPoint;
class FacePoint;

class ModelView : public Component {
public:
    Node* m_NudePoint = nullptr;
    Node* m_ClothPoint = nullptr;
    Node* m_EffectPoint = nullptr;
    ModelPoint* M_Model = nullptr;
    FacePoint* M_Face = nullptr;
    Node* M_SelfTransform = nullptr;
};
} // namespace atelier
