// The automation's `press NAME`: find the button a player would press, or say why they could not.
#include "engine/scene/Node.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/FadeGroup.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/PanelManager.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiRoot.hpp"

#include <fmt/format.h>

namespace atelier {
namespace {
void FindButtonNodes(Node& root, std::string_view name, Node*& first, Node*& firstShown) {
    for (auto& c : root.Children()) {
        if (firstShown) return;
        if (c->Name() == name && !c->IsDestroyPending() && c->GetComponent<Button>()) {
            if (!first) first = c.get();
            if (c->ActiveInHierarchy()) firstShown = c.get();
        }
        FindButtonNodes(*c, name, first, firstShown);
    }
}

// A row of like controls shares one name (the lottery's boxes): the first one shown is the one a
// player would press; when none is shown the first one found says why.
Node* FindButtonNode(Node& root, std::string_view name) {
    Node* first = nullptr;
    Node* firstShown = nullptr;
    FindButtonNodes(root, name, first, firstShown);
    return firstShown ? firstShown : first;
}

// Whether anything of the button would catch a touch if nothing covered it.
bool CatchesTouches(const Node& node) {
    if (!node.ActiveInHierarchy()) return false;
    // The first enabled ray-cast target settles the answer through the fade groups that apply to
    // the node. Children are tried only when the node has no such graphic.
    for (auto* g : node.GetComponents<Graphic>())
        if (g->Enabled() && g->RaycastTarget()) return FadeGroup::Effective(node).blocksRaycasts;
    for (auto& c : node.Children())
        if (c->ActiveSelf() && CatchesTouches(*c)) return true;
    return false;
}

// Names run from the outermost parent below top down to the node, such as Shop/Row/Icon; top
// itself is left out.
std::string PathUnder(const Node& node, const Node& top) {
    std::string p = node.Name();
    for (const Node* n = node.Parent(); n && n != &top; n = n->Parent()) p = n->Name() + "/" + p;
    return p;
}
} // namespace

Node* PanelManager::M_findButton(Node& root, std::string_view name) {
    // Every answer kept was found in the same state of the scene; a change drops them all.
    const std::uint64_t version = m_scene->StructureVersion();
    if (version != m_foundVersion) {
        m_found.clear();
        m_foundVersion = version;
    }
    for (const FoundButton& f : m_found)
        if (f.root == &root && f.name == name) return f.node;
    Node* node = FindButtonNode(root, name);
    // Bounded all the same: the open panels times the names asked for is a few dozen.
    if (m_found.size() >= 256) m_found.clear();
    m_found.push_back({&root, std::string(name), node});
    return node;
}

PressResult PanelManager::FindPressable(std::string_view name) {
    PressResult r;
    Canvas& canvas = m_ui->GetCanvas();
    canvas.Layout();
    auto open = OpenPanels();
    Node* node = nullptr;
    for (auto it = open.rbegin(); it != open.rend() && !node; ++it) {
        if ((node = M_findButton((*it)->Root(), name))) r.panel = *it;
    }
    if (!node) {
        r.reason = PressFailure::Absent;
        r.message = fmt::format("press {}: no open panel has a button named '{}'", name, name);
        return r;
    }
    r.button = node->GetComponent<Button>();
    const auto fail = [&](PressFailure why, std::string detail) {
        r.reason = why;
        r.message = fmt::format("press {}: {} in {} ({})", name, ToString(why), r.panel->PanelName(), detail);
        return r;
    };

    if (!node->ActiveInHierarchy()) return fail(PressFailure::Hidden, "inactive");
    auto* rt = node->GetComponent<RectTransform>();
    if (!rt) return fail(PressFailure::Hidden, "no rect");
    const UiRect screen = canvas.ScreenRectOf(*rt);
    r.point = screen.Center();
    if (screen.width < 1 || screen.height < 1) return fail(PressFailure::Hidden, "zero size on screen");
    const Vec2 size = canvas.ScreenSize();
    if (r.point.x < 0 || r.point.y < 0 || r.point.x > size.x || r.point.y > size.y)
        return fail(PressFailure::Hidden, fmt::format("off screen at ({:.0f}, {:.0f})", r.point.x, r.point.y));
    const FadeGroup::State group = FadeGroup::Effective(*node);
    if (group.alpha <= 0.001f) return fail(PressFailure::Hidden, "fully transparent");
    if (!r.button->IsInteractableInHierarchy()) {
        const bool own = r.button->Interactable() && r.button->Enabled();
        return fail(PressFailure::NotInteractable, own ? "a fade group above refuses input" : "switched off");
    }
    const UiHit hit = canvas.Raycast(r.point);
    if (hit && Canvas::ButtonOf(hit.node, &m_ui->CanvasNode()) == r.button) {
        r.reason = PressFailure::None;
        r.message = fmt::format("press {}: ok in {}", name, r.panel->PanelName());
        return r;
    }
    if (!CatchesTouches(*node)) return fail(PressFailure::NotTouchable, "no ray-cast target catches touches");
    if (!hit) return fail(PressFailure::NotTouchable, "nothing catches a touch at its centre");
    return fail(PressFailure::Covered, "covered by " + PathUnder(*hit.node, m_ui->CanvasNode()));
}

PressResult PanelManager::Press(std::string_view name) {
    PressResult r = FindPressable(name);
    // A result that is Ok has its button set, so the click needs no null check.
    if (r.Ok()) r.button->Click();
    return r;
}
} // namespace atelier
