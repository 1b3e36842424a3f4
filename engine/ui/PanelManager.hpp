#pragma once
// Panels by type on ordered layers. A panel type is registered once with a factory; Open creates it on
// first use, places it on the given layer and hands it its data record. Closing keeps the instance for
// the next opening. Every open and close is reported to an observer (the automation trace).
#include "engine/core/TypeName.hpp"
#include "engine/ui/Panel.hpp"

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace atelier {
class PanelManager {
public:
    using Observer = std::function<void(std::string_view op, std::string_view panel, PanelLayer layer)>;
    using Factory = std::function<std::unique_ptr<Panel>()>;

    ~PanelManager();

    template <class T> void Register(std::function<std::unique_ptr<T>()> factory) {
        RegisterNamed(std::string(TypeName<T>()), [f = std::move(factory)]() -> std::unique_ptr<Panel> { return f(); });
    }
    void RegisterNamed(std::string name, Factory factory);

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

private:
    std::map<std::string, Factory, std::less<>> m_factories;
    std::map<std::string, std::unique_ptr<Panel>, std::less<>> m_panels;
    std::vector<Panel*> m_openOrder;
    Observer m_observer;
};
} // namespace atelier
