/*
 * Turns one piece of the old nail into a breakable body. Start builds its colliders, draws its
 * flick direction and links Breaked to the facade's count; the trigger callbacks then lead to
 * M_touch, which releases the body and starts the delayed buzz.
 */
#include "game/play/dyenails/NailPieceCollider.hpp"

#include "engine/core/Random.hpp"
#include "engine/flow/EventBus.hpp"
#include "engine/flow/SequenceScheduler.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/MeshCollider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/scene/Node.hpp"
#include "game/play/dyenails/DyeNailsFacade.hpp"
#include "game/types/events/Event_PlayVibration.hpp"

#include <algorithm>

namespace atelier {
NailPieceCollider::NailPieceCollider(Services services) : m_s(services) {}

void NailPieceCollider::Start() {
    Node& node = GetNode();
    auto& hull = node.AddComponent<MeshCollider>(m_s.physics);
    // A body that is to move freely needs a convex hull, as physics engines generally don't
    // simulate dynamic concave meshes.
    hull.SetConvex(true);
    m_body = &node.AddComponent<Rigidbody>(m_s.physics);
    m_body->SetKinematic(true);
    m_body->SetDrag(Drag);
    auto& trigger = node.AddComponent<BoxCollider>(m_s.physics);
    if (auto* renderer = node.GetComponent<MeshRenderer>(); renderer && renderer->GetMesh()) {
        const Mesh& mesh = *renderer->GetMesh();
        Bounds b = mesh.ComputeBounds();
        // Across, the box keeps to the piece's body: a strip narrows towards its rounded ends,
        // and boxing those in would reach over its neighbour.
        if (mesh.uv.size() == mesh.positions.size()) {
            // The limits start inverted, so when no vertex lies in the stretch, lo < hi fails and
            // the box keeps the mesh's full width.
            float lo = b.max.x, hi = b.min.x;
            for (std::size_t i = 0; i < mesh.positions.size(); ++i)
                if (mesh.uv[i].y >= BodyFrom && mesh.uv[i].y <= BodyTo) {
                    lo = std::min(lo, mesh.positions[i].x);
                    hi = std::max(hi, mesh.positions[i].x);
                }
            if (lo < hi) {
                b.min.x = lo;
                b.max.x = hi;
            }
        }
        // The margin counts twice because the centre stays put: a piece 0.001 tall gets a box
        // 0.006 tall.
        trigger.SetSize(b.Size() + Vec3(0, 2 * TriggerMargin, 0));
        trigger.SetCenter(b.Center());
    }
    trigger.SetTrigger(true);
    m_fall = Vec3(m_s.random.Range(0, 2) == 0 ? -1.0f : 1.0f, 2.0f, m_s.random.Range(0, 2) == 0 ? -1.0f : 1.0f);
    m_subscriptions += Breaked.Subscribe([this](const bool& broken) {
        if (broken) m_s.facade.JudgeBreakSuccess();
    });
}

void NailPieceCollider::M_touch(Collider& other) {
    if (other.GetNode().Layer() != m_s.colliderObjLayer || !m_body) return;
    // The body must stop being kinematic before it gets a velocity. The flick comes to (±0.2, 0.4,
    // ±0.2).
    m_body->SetKinematic(false);
    Breaked = true;
    m_body->SetVelocity(m_fall * FlickScale);
    // The coroutine works through this piece's members, so it is tied to the piece's life token.
    m_s.scheduler.Start(VibrateIE(), LifeToken());
}

Sequence NailPieceCollider::VibrateIE() {
    EventBus& bus = m_s.bus;
    co_await m_s.scheduler.Wait(VibrationDelay);
    bus.Publish(Event_PlayVibration{HapticTypes::HeavyImpact});
}
} // namespace atelier
