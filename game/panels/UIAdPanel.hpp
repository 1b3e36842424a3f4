#pragma once
// The full-screen advertisement of the simulated advertising network: a dimmed screen with a card
// for a made-up boutique, a countdown to the reward with a draining bar, and a close button that
// appears when the countdown ends. The panel only shows; the network decides when the reward is
// earned and what closing means.
#include "engine/ui/Panel.hpp"
#include "game/panels/UIAdPanelData.hpp"
#include "game/presentation/PanelAtlas.hpp"

#include <memory>

namespace atelier {
class AssetCache;
class Button;
class Image;
class Text;

class UIAdPanel : public Panel {
public:
    // Without a cache the panel draws plain colours (tests).
    explicit UIAdPanel(AssetCache* cache = nullptr);
    ~UIAdPanel() override;

    // Seconds left before the reward; the text and the bar follow.
    void SetRemaining(float seconds);
    // The countdown is over: the reward line and the close button show.
    void ShowRewarded();

    Button& Btn_AdClose() const { return *m_close; }
    Button& Btn_AdShop() const { return *m_shop; }
    const Text& Text_AdCountdown() const { return *m_countdown; }

protected:
    void OnInit() override;
    void OnOpen(const std::any& data) override;

private:
    AssetCache* m_cache;
    PanelAtlas m_atlas;
    UIAdPanelData m_data;
    Button* m_close = nullptr;
    Button* m_shop = nullptr;
    Text* m_countdown = nullptr;
    Image* m_bar = nullptr;
};
} // namespace atelier
