#pragma once
// The free cut's joystick, drawn round the finger: a dotted ring at the joystick's outer limit, a
// faint disc for the dead zone in its middle and a knob under the finger. The step opens it when
// the cut starts and closes it at the end, and tells it every frame where the joystick stands;
// while no finger steers, it is hidden. It never catches touches.
#include "engine/core/Math.hpp"
#include "engine/ui/Panel.hpp"

#include <memory>
#include <vector>

namespace atelier {
class AssetCache;
class Image;
class ResourceLoader;
class SpriteAtlas;

class UIJoystickPanel : public Panel {
public:
    static constexpr int RingDots = 28;
    static constexpr float KnobSize = 84;

    explicit UIJoystickPanel(AssetCache& cache);
    ~UIJoystickPanel() override;

    // Centre and knob in reference pixels with y up (as touches are); radii in pixels. `cutting`
    // lights the knob while the scissors cut.
    void Show(Vec2 centre, Vec2 knob, float ringRadius, float deadRadius, bool cutting);
    void Hide();

    bool IsShown() const;
    // Where the knob and the ring's centre are drawn, reference pixels with y up.
    Vec2 KnobPosition() const { return m_knobAt; }
    Vec2 CentrePosition() const { return m_centreAt; }

protected:
    void OnInit() override;
    void OnOpen(const std::any& data) override;
    void OnClose() override;

private:
    void M_place(Node& node, Vec2 referenceYUp);

    AssetCache& m_cache;
    std::unique_ptr<ResourceLoader> m_loader;
    std::shared_ptr<const SpriteAtlas> m_atlas;
    Node* m_stick = nullptr;
    Node* m_ring = nullptr;
    std::vector<Node*> m_dots;
    Image* m_dead = nullptr;
    Node* m_knob = nullptr;
    Image* m_knobImage = nullptr;
    Image* m_knobGlow = nullptr;
    Vec2 m_knobAt{0}, m_centreAt{0};
    float m_ringRadius = -1;
};
} // namespace atelier
