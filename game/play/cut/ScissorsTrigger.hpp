#pragma once
// On the scissors model of a cutting timeline: every dash of the cut line its trigger touches is
// cut away (the dash's node is destroyed).
#include "engine/physics/PhysicsListener.hpp"
#include "engine/scene/Component.hpp"

namespace atelier {
class ScissorsTrigger final : public Component, public PhysicsListener {
public:
    // Collision layer of the cut line's dashes.
    int LineLayer = 0;

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override { OnTriggerEnter(other); }
};
} // namespace atelier
