#pragma once
// Small panels for the UI tests: each builds a few controls in code.
#include "engine/scene/Node.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Panel.hpp"
#include "engine/ui/PanelManager.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiBuilder.hpp"

#include <functional>

namespace atelier::uitest {
// A panel whose tree is built by the test.
struct TreePanel : Panel {
    std::function<void(Node&)> build;
    void OnInit() override {
        if (build) build(Root());
    }
};
struct PanelA : TreePanel {};
struct PanelB : TreePanel {};
struct PanelC : TreePanel {};

template <class T> T& OpenWith(PanelManager& pm, PanelLayer layer, std::function<void(Node&)> build) {
    if (!pm.GetNamed(TypeName<T>())) pm.Register<T>([build] {
        auto p = std::make_unique<T>();
        p->build = build;
        return p;
    });
    T& p = pm.Open<T>(layer);
    pm.GetCanvas().Layout();
    return p;
}
} // namespace atelier::uitest
