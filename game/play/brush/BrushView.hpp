#pragma once
// The behaviour on the roller tool ("Brush_Base"): the draggable roller, its model nodes, the drum
// that shows the chosen print and the screen-hit painter that prints it where the finger points
// (a little above it). The state switches the printing on while the roller is held.
#include "engine/core/Math.hpp"
#include "engine/flow/Disposable.hpp"
#include "engine/flow/Sequence.hpp"
#include "engine/scene/Component.hpp"

#include <functional>
#include <memory>

namespace atelier {
class AssetCache;
class BrushFacade;
class Camera;
class DecalPainter;
class EventBus;
class LevelFacade;
class MeshRenderer;
class Node;
class PhysicsWorld;
class PlayerInputState;
class ResourceLoader;
class ScreenHitPainter;
class SequenceScheduler;
class Time;
class TweenManager;
struct Module_LayerIndex;
struct PlayProcessState_BrushSettings;

class BrushView final : public Component {
public:
    static constexpr float TouchOffsetShare = 0.05f; // the print lands this share of the screen above the finger
    static constexpr float PrintTiling = 3.0f;       // print repeats across the garment's texture

    struct Services {
        EventBus& bus;
        SequenceScheduler& scheduler;
        TweenManager& tweens;
        AssetCache& cache;
        LevelFacade& levelFacade;
        BrushFacade& facade;
        PhysicsWorld& physics;
        Camera& camera;
        const Time& time;
        PlayerInputState& input;
        const Module_LayerIndex& layers;
        const PlayProcessState_BrushSettings& settings;
        Vec2 screenSize;
    };

    explicit BrushView(Services services);
    ~BrushView() override;

    void Setup(const std::function<void(BrushView&)>& endCreate);

    Node* brushAllObj = nullptr;
    Node* brushModelObj = nullptr;
    Node* brushOnlyModel = nullptr;
    MeshRenderer* brushMeshRenderer = nullptr;
    DecalPainter* paintSphere = nullptr;
    ScreenHitPainter* hitScreen = nullptr;

    void SetPrinting(bool on);
    void Shake();
    bool IsShaking() const { return m_shaking; }
    int ChosenPattern() const { return m_chosen; }

protected:
    void OnDestroy() override;

private:
    void M_choose(int index);
    Sequence ShakeIE();

    Services m_s;
    std::unique_ptr<ResourceLoader> m_loader;
    int m_chosen = 0;
    bool m_shaking = false;
    Disposable m_choice;
    Disposable m_shake;
    std::shared_ptr<int> m_life = std::make_shared<int>(0);
    std::weak_ptr<const void> m_facadeLife;
};
} // namespace atelier
