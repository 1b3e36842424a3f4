#pragma once
// On body templates and combined garment templates: where the head, the hair and a necklace go,
// and the skinned body renderer whose material is the body skin.
#include "engine/scene/Component.hpp"

namespace atelier {
class Node;
class SkinnedMeshRenderer;

class ModelPoint : public Component {
public:
    Node* m_FacePoint = nullptr;
    Node* m_HeadDecorationsPoint = nullptr;
    Node* m_ChestPoint = nullptr;
    SkinnedMeshRenderer* m_BodyRender = nullptr;
};
} // namespace atelier
