#pragma once
// What the shaving step builds and keeps: the foam can and the razor, and the hair patch (put on
// the customer before she walks in). The patch is also the point she turns about. Each getter
// reads null once its object is destroyed, so nothing holds on to last level's tools.
#include "engine/scene/Node.hpp"
#include "game/play/shave/IShaveView.hpp"

#include <memory>

namespace atelier {
class ShaveFacade {
public:
    IShaveView* FoamKitView() const { return Live(m_FoamKitView); }
    IShaveView* ShaveView() const { return Live(m_ShaveView); }
    void SetFoamKitView(IShaveView* view) { m_FoamKitView = Track(view); }
    void SetShaveView(IShaveView* view) { m_ShaveView = Track(view); }

    Node* Fur() const { return m_Fur.life.expired() ? nullptr : m_Fur.ptr; }
    Node* RotateCenter() const { return Fur(); }
    void SetFur(Node* fur) { m_Fur = {fur, fur ? fur->LifeToken() : std::weak_ptr<const void>{}}; }

private:
    template <class T> struct Ref {
        T* ptr = nullptr;
        std::weak_ptr<const void> life;
    };
    static Ref<IShaveView> Track(IShaveView* v) { return {v, v ? v->GetNode().LifeToken() : std::weak_ptr<const void>{}}; }
    static IShaveView* Live(const Ref<IShaveView>& r) { return r.life.expired() ? nullptr : r.ptr; }

    Ref<IShaveView> m_FoamKitView;
    Ref<IShaveView> m_ShaveView;
    Ref<Node> m_Fur;
};
} // namespace atelier
