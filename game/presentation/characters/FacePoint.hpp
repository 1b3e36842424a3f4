#pragma once
// On head templates: the head renderer (its first material is the face skin) and the eyes.
#include "engine/scene/Component.hpp"
#include <vector>

namespace atelier {
class MeshRenderer;

class FacePoint : public Component {
public:
    MeshRenderer* m_HeadRender = nullptr;
    std::vector<MeshRenderer*> m_EyesRenderers;
};
} // namespace atelier
