/*
 * Puts a new glue gun under the tools' parent, registers it and sets its start pose; its node
 * pointers must be filled in before set-up runs.
 */
#include "game/play/sticky/StickyView.hpp"

#include "engine/scene/Node.hpp"
#include "game/play/sticky/StickyCreate.hpp"
#include "game/play/sticky/StickyFacade.hpp"
#include "game/settings/PlayProcessState_StickySettings.hpp"

namespace atelier {
void StickyView::Setup(StickyFacade& facade, const PlayProcessState_StickySettings& settings, StickyCreate& create,
                       LevelFacade&, Node& toolsParent) {
    GetNode().SetParent(&toolsParent, false);
    facade.SetView(this, GetNode().LifeToken());
    mAll->SetLocalPosition(settings.All_StartPos);
    mAll->SetLocalEulerDegrees(settings.All_StartRot);
    mModel->SetLocalEulerDegrees(settings.Model_StartRot);
    // Comes last, so the builder receives a gun already parented, registered and posed.
    create.M_endCreateSticky(*this);
}
} // namespace atelier
