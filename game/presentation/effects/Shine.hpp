#pragma once
// Makes a UI image glint now and then: a soft white band sweeps across it in m_moveTime seconds,
// then it rests m_intervalTime seconds, and again, for as long as the image lives. The band is
// clipped to the image. Without an image on the node nothing happens.
#include "engine/scene/Component.hpp"

namespace atelier {
class Image;
class Node;
class RectTransform;

class Shine : public Component {
public:
    bool m_interactable = true; // the image keeps catching touches under the glint
    float m_moveTime = 1.0f;
    float m_intervalTime = 1.0f;

    // Where the band is across the image, 0 (left edge) to 1 (right edge) while it sweeps.
    float ShineLocation() const { return m_shineLocation; }
    Node* Glint() const { return m_glint; }

protected:
    void Start() override;
    void Update(float dt) override;

private:
    void M_place();

    Node* m_glint = nullptr;
    RectTransform* m_glintRect = nullptr;
    Image* m_glintImage = nullptr;
    float m_clock = 0;
    float m_shineLocation = 0;
};
} // namespace atelier
