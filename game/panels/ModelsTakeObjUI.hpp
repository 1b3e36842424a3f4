#pragma once
// One picture of the salesman's reel. Every frame it drifts down at its speed; inside the target
// zone (the frame) it is the target and tells the panel its position in the reel, and past the
// bottom it wraps round to sit one spacing above the item before it, so the three pictures cycle
// endlessly behind the frame.
#include "engine/flow/Observable.hpp"
#include "engine/scene/Component.hpp"

#include <functional>

namespace atelier {
class ModelsTakeObjUI : public Component {
public:
    // Canvas pixels per reel unit of speed: the idle drift of 0.5 moves a picture 50 px a second.
    static constexpr float PixelsPerUnit = 100.0f;

    struct Construct {
        float m_Interval = 132;        // distance between items
        float m_EndPointY = -132;      // at or below this local Y an item wraps round
        float m_ChangeStateUp = 1;     // the target zone: local Y strictly between Down and Up
        float m_ChangeStateDown = -131;
        float m_MoveVelocity = 0.5f;
        int m_AllCount = 3;
    };

    // `index` is the item's position in the reel, `items` the reel (read for the wrap),
    // `onTarget` is told the index whenever this item becomes the target.
    ModelsTakeObjUI(int index, std::function<ModelsTakeObjUI*(int)> items, std::function<void(int)> onTarget);
    ModelsTakeObjUI(int index, std::function<ModelsTakeObjUI*(int)> items, std::function<void(int)> onTarget, Construct c);

    int Index() const { return m_index; }
    Observable<bool>& m_IsTarget() { return m_isTarget; }
    float MoveVelocity() const { return m_c.m_MoveVelocity; }
    void SetMoveVelocity(float v) { m_c.m_MoveVelocity = v; }
    const Construct& Config() const { return m_c; }

    // One frame of movement; Update calls it.
    void Step(float dt);

protected:
    void Update(float dt) override { Step(dt); }

private:
    int m_index;
    std::function<ModelsTakeObjUI*(int)> m_items;
    std::function<void(int)> m_onTarget;
    Construct m_c;
    Observable<bool> m_isTarget{false};
};
} // namespace atelier
