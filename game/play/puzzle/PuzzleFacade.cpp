/*
 * Gives the rest of the step access to outlines and pieces by index, through the view that is
 * currently registered. View is a plain pointer, so PuzzleView sets it in Register and takes it
 * back in OnDestroy.
 */
#include "game/play/puzzle/PuzzleFacade.hpp"

#include "engine/render/MeshRenderer.hpp"
#include "engine/scene/Node.hpp"
#include "game/play/puzzle/PuzzleView.hpp"

namespace atelier {
namespace {
void Paint(Node* outline, float width, Color color) {
    if (!outline) return;
    if (auto* r = outline->GetComponent<Renderer>())
        for (auto& m : r->Materials()) {
            if (!m) continue;
            m->SetFloat("_OutlineWidth", width);
            m->SetColor("_HologramColor", color);
        }
}
} // namespace

Node* PuzzleFacade::Target(int index) const {
    // The sign is tested before the cast, because -1 would turn into a huge unsigned index.
    if (!View || !View->Alive() || index < 0) return nullptr;
    return View->TargetObjs->Child(static_cast<std::size_t>(index));
}

Node* PuzzleFacade::Piece(int index) const {
    if (!View || !View->Alive() || index < 0) return nullptr;
    return View->ControlObjs->Child(static_cast<std::size_t>(index));
}

int PuzzleFacade::Count() const {
    return View && View->Alive() ? static_cast<int>(View->TargetObjs->ChildCount()) : 0;
}

void PuzzleView::Register(PuzzleFacade& facade) {
    m_facade = &facade;
    m_facadeLife = facade.LifeToken();
    facade.View = this;
}

void PuzzleView::OnDestroy() {
    // Comparing with this keeps an old view, destroyed late, from wiping out the registration of
    // its successor.
    if (m_facade && !m_facadeLife.expired() && m_facade->View == this) m_facade->View = nullptr;
}

void PuzzleFacade::ChooseHighlight(int index) { Paint(Target(index), HighlightWidth, Color(0, 1, 1, 1)); }
void PuzzleFacade::ChooseRecover(int index) { Paint(Target(index), RestWidth, Color(1, 1, 1, 1)); }
} // namespace atelier
