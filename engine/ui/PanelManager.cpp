/*
 * Creates, opens and closes panels by name and drives the UI scene they live in. A name first
 * looks up a live panel in m_panels and, only if there is none, a factory in m_factories. An
 * opened panel is flagged m_open and listed in m_openOrder, and opening and closing change the two
 * together. Each frame Update and LateUpdate advance the scene before the canvas, and
 * BuildDrawList reads the result.
 */
#include "engine/ui/PanelManager.hpp"

#include "engine/scene/Node.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiRoot.hpp"

#include <algorithm>
#include <fmt/format.h>

namespace atelier {
// Needs m_root, which OpenNamed sets just before OnInit, so a panel's constructor is too early to
// call this.
RectTransform& Panel::RootRect() const { return *m_root->GetComponent<RectTransform>(); }

Node* Panel::FindControl(std::string_view name) const { return m_root ? m_root->FindDeep(name) : nullptr; }

// During the first OnInit this does nothing, because the panel is not yet marked open.
void Panel::CloseSelf() {
    if (m_manager) m_manager->CloseNamed(m_name);
}

PanelManager::PanelManager()
    : m_scene(std::make_unique<Scene>("UI", -1)), m_ui(std::make_unique<UiRoot>(*m_scene)) {}

// Panels still open here get no OnClose; only their bags are cleared.
PanelManager::~PanelManager() {
    // Panels' subscriptions end before the panels go.
    for (auto& [name, panel] : m_panels) panel->m_openBag.Clear();
}

Canvas& PanelManager::GetCanvas() const { return m_ui->GetCanvas(); }

void PanelManager::RegisterNamed(std::string name, Factory factory) {
    // Checked first because emplace would silently keep the old factory under a taken name.
    if (m_factories.count(name)) throw std::logic_error(fmt::format("ui: panel '{}' registered twice", name));
    m_factories.emplace(std::move(name), std::move(factory));
}

bool PanelManager::IsRegisteredNamed(std::string_view name) const { return m_factories.find(name) != m_factories.end(); }

void PanelManager::M_Place(Panel& panel, PanelLayer layer) {
    Node& layerRoot = m_ui->LayerRoot(layer);
    Node& root = *panel.m_root;
    if (root.Parent() != &layerRoot) root.SetParent(&layerRoot, false);
    // The latest opening draws on top of its layer.
    root.SetSiblingIndex(static_cast<int>(layerRoot.ChildCount()));
}

Panel& PanelManager::OpenNamed(std::string_view name, PanelLayer layer, std::any data) {
    auto it = m_panels.find(name);
    if (it == m_panels.end()) {
        auto f = m_factories.find(name);
        if (f == m_factories.end()) throw std::logic_error(fmt::format("ui: no panel named '{}' is registered", name));
        auto panel = f->second();
        if (!panel) throw std::logic_error(fmt::format("ui: the factory of panel '{}' made nothing", name));
        panel->m_name = std::string(name);
        panel->m_manager = this;
        Node& root = m_scene->CreateNode(std::string(name), &m_ui->LayerRoot(layer));
        root.SetLayer(UiRoot::UiLayer);
        root.AddComponent<RectTransform>(RectTransform::BottomLeft, RectTransform::TopRight, RectTransform::Center,
                                         Vec2(0));
        // Stays inactive while OnInit builds the tree; it is switched on below once placed.
        root.SetActive(false);
        panel->m_root = &root;
        // Taken before the move empties the pointer; the panel itself does not move.
        Panel& ref = *panel;
        // Stored before OnInit so the hook can already find its panel by name. Map iterators
        // survive insertions, so `it` still holds if OnInit opens other panels.
        it = m_panels.emplace(std::string(name), std::move(panel)).first;
        ref.OnInit();
    }
    Panel& panel = *it->second;
    if (panel.m_open) {
        // Opening an open panel moves it to the top of its (possibly new) layer and re-delivers data.
        std::erase(m_openOrder, &panel);
    }
    panel.m_layer = layer;
    // Set before OnOpen runs: a panel that closes itself there must already count as open, or
    // CloseNamed would ignore it.
    panel.m_open = true;
    m_openOrder.push_back(&panel);
    M_Place(panel, layer);
    panel.m_root->SetActive(true);
    if (m_observer) m_observer("open", panel.m_name, layer);
    panel.OnOpen(data);
    // The panel may have closed itself while opening.
    if (panel.m_open) panel.OnShow();
    return panel;
}

void PanelManager::CloseNamed(std::string_view name) {
    auto it = m_panels.find(name);
    if (it == m_panels.end() || !it->second->m_open) return;
    Panel& panel = *it->second;
    // Cleared before OnClose, so a CloseSelf inside that hook returns at once instead of
    // recursing.
    panel.m_open = false;
    std::erase(m_openOrder, &panel);
    panel.OnClose();
    panel.m_openBag.Clear();
    panel.m_root->SetActive(false);
    if (m_observer) m_observer("close", panel.m_name, panel.m_layer);
}

void PanelManager::CloseAll() {
    // Works on a copy, since CloseNamed erases from m_openOrder during the loop. Panels opened as
    // A, B, C close as C, B, A; one already closed by another's hook is skipped by CloseNamed.
    auto open = m_openOrder;
    for (auto it = open.rbegin(); it != open.rend(); ++it) CloseNamed((*it)->m_name);
}

Panel* PanelManager::GetNamed(std::string_view name) const {
    auto it = m_panels.find(name);
    return it == m_panels.end() ? nullptr : it->second.get();
}

bool PanelManager::IsOpenNamed(std::string_view name) const {
    auto* p = GetNamed(name);
    return p && p->m_open;
}

std::vector<const Panel*> PanelManager::OpenPanels() const {
    std::vector<const Panel*> out(m_openOrder.begin(), m_openOrder.end());
    // The sort must be stable to keep opening order within a layer: A on PopUp, B on Common, then
    // C on PopUp gives B, A, C. FindPressable walks this from the back to try the topmost first.
    std::stable_sort(out.begin(), out.end(), [](const Panel* a, const Panel* b) { return a->Layer() < b->Layer(); });
    return out;
}

void PanelManager::Update(float deltaTime, float unscaledDeltaTime) {
    m_scene->Update(deltaTime);
    // The canvas takes the unscaled time, so its press feedback does not follow the scene's clock.
    m_ui->GetCanvas().Update(unscaledDeltaTime);
}

void PanelManager::LateUpdate(float deltaTime) {
    m_scene->LateUpdate(deltaTime);
    // Layout follows the scene's LateUpdate so that moves made there count in this frame.
    m_ui->GetCanvas().Layout();
    m_ui->SyncCamera();
}

void PanelManager::FlushDestroyed() { m_scene->FlushDestroyed(); }

void PanelManager::BuildDrawList(UiDrawList& out) {
    Canvas& canvas = m_ui->GetCanvas();
    // Laid out again because nodes may have changed since LateUpdate.
    canvas.Layout();
    m_ui->SyncCamera();
    canvas.BuildDrawList(out);
}
} // namespace atelier
