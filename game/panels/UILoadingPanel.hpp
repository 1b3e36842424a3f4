#pragma once
// The loading screen: the title, a little shop illustration and the progress bar `LoadingSlider`
// that the scene changer drives. Opening it starts the change.
#include "engine/flow/EventBus.hpp"
#include "engine/ui/Panel.hpp"
#include "engine/ui/Slider.hpp"
#include "game/presentation/PanelAtlas.hpp"

#include <memory>

namespace atelier {
class AssetCache;
class Text;

class UILoadingPanel : public Panel {
public:
    // Without an asset cache the screen is drawn in plain colours (tests, tools).
    explicit UILoadingPanel(EventBus& bus, AssetCache* cache = nullptr);
    ~UILoadingPanel() override;

    Slider& LoadingSlider() { return *m_loadingSlider; }

protected:
    void OnInit() override;
    void OnOpen(const std::any& data) override;

private:
    EventBus& m_bus;
    AssetCache* m_cache;
    PanelAtlas m_atlas;
    // Lives off the tree until the panel builds it, so the bar exists from construction on.
    Slider m_detachedSlider{"LoadingSlider"};
    Slider* m_loadingSlider = &m_detachedSlider;
    Text* m_percent = nullptr;
    Disposable m_percentWatch;
};
} // namespace atelier
