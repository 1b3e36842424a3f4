#pragma once
// What the gluing step builds and keeps: the glue gun, the hair patch (put on the customer before
// she walks in; also the point she is framed about) and the wax strip with its anchor nodes, each
// carrying a kinematic body the glued strands are jointed to. Each getter reads null once its object
// is destroyed, so nothing holds on to last level's strip or gun.
#include "engine/scene/Node.hpp"

#include <memory>
#include <vector>

namespace atelier {
class StickyView;

class StickyFacade {
public:
    StickyView* View() const { return m_viewLife.expired() ? nullptr : m_View; }
    void SetView(StickyView* view, std::weak_ptr<const void> life) {
        m_View = view;
        m_viewLife = std::move(life);
    }

    Node* Fur() const { return Live(m_Fur); }
    Node* RotateCenter() const { return Fur(); }
    void SetFur(Node* fur) { m_Fur = Track(fur); }

    Node* Glue() const { return Live(m_Glue); }
    void SetGlue(Node* glue) { m_Glue = Track(glue); }
    // The strip's anchors (its first grandchild and everything under it), in tree order.
    std::vector<Node*> Glues() const {
        std::vector<Node*> out;
        if (!Glue()) return out;
        for (const Ref& r : m_Glues)
            if (!r.life.expired()) out.push_back(r.ptr);
        return out;
    }
    void SetGlues(const std::vector<Node*>& anchors) {
        m_Glues.clear();
        for (Node* n : anchors) m_Glues.push_back(Track(n));
    }

private:
    struct Ref {
        Node* ptr = nullptr;
        std::weak_ptr<const void> life;
    };
    static Ref Track(Node* n) { return {n, n ? n->LifeToken() : std::weak_ptr<const void>{}}; }
    static Node* Live(const Ref& r) { return r.life.expired() ? nullptr : r.ptr; }

    StickyView* m_View = nullptr;
    std::weak_ptr<const void> m_viewLife;
    Ref m_Fur;
    Ref m_Glue;
    std::vector<Ref> m_Glues;
};
} // namespace atelier
