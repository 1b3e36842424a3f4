#pragma once
// The tutorial hand: shows the player a swipe from one 3D point to another, looping until the panel
// closes. The two points are carried into the panel's plane once, when the loop starts, so a camera
// move while the hand is shown does not move its path. The hand never catches touches: the player
// performs the gesture it shows, underneath it.
#include "engine/core/Math.hpp"
#include "engine/flow/Sequence.hpp"
#include "engine/ui/Panel.hpp"
#include "engine/ui/Sprite.hpp"
#include "game/panels/UITutorialsPanelData.hpp"
#include "game/presentation/PanelAtlas.hpp"

#include <functional>
#include <memory>

namespace atelier {
class AssetCache;
class Image;
class SequenceScheduler;
class TweenManager;

class UITutorialsPanel : public Panel {
public:
    // The scene's main camera: a world point to a screen point (pixels, origin top-left).
    using WorldToScreen = std::function<Vec2(const Vec3& world)>;
    static constexpr Vec3 HiddenPosition{10000, 10000, 10000};

    UITutorialsPanel(AssetCache& cache, SequenceScheduler& scheduler, TweenManager& tweens, WorldToScreen mainCamera);
    ~UITutorialsPanel() override;

    Node& Gesture() const { return *m_gesture; }
    Image& Img_Gesture() const { return *m_imgGesture; }
    Image& Img_Light() const { return *m_imgLight; }
    const Sprite& GestureIdle() const { return m_gestureIdle; }
    const Sprite& GestureClick() const { return m_gestureClick; }
    // The two points in the panel's plane (world units), valid once the loop has converted them.
    const Vec3& StartPointUI() const { return m_startPointUI; }
    const Vec3& EndPointUI() const { return m_endPointUI; }

protected:
    void OnInit() override;
    void OnOpen(const std::any& data) override;
    void OnClose() override;

private:
    Sequence GestureIE(UITutorialsPanelData data);
    Vec3 M_toPanelPlane(const Vec3& world) const;
    void M_killTweens();

    AssetCache& m_cache;
    SequenceScheduler& m_scheduler;
    TweenManager& m_tweens;
    WorldToScreen m_mainCamera;
    PanelAtlas m_atlas;
    Sprite m_gestureIdle, m_gestureClick;
    Node* m_gesture = nullptr;
    Image* m_imgGesture = nullptr;
    Image* m_imgLight = nullptr;
    Vec3 m_startPointUI{0}, m_endPointUI{0};
};
} // namespace atelier
