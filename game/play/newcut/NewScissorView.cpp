/*
 * Gives the free cut access to its scissors: the facade remembers the current view, and the view
 * places itself, registers there and switches the snipping through one animator bool. Setup has to
 * come first, since it computes the bool's hash.
 */
#include "game/play/newcut/NewScissorView.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/scene/Node.hpp"
#include "game/play/newcut/NewScissorFacade.hpp"
#include "game/settings/PlayProcessState_NewCutSettings.hpp"

#include <stdexcept>

namespace atelier {
// The life token expires with the view, so a destroyed view is reported as null and its old
// address is not handed out.
NewScissorView* NewScissorFacade::View() const { return m_life.expired() ? nullptr : m_View; }

void NewScissorFacade::SetView(NewScissorView& view) {
    m_View = &view;
    m_life = view.LifeToken();
}

void NewScissorView::Setup(NewScissorFacade& facade, const PlayProcessState_NewCutSettings& settings,
                           Node& toolsParent, const std::function<void(NewScissorView&)>& endCreate) {
    if (!mRoot || !mAll || !mModel || !mOnlyModel)
        throw std::logic_error("newcut: template \"" + GetNode().Name() + "\" lacks one of mRoot, mAll, mModel, mOnlyModel");
    m_playHash = Animator::StringToHash(PlayParameter);
    GetNode().SetParent(&toolsParent, false);
    facade.SetView(*this);
    mAll->SetLocalPosition(settings.All_StartPos);
    mAll->SetLocalEulerDegrees(settings.All_StartRot);
    mModel->SetLocalEulerDegrees(settings.Model_StartRot);
    if (endCreate) endCreate(*this);
}

void NewScissorView::PlayAnimation() {
    // Without an animator the call does nothing, so scissors that have no animation can still be
    // steered.
    if (mAnimator) mAnimator->SetBool(m_playHash, true);
}

void NewScissorView::StopAnimation() {
    if (mAnimator) mAnimator->SetBool(m_playHash, false);
}

bool NewScissorView::IsAnimationPlaying() const { return mAnimator && mAnimator->GetBool(m_playHash); }
} // namespace atelier
