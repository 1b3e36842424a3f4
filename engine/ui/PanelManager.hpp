#pragma once
// Panels by type on ordered layers. A panel type is registered once with a factory; Open creates it on
// first use, places it on the given layer and hands it its data record. Closing keeps the instance for
// the next opening. Every open and close is reported to an observer (the automation trace).
//
// The manager owns the UI: a scene of its own holding the UI root, the UI camera and the canvas, with
// each panel's tree under the root of its layer. The frame loop drives it: Update (scene components,
// press feedback), LateUpdate (layout), FlushDestroyed (the UI scene's deferred destroys) and
// BuildDrawList for the renderer.
#include "engine/core/TypeName.hpp"
#include "engine/ui/Panel.hpp"
#include "engine/ui/PressResult.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace atelier {
class Canvas;
class Scene;
class UiDrawList;
class UiRoot;

class PanelManager {
public:
    using Observer = std::function<void(std::string_view op, std::string_view panel, PanelLayer layer)>;
    using Factory = std::function<std::unique_ptr<Panel>()>;

    PanelManager();
    ~PanelManager();
    PanelManager(const PanelManager&) = delete;
    PanelManager& operator=(const PanelManager&) = delete;

    template <class T> void Register(std::function<std::unique_ptr<T>()> factory) {
        RegisterNamed(std::string(TypeName<T>()), [f = std::move(factory)]() -> std::unique_ptr<Panel> { return f(); });
    }
    void RegisterNamed(std::string name, Factory factory);
    template <class T> bool IsRegistered() const { return IsRegisteredNamed(TypeName<T>()); }
    bool IsRegisteredNamed(std::string_view name) const;

    template <class T> T& Open(PanelLayer layer, std::any data = {}) {
        return static_cast<T&>(OpenNamed(TypeName<T>(), layer, std::move(data)));
    }
    template <class T> void Close() { CloseNamed(TypeName<T>()); }
    template <class T> T* Get() const { return static_cast<T*>(GetNamed(TypeName<T>())); }
    template <class T> bool IsOpen() const { return IsOpenNamed(TypeName<T>()); }

    Panel& OpenNamed(std::string_view name, PanelLayer layer, std::any data = {});
    void CloseNamed(std::string_view name);
    void CloseAll();
    Panel* GetNamed(std::string_view name) const;
    bool IsOpenNamed(std::string_view name) const;
    // Open panels, bottom layer first, in opening order within a layer.
    std::vector<const Panel*> OpenPanels() const;

    void SetObserver(Observer observer) { m_observer = std::move(observer); }

    // The UI
    UiRoot& Ui() const { return *m_ui; }
    Canvas& GetCanvas() const;
    Scene& UiScene() const { return *m_scene; }

    // Frame loop
    void Update(float deltaTime, float unscaledDeltaTime);
    void LateUpdate(float deltaTime);
    void FlushDestroyed();
    void BuildDrawList(UiDrawList& out);

    // The button named `name` in the topmost open panel that has one, and whether a finger could
    // press it now: absent, hidden, not interactable, not touchable, or covered by a higher target.
    PressResult FindPressable(std::string_view name);
    // FindPressable, then Click; returns the result (its message says why it failed).
    PressResult Press(std::string_view name);

private:
    void M_Place(Panel& panel, PanelLayer layer);
    // A button by name under a panel's root; the answer is kept while the UI scene's structure holds
    // (a player waiting for a button asks for it every frame).
    Node* M_findButton(Node& root, std::string_view name);
    struct FoundButton {
        const Node* root;
        std::string name;
        Node* node;
    };
    std::vector<FoundButton> m_found;
    std::uint64_t m_foundVersion = 0;

    // Declared before the panels: the UI scene outlives them, so panels never see their nodes gone.
    std::unique_ptr<Scene> m_scene;
    std::unique_ptr<UiRoot> m_ui;
    std::map<std::string, Factory, std::less<>> m_factories;
    std::map<std::string, std::unique_ptr<Panel>, std::less<>> m_panels;
    std::vector<Panel*> m_openOrder;
    Observer m_observer;
};
} // namespace atelier
