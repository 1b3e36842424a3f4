#pragma once
// A screen opened and closed by the panel manager. A panel owns its controls and its subscriptions;
// OnOpen receives the data record it was opened with (or none).
#include "engine/flow/Disposable.hpp"
#include "engine/ui/PanelLayer.hpp"

#include <any>
#include <string>

namespace atelier {
class PanelManager;

class Panel {
public:
    virtual ~Panel() = default;
    Panel() = default;
    Panel(const Panel&) = delete;
    Panel& operator=(const Panel&) = delete;

    const std::string& PanelName() const { return m_name; }
    PanelLayer Layer() const { return m_layer; }
    bool IsOpen() const { return m_open; }

protected:
    // Called once, when the panel is first created.
    virtual void OnInit() {}
    // Called on every opening, with the data record passed to Open (empty when none).
    virtual void OnOpen(const std::any& /*data*/) {}
    // Called on closing, before the panel's per-opening subscriptions are cleared.
    virtual void OnClose() {}

    PanelManager& Manager() const { return *m_manager; }
    // Subscriptions and sequences that last while the panel is open.
    DisposableBag& OpenBag() { return m_openBag; }

private:
    friend class PanelManager;
    std::string m_name;
    PanelLayer m_layer = PanelLayer::Common;
    bool m_open = false;
    PanelManager* m_manager = nullptr;
    DisposableBag m_openBag;
};
} // namespace atelier
