#pragma once
// A screen opened and closed by the panel manager. A panel owns its controls (a UI tree under its
// root rect, which the manager hangs under the root of the layer it is opened on) and its
// subscriptions. Hooks, in order: OnInit once when the panel is first created (build the tree
// here), OnOpen with the data record of each opening (or none), OnShow right after, OnClose.
#include "engine/flow/Disposable.hpp"
#include "engine/ui/PanelLayer.hpp"

#include <any>
#include <string>
#include <string_view>

namespace atelier {
class Node;
class PanelManager;
class RectTransform;

class Panel {
public:
    virtual ~Panel() = default;
    Panel() = default;
    Panel(const Panel&) = delete;
    Panel& operator=(const Panel&) = delete;

    const std::string& PanelName() const { return m_name; }
    PanelLayer Layer() const { return m_layer; }
    bool IsOpen() const { return m_open; }

    // The panel's root rect: full screen, active while the panel is open.
    Node& Root() const { return *m_root; }
    RectTransform& RootRect() const;
    // A control of this panel by node name (depth first), or null.
    Node* FindControl(std::string_view name) const;

protected:
    // Called once, when the panel is first created.
    virtual void OnInit() {}
    // Called on every opening, with the data record passed to Open (empty when none).
    virtual void OnOpen(const std::any& /*data*/) {}
    // Called right after OnOpen: the panel is on screen.
    virtual void OnShow() {}
    // Called on closing, before the panel's per-opening subscriptions are cleared.
    virtual void OnClose() {}

    PanelManager& Manager() const { return *m_manager; }
    // Subscriptions and sequences that last while the panel is open.
    DisposableBag& OpenBag() { return m_openBag; }
    // Closes this panel through its manager (a panel that closes itself after its effect).
    void CloseSelf();

private:
    friend class PanelManager;
    std::string m_name;
    PanelLayer m_layer = PanelLayer::Common;
    bool m_open = false;
    PanelManager* m_manager = nullptr;
    Node* m_root = nullptr;
    DisposableBag m_openBag;
};
} // namespace atelier
