/*
 * Draws a ring of dots, a centre disc and a knob from the UI atlas, and moves them to positions
 * given by the caller. OnInit builds everything under one "Joystick" node, whose active flag is
 * the whole shown state: Show sets it, Hide clears it and IsShown reads it. Ring and knob are
 * siblings, so each is placed on its own, while the dots and the disc follow the ring as its
 * children.
 */
#include "game/panels/UIJoystickPanel.hpp"

#include "engine/assets/ResourceLoader.hpp"
#include "engine/render/ScreenLayout.hpp"
#include "engine/scene/Node.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/PanelManager.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/SpriteAtlas.hpp"
#include "engine/ui/UiBuilder.hpp"

#include <cmath>

namespace atelier {
namespace {
constexpr Color kRing{1.0f, 1.0f, 1.0f, 0.85f};
constexpr Color kDead{1.0f, 1.0f, 1.0f, 0.22f};
constexpr Color kKnobIdle{1.0f, 1.0f, 1.0f, 0.95f};
constexpr Color kKnobCutting{1.0f, 0.86f, 0.93f, 1.0f};
} // namespace

UIJoystickPanel::UIJoystickPanel(AssetCache& cache) : m_cache(cache) {}
UIJoystickPanel::~UIJoystickPanel() = default;

void UIJoystickPanel::OnInit() {
    SpriteAtlas::EnsureAssetKind(m_cache);
    m_loader = std::make_unique<ResourceLoader>(m_cache);
    m_atlas = m_loader->Load<SpriteAtlas>(SpriteAtlas::UiAtlasPath);
    const Sprite dot = m_atlas->Get("BtnCircle_Sky");
    m_stick = &UiBuilder::AddRect(Root(), "Joystick", UiPlace::At({0, 0}, {0, 0})).GetNode();
    m_ring = &UiBuilder::AddRect(*m_stick, "Ring", UiPlace::At({0, 0}, {0, 0})).GetNode();
    m_dead = &UiBuilder::AddImage(*m_ring, "DeadZone", UiPlace::At({0, 0}, {40, 40}), dot, kDead);
    m_dead->SetRaycastTarget(false);
    // The dots are stored in index order, because Show works out each dot's angle from its index.
    // They all sit at the ring's centre until the first layout there.
    for (int i = 0; i < RingDots; ++i) {
        Image& d = UiBuilder::AddImage(*m_ring, "Dot_" + std::to_string(i), UiPlace::At({0, 0}, {14, 14}), dot, kRing);
        d.SetRaycastTarget(false);
        m_dots.push_back(&d.GetNode());
    }
    m_knob = &UiBuilder::AddRect(*m_stick, "Knob", UiPlace::At({0, 0}, {0, 0})).GetNode();
    // The glow is 1.9 * 84 = 159.6 units wide and starts at alpha 0; Show raises it to 0.8 while
    // cutting.
    m_knobGlow = &UiBuilder::AddImage(*m_knob, "Glow", UiPlace::At({0, 0}, {KnobSize * 1.9f, KnobSize * 1.9f}),
                                      m_atlas->Get("TouchLight"), Color(1, 1, 1, 0));
    m_knobImage = &UiBuilder::AddImage(*m_knob, "Img_Knob", UiPlace::At({0, 0}, {KnobSize, KnobSize}),
                                       m_atlas->Get("BtnCircle_Pink"), kKnobIdle);
    m_knobGlow->SetRaycastTarget(false);
    m_knobImage->SetRaycastTarget(false);
    m_stick->SetActive(false);
}

void UIJoystickPanel::OnOpen(const std::any&) { Hide(); }
void UIJoystickPanel::OnClose() { Hide(); }

// Flips y before the canvas lookup, which is given y counted from the top: a point 100 above the
// bottom edge becomes ReferenceHeight - 100. If the lookup fails, the node keeps its former place.
void UIJoystickPanel::M_place(Node& node, Vec2 referenceYUp) {
    const Vec2 screen(referenceYUp.x, float(ScreenLayout::ReferenceHeight) - referenceYUp.y);
    Vec3 world(0);
    if (Manager().GetCanvas().ScreenToWorldInRect(RootRect(), screen, world)) node.SetPosition(world);
}

void UIJoystickPanel::Show(Vec2 centre, Vec2 knob, float ringRadius, float deadRadius, bool cutting) {
    // Before OnInit there is nothing to draw, so an early call is ignored and the reported
    // positions stay as they were.
    if (!m_stick) return;
    m_stick->SetActive(true);
    m_centreAt = centre;
    m_knobAt = knob;
    M_place(*m_ring, centre);
    M_place(*m_knob, knob);
    // The layout is redone only for a new radius, since moving the ring carries the dots along.
    // The member starts at -1, so the first real radius always differs.
    if (ringRadius != m_ringRadius) {
        m_ringRadius = ringRadius;
        // The dots lie in the ring's own rect, in canvas units of the reference screen.
        for (int i = 0; i < RingDots; ++i) {
            // Dot 0 stands at the top and the rest follow clockwise. With 28 dots and a radius of
            // 100, dot 7 is a quarter turn on at about (100, 0) and dot 14 at about (0, -100).
            const float a = 6.2831853f * float(i) / float(RingDots);
            m_dots[std::size_t(i)]->GetComponent<RectTransform>()->SetAnchoredPosition(
                Vec2(std::sin(a), std::cos(a)) * ringRadius);
        }
        m_dead->GetNode().GetComponent<RectTransform>()->SetSizeDelta(Vec2(deadRadius * 2));
    }
    m_knobImage->SetColor(cutting ? kKnobCutting : kKnobIdle);
    m_knobGlow->SetColor(Color(1, 1, 1, cutting ? 0.8f : 0.0f));
}

void UIJoystickPanel::Hide() {
    if (m_stick) m_stick->SetActive(false);
}

bool UIJoystickPanel::IsShown() const { return m_stick && m_stick->ActiveSelf(); }
} // namespace atelier
