#pragma once
// The furniture room's panel, over the shop seen from the furniture camera: a heading, three buy
// cards (left, middle, right group) and a close button. While an upgrade plays the panel fades out
// for a moment so the player watches the new piece appear.
#include "engine/flow/Disposable.hpp"
#include "engine/ui/Panel.hpp"
#include "engine/ui/Sprite.hpp"
#include "game/types/FurnitureLocation.hpp"
#include "game/presentation/PanelAtlas.hpp"

#include <array>
#include <memory>
#include <string>

namespace atelier {
class AssetCache;
class AudioPlayer;
class BuyFurnitureButton;
class Button;
class EventBus;
class FadeGroup;
class FurnitureFacade;
class Module_DataSave;
class SequenceScheduler;
class TweenManager;

class UIFurniturePanel : public Panel {
public:
    static constexpr const char* ClickSound = "按钮_AudNor";
    static constexpr float FadeInTime = 0.2f;
    static constexpr float CloseFadeTime = 0.1f;
    static constexpr float UpgradeFadeTime = 0.2f;
    static constexpr float UpgradeHiddenTime = 1.5f;

    struct Services {
        EventBus& bus;
        SequenceScheduler& scheduler;
        TweenManager& tweens;
        AssetCache& cache;
        AudioPlayer& audio;
        FurnitureFacade& facade;
        Module_DataSave& dataSave;
    };
    explicit UIFurniturePanel(Services services);
    ~UIFurniturePanel() override;

    Button& Btn_Close() const { return *m_btnClose; }
    Button& Btn_Left() const { return *m_buttons[0]; }
    Button& Btn_Middle() const { return *m_buttons[1]; }
    Button& Btn_Right() const { return *m_buttons[2]; }
    BuyFurnitureButton& BuyButtonOf(FurnitureLocation group) const { return *m_buyButtons[static_cast<std::size_t>(group)]; }
    FadeGroup& CanvasGroup() const { return *m_canvasGroup; }

protected:
    void OnInit() override;
    void OnOpen(const std::any& data) override;

private:
    void M_buildTemplate();
    Button& M_addBuyCard(Node& root, FurnitureLocation group, float x);
    void M_fadeTo(float alpha, float seconds);
    void M_onUpgrade();
    Sprite M_sprite(const std::string& name) const;

    Services m_s;
    PanelAtlas m_atlas;
    FadeGroup* m_canvasGroup = nullptr;
    Button* m_btnClose = nullptr;
    std::array<Button*, 3> m_buttons{};
    std::array<BuyFurnitureButton*, 3> m_buyButtons{};
    DisposableBag m_lifeBag;  // from initialisation to destruction
    DisposableBag m_hideBag;  // the pause during an upgrade
    DisposableBag m_closeBag; // the close fade
};
} // namespace atelier
