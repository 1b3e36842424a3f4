/*
 * Ties the iron's scene objects to the facade that the play state asks for them. Both sides hold
 * bare pointers paired with life tokens, so a destroyed view or counter is noticed instead of
 * being used. Setup is the one-time entry, and the particle methods serve the play state
 * afterwards.
 */
#include "game/play/iron/IronView.hpp"

#include "engine/paint/ChangeCounter.hpp"
#include "engine/paint/PaintCounter.hpp"
#include "engine/paint/ScreenHitPainter.hpp"
#include "engine/particles/ParticleSystem.hpp"
#include "engine/scene/Node.hpp"
#include "game/play/iron/IronFacade.hpp"
#include "game/settings/PlayProcessState_IronSettings.hpp"

#include <stdexcept>
#include <vector>

namespace atelier {
void IronFacade::SetView(IronView& view) {
    m_View = &view;
    m_life = view.LifeToken();
}

std::vector<const ChangeCounter*> IronFacade::ChangeCounters() const {
    std::vector<const ChangeCounter*> out;
    for (const Counted& c : m_ChangeCounters)
        if (!c.life.expired()) out.push_back(c.counter);
    return out;
}

void IronFacade::AddChangeCounter(ChangeCounter& counter) { m_ChangeCounters.push_back({&counter, counter.LifeToken()}); }

void IronFacade::DestroyChangeCounters() {
    // A counter that went with its garment is skipped, because its pointer no longer leads
    // anywhere.
    for (const Counted& c : m_ChangeCounters)
        if (!c.life.expired()) c.counter->GetNode().DestroyComponent(*c.counter);
    m_ChangeCounters.clear();
}

float IronFacade::IronedShare() const {
    const auto counters = ChangeCounters();
    // Without a living counter the garment counts as not ironed, so the step cannot complete
    // before the counters exist. Otherwise a combined ratio of 0.25 still creased gives 0.75.
    if (counters.empty()) return 0.0f;
    return 1.0f - PaintCounter::CombinedRatio(counters);
}

void IronView::Setup(IronFacade& facade, const PlayProcessState_IronSettings& settings, Node& toolsParent,
                     float screenHeight, const std::function<void(IronView&)>& endCreate) {
    // Checked before anything is moved or registered, so an incomplete template does not reach the
    // facade.
    if (!mRoot || !mAll || !mModel || !mOnlyModel || !mHitScreen || !mParticle)
        throw std::logic_error("iron: template \"" + GetNode().Name() +
                               "\" lacks one of mRoot, mAll, mModel, mOnlyModel, mHitScreen, mParticle");
    GetNode().SetParent(&toolsParent, false);
    facade.SetView(*this);
    mAll->SetLocalPosition(settings.All_StartPos);
    mAll->SetLocalEulerDegrees(settings.All_StartRot);
    mModel->SetLocalEulerDegrees(settings.Model_StartRot);
    if (endCreate) endCreate(*this);
    mHitScreen->SetTouchOffset(screenHeight * 0.05f);
}

Node* IronView::Particle(int index) const { return mParticle ? mParticle->Child(index) : nullptr; }

void IronView::PlayParticles(int index, bool play) const {
    Node* node = Particle(index);
    if (!node) return;
    std::vector<ParticleSystem*> systems;
    node->GetComponentsInChildren<ParticleSystem>(systems, true);
    // Particle returned null for a missing child above, so such an index is quietly ignored.
    for (ParticleSystem* p : systems) {
        if (play) p->Play();
        else p->Stop();
    }
}

// Stopping first makes the burst begin again even if the last one is still running.
void IronView::RestartParticles(int index) const {
    PlayParticles(index, false);
    PlayParticles(index, true);
}
} // namespace atelier
