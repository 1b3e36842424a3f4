/*
 * Sweeps a translucent white band across the picture on its own node, hides it for a pause and
 * repeats. Start needs an Image or RawImage there; without one it builds no band and Update
 * returns at once. M_place derives the band's anchors and alpha from m_clock, so the band follows
 * the picture's size.
 */
#include "game/presentation/effects/Shine.hpp"

#include "engine/scene/Node.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RawImage.hpp"
#include "engine/ui/RectMask.hpp"
#include "engine/ui/UiBuilder.hpp"
#include "engine/ui/RectTransform.hpp"

#include <algorithm>

namespace atelier {
namespace {
constexpr float kBandWidth = 0.22f; // share of the image's width
}

void Shine::Start() {
    Node& node = GetNode();
    Graphic* picture = node.GetComponent<Image>();
    if (!picture) picture = node.GetComponent<RawImage>();
    if (!picture) return;
    if (!m_interactable) picture->SetRaycastTarget(false);
    // The mask clips the band, which lies outside the picture at both ends of its sweep.
    if (!node.GetComponent<RectMask>()) node.AddComponent<RectMask>();

    UiPlace place;
    place.anchorMin = {0, 0};
    place.anchorMax = {0, 1};
    place.size = {0, 0};
    m_glintImage = &UiBuilder::AddImage(node, "Shine_Glint", place, Sprite{}, Color(1, 1, 1, 0.0f));
    m_glintImage->SetRaycastTarget(false);
    m_glint = &m_glintImage->GetNode();
    m_glint->SetLayer(node.Layer());
    m_glint->SetLocalEulerDegrees(Vec3(0, 0, -18));
    m_glintRect = m_glint->GetComponent<RectTransform>();
    M_place();
}

void Shine::Update(float dt) {
    if (!m_glint) return;
    // The lower bound of 0.01 keeps the cycle positive, so the wrapping loop below ends even when
    // both times are zero.
    const float cycle = std::max(m_moveTime, 0.01f) + std::max(m_intervalTime, 0.0f);
    m_clock += dt;
    while (m_clock >= cycle) m_clock -= cycle;
    M_place();
}

void Shine::M_place() {
    const float move = std::max(m_moveTime, 0.01f);
    const bool sweeping = m_clock < move;
    m_shineLocation = sweeping ? m_clock / move : 0.0f;
    // The band starts fully left of the image and leaves it fully on the right.
    const float centre = -kBandWidth + m_shineLocation * (1.0f + 2.0f * kBandWidth);
    // The centre runs from -0.22 to 1.22, so the band spans -0.33 to -0.11 at the start and 1.11
    // to 1.33 at the end. The extra 0.2 above and below leaves room for the tilt.
    m_glintRect->SetAnchors(Vec2(centre - kBandWidth * 0.5f, -0.2f), Vec2(centre + kBandWidth * 0.5f, 1.2f));
    m_glintRect->SetOffsets(Vec2(0), Vec2(0));
    m_glintImage->SetAlpha(sweeping ? 0.45f : 0.0f);
}
} // namespace atelier
