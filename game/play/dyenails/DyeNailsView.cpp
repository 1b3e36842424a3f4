/*
 * Zeroes the piece count before opening the trim stage, then calls the builder back, so nail and
 * drill are placed within Setup.
 */
#include "game/play/dyenails/DyeNailsView.hpp"

#include "engine/scene/Node.hpp"
#include "game/play/dyenails/DyeNailsFacade.hpp"

namespace atelier {
void DyeNailsView::Setup(Node& parent, DyeNailsFacade& facade, const std::function<void()>& endCreate) {
    m_parent = &parent;
    GetNode().SetParent(&parent, false);
    facade.View = this;
    facade._breakPieceNum = 0;
    facade.NowStep = 1;
    if (endCreate) endCreate();
}
} // namespace atelier
