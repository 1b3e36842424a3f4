/*
 * Turns the instantiated tool template into a working eraser. Setup finds the parts, registers the
 * view in EraseFacade, poses the tool, wires the painter to the held finger and pairs groups of
 * bits with garment pieces, so the facade's counters and materials must be filled first. Rubbing
 * stays off until SetErasing(true). Update keeps the bits at the tool, and OnDestroy withdraws
 * what Setup registered.
 */
#include "game/play/erase/EraseView.hpp"

#include "engine/paint/ScreenHitPainter.hpp"
#include "engine/particles/ParticleSystem.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/LayerMask.hpp"
#include "engine/render/ParticleRenderer.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Scene.hpp"
#include "game/play/PlayerInputState.hpp"
#include "game/play/erase/EraseAssets.hpp"
#include "game/play/erase/EraseFacade.hpp"
#include "game/play/paint/PosedSurfaceHit.hpp"
#include "game/settings/Module_LayerIndex.hpp"
#include "game/settings/PlayProcessState_EraseSettings.hpp"

#include <fmt/format.h>

#include <stdexcept>

namespace atelier {
namespace {
Node& RequirePart(Node& root, std::string_view name) {
    Node* n = root.FindDeep(name);
    if (!n) throw std::logic_error(fmt::format("erase: the tool template {} has no part {}", root.Name(), name));
    return *n;
}
} // namespace

void EraseView::Setup(const std::function<void(EraseView&)>& endCreate) {
    Node& root = GetNode();
    mRoot = &root;
    mAll = &RequirePart(root, EraseBaseNames::All);
    mModel = &RequirePart(root, EraseBaseNames::Model);
    mOnlyModel = &RequirePart(root, EraseBaseNames::OnlyModel);
    mHitScreen = RequirePart(root, EraseBaseNames::HitScreen).GetComponent<ScreenHitPainter>();
    mParticle = &RequirePart(root, EraseBaseNames::Particle);
    // Checked before the facade is touched, so a broken template throws without leaving a
    // half-built view registered.
    if (!mHitScreen || mParticle->ChildCount() == 0) throw std::logic_error("erase: the tool template has no painter or bits");
    m_s.facade.View = this;
    // The view belongs to a scene node and may outlive the facade; the token lets OnDestroy find
    // that out before using the reference.
    m_facadeLife = m_s.facade.LifeToken();
    mAll->SetLocalPosition(m_s.settings.All_StartPos);
    mAll->SetLocalEulerDegrees(m_s.settings.All_StartRot);
    mModel->SetLocalEulerDegrees(m_s.settings.Model_StartRot);
    mAll->SetLayer(m_s.layers.HandleObj);
    mAll->AddComponent<BoxCollider>(m_s.physics, Vec3(0.11f, 0.16f, 0.11f));
    if (endCreate) endCreate(*this);
    mHitScreen->SetTouchOffset(TouchOffsetShare * m_s.screenSize.y);
    mHitScreen->SetHitProvider(PosedSurfaceHit::Make(m_s.camera, m_s.physics, m_s.time, m_s.screenSize));
    mHitScreen->SetPointer(PosedSurfaceHit::HeldFinger(m_s.input, m_s.screenSize.y));
    // With no layers the painter can hit nothing, so a finger on the screen does not rub the
    // garment before SetErasing(true).
    mHitScreen->SetLayerMask(kNoLayers);
    // One group of bits per piece: the template's first, then copies beside it.
    Scene& scene = root.GetScene();
    // The template brings one group, so three pieces need two more. Surplus groups stay unused.
    const std::size_t pieces = m_s.facade.ChangeCounters.size();
    while (mParticle->ChildCount() < pieces) BuildEraseBitsGroup(scene, mParticle);
    m_s.facade.Particle1.clear();
    m_s.facade.Particle2.clear();
    for (std::size_t i = 0; i < pieces; ++i) {
        Node& group = *mParticle->Child(i);
        group.SetLocalPosition(Vec3(0));
        group.SetLocalRotation(Quat(1, 0, 0, 0));
        // Child 0 goes to Particle1 and child 1 to Particle2, at the same index as the piece's
        // counter.
        auto* first = group.Child(0)->GetComponent<ParticleSystem>();
        auto* second = group.Child(1)->GetComponent<ParticleSystem>();
        m_s.facade.Particle1.push_back(first);
        m_s.facade.Particle2.push_back(second);
        // The bits wear the material of their own piece, so the shreds match the cloth they come
        // from.
        if (i < m_s.facade.EraseRenderers.size())
            for (Node* n : {group.Child(0), group.Child(1)})
                if (auto* r = n->GetComponent<ParticleRenderer>()) r->SetMaterial(m_s.facade.EraseRenderers[i]);
    }
}

// Switches rubbing by layer mask alone; the painter's pointer and hit provider stay connected.
void EraseView::SetErasing(bool on) { mHitScreen->SetLayerMask(on ? LayerBit(m_s.layers.EraseCloth) : kNoLayers); }

void EraseView::Update(float) {
    // The bits fly from the shredder's head.
    if (mParticle && mAll) mParticle->SetPosition(mAll->Position());
}

void EraseView::OnDestroy() {
    // When a tool is rebuilt, the old one is only marked for destruction and the new view may
    // register first. The comparison keeps the late OnDestroy of the old view from wiping the new
    // view's entries.
    if (!m_facadeLife.expired() && m_s.facade.View == this) {
        m_s.facade.View = nullptr;
        m_s.facade.Particle1.clear();
        m_s.facade.Particle2.clear();
    }
}
} // namespace atelier
