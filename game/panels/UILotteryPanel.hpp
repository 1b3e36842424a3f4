#pragma once
// The one-of-three lottery: a row of gift boxes under the picture of the lottery's object. The
// first box opens for free, the others for a rewarded advertisement; the close button shows with
// the first opening and the panel closes itself after the third. Closing decides the object: two
// or more opened boxes unlock it (the second box is the one that holds it), fewer pass it by.
#include "engine/flow/Disposable.hpp"
#include "engine/flow/Sequence.hpp"
#include "engine/ui/Panel.hpp"
#include "engine/ui/Sprite.hpp"

#include <memory>
#include <string>
#include <vector>

namespace atelier {
class AssetCache;
class AudioPlayer;
class Button;
class EventBus;
class FadeGroup;
class GiftBoxButton;
class Image;
class LevelFacade;
class Module_SpecialEvent;
class ResourceLoader;
class SequenceScheduler;
class SpriteAtlas;
class TweenManager;
class UnlockObjFacade;

class UILotteryPanel : public Panel {
public:
    static constexpr const char* ClickSound = "按钮_AudNor";
    static constexpr int BoxCount = 3;
    static constexpr float FadeTime = 0.2f;
    // After the third box the player sees what it held before the panel goes.
    static constexpr float AutoCloseDelay = 2.0f;

    struct Services {
        EventBus& bus;
        SequenceScheduler& scheduler;
        TweenManager& tweens;
        AssetCache& cache;
        AudioPlayer& audio;
        LevelFacade& levelFacade;
        Module_SpecialEvent& specialEvent;
        UnlockObjFacade& unlockObjFacade;
    };
    explicit UILotteryPanel(Services services);
    ~UILotteryPanel() override;

    Image& Img_Title() const { return *m_imgTitle; }
    Node& ChooseButtonGroup() const { return *m_chooseButtonGroup; }
    Button& Btn_Close() const { return *m_btnClose; }
    FadeGroup& CanvasGroup() const { return *m_canvasGroup; }
    // The box views of this opening, left to right.
    GiftBoxButton& Box(int i) const;
    int NowOpenBoxCount() const { return m_nowOpenBoxCount; }

protected:
    void OnInit() override;
    void OnOpen(const std::any& data) override;
    void OnClose() override;

private:
    void M_buildTemplate(); // UILotteryPanelTemplate.cpp
    void M_buildBoxes();    // a fresh row for every opening
    Sprite M_sprite(const std::string& name) const;
    void M_onOpenGiftBox();
    void M_closeLottery();
    void M_fadeTo(float alpha);
    Sequence OpenIE();
    Sequence CloseIE();

    Services m_s;
    std::unique_ptr<ResourceLoader> m_loader;
    std::shared_ptr<const SpriteAtlas> m_atlas;
    Node* m_tip = nullptr;
    Image* m_imgLight = nullptr;
    Image* m_imgTitle = nullptr;
    Node* m_chooseButtonGroup = nullptr;
    Button* m_btnClose = nullptr;
    FadeGroup* m_canvasGroup = nullptr;
    std::vector<GiftBoxButton*> m_boxes;
    int m_nowOpenBoxCount = 0;
    bool m_closing = false;
    DisposableBag m_turnDisposable;
};
} // namespace atelier
