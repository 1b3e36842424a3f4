#include "engine/ui/PanelManager.hpp"

#include <algorithm>
#include <fmt/format.h>

namespace atelier {
PanelManager::~PanelManager() {
    // Panels' subscriptions end before the panels go.
    for (auto& [name, panel] : m_panels) panel->m_openBag.Clear();
}

void PanelManager::RegisterNamed(std::string name, Factory factory) {
    if (m_factories.count(name)) throw std::logic_error(fmt::format("ui: panel '{}' registered twice", name));
    m_factories.emplace(std::move(name), std::move(factory));
}

Panel& PanelManager::OpenNamed(std::string_view name, PanelLayer layer, std::any data) {
    auto it = m_panels.find(name);
    if (it == m_panels.end()) {
        auto f = m_factories.find(name);
        if (f == m_factories.end()) throw std::logic_error(fmt::format("ui: no panel named '{}' is registered", name));
        auto panel = f->second();
        panel->m_name = std::string(name);
        panel->m_manager = this;
        Panel& ref = *panel;
        it = m_panels.emplace(std::string(name), std::move(panel)).first;
        ref.OnInit();
    }
    Panel& panel = *it->second;
    if (panel.m_open) {
        // Opening an open panel moves it to the top of its (possibly new) layer and re-delivers data.
        std::erase(m_openOrder, &panel);
    }
    panel.m_layer = layer;
    panel.m_open = true;
    m_openOrder.push_back(&panel);
    if (m_observer) m_observer("open", panel.m_name, layer);
    panel.OnOpen(data);
    return panel;
}

void PanelManager::CloseNamed(std::string_view name) {
    auto it = m_panels.find(name);
    if (it == m_panels.end() || !it->second->m_open) return;
    Panel& panel = *it->second;
    panel.m_open = false;
    std::erase(m_openOrder, &panel);
    panel.OnClose();
    panel.m_openBag.Clear();
    if (m_observer) m_observer("close", panel.m_name, panel.m_layer);
}

void PanelManager::CloseAll() {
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
    std::stable_sort(out.begin(), out.end(), [](const Panel* a, const Panel* b) { return a->Layer() < b->Layer(); });
    return out;
}
} // namespace atelier
