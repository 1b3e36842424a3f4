#pragma once
// The behaviour on the eraser tool ("Erase_Base"): the tool's root that slides out at the end, the
// draggable shredder and its model nodes, the screen-hit painter that rubs the garment away where
// the finger points (a little above it) and one group of cloth bits per erased piece.
#include "engine/core/Math.hpp"
#include "engine/scene/Component.hpp"

#include <functional>
#include <memory>

namespace atelier {
class Camera;
class EraseFacade;
class Node;
class PhysicsWorld;
class PlayerInputState;
class ScreenHitPainter;
class Time;
struct Module_LayerIndex;
struct PlayProcessState_EraseSettings;

class EraseView final : public Component {
public:
    static constexpr float TouchOffsetShare = 0.05f;

    struct Services {
        EraseFacade& facade;
        PhysicsWorld& physics;
        Camera& camera;
        const Time& time;
        PlayerInputState& input;
        const Module_LayerIndex& layers;
        const PlayProcessState_EraseSettings& settings;
        Vec2 screenSize;
    };

    explicit EraseView(Services services) : m_s(services) {}

    void Setup(const std::function<void(EraseView&)>& endCreate);

    Node* mRoot = nullptr;
    Node* mAll = nullptr;
    Node* mModel = nullptr;
    Node* mOnlyModel = nullptr;
    ScreenHitPainter* mHitScreen = nullptr;
    Node* mParticle = nullptr;

    void SetErasing(bool on);

protected:
    void Update(float dt) override;
    void OnDestroy() override;

private:
    Services m_s;
    std::weak_ptr<const void> m_facadeLife;
};
} // namespace atelier
