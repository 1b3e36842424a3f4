/*
 * Brings a freshly created tool into the scene. Setup is the same for both tools, and the two
 * overrides choose which facade slot and which builder operation belong to the can or the razor.
 */
#include "game/play/shave/IShaveView.hpp"

#include "engine/scene/Node.hpp"
#include "game/play/shave/ShaveCreate.hpp"
#include "game/play/shave/ShaveFacade.hpp"
#include "game/settings/PlayProcessState_ShaveSettings.hpp"

namespace atelier {
void IShaveView::Setup(const PlayProcessState_ShaveSettings& settings, ShaveFacade& facade, ShaveCreate& create,
                       Node& toolsParent) {
    GetNode().SetParent(&toolsParent, false);
    // Registration comes before M_endCreate, so the facade already knows the tool while the
    // builder completes it.
    M_register(facade);
    m_All->SetLocalPosition(settings.All_StartPos);
    m_All->SetLocalEulerDegrees(settings.All_StartRot);
    m_Model->SetLocalEulerDegrees(settings.Model_StartRot);
    M_endCreate(create);
}

void FoamKitView::M_register(ShaveFacade& facade) { facade.SetFoamKitView(this); }
void FoamKitView::M_endCreate(ShaveCreate& create) { create.M_endCreateFoamKit(*this); }
void ShaveView::M_register(ShaveFacade& facade) { facade.SetShaveView(this); }
void ShaveView::M_endCreate(ShaveCreate& create) { create.M_endCreateShave(*this); }
} // namespace atelier
