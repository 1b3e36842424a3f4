#pragma once
// The salesman's offer: a reel of three pictures (the object on offer and two decoys) drifting
// behind a flashing frame, and a speech bubble naming the kind of object. A rewarded
// advertisement spins the reel, which always comes to rest on the object on offer; the object
// then flies into the store and is the player's. Closing without it passes it by; either way the
// salesman walks off when the panel closes.
#include "engine/flow/Disposable.hpp"
#include "engine/flow/Observable.hpp"
#include "engine/flow/Sequence.hpp"
#include "engine/ui/Panel.hpp"
#include "engine/ui/Sprite.hpp"
#include "game/types/AdState.hpp"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace atelier {
class AssetCache;
class AudioPlayer;
class Button;
class EventBus;
class FadeGroup;
class Image;
class LevelFacade;
class ModelsTakeObjUI;
class Random;
class ResourceLoader;
class SequenceScheduler;
class SpriteAtlas;
class Text;
class TweenManager;
class UnlockObjFacade;

class UIModelsTakeObjPanel : public Panel {
public:
    static constexpr const char* ClickSound = "按钮_AudNor";
    static constexpr const char* TickSound = "转盘指针_AudNor";
    static constexpr const char* AdLoadedSprite = "AdLoaded_3";
    static constexpr float FadeInTime = 0.3f;
    static constexpr float LoseButtonDelay = 2.2f;
    static constexpr float FadeOutTime = 0.2f;
    static constexpr float IdleFlash = 0.5f;
    static constexpr float SpinFlash = 0.1f;
    static constexpr float IdleSpeed = 0.5f;
    static constexpr float SpinSpeed = 10.0f;
    static constexpr float SlowSpeed = 1.0f;
    static constexpr float SlowEnough = 1.2f;
    static constexpr float FrameLightAway = -5000.0f;
    static constexpr int ItemCount = 3;

    struct Services {
        EventBus& bus;
        SequenceScheduler& scheduler;
        TweenManager& tweens;
        AssetCache& cache;
        AudioPlayer& audio;
        Random& random;
        LevelFacade& levelFacade;
        UnlockObjFacade& unlockObjFacade;
    };
    explicit UIModelsTakeObjPanel(Services services);
    ~UIModelsTakeObjPanel() override;

    // The bubble's words for an object id by its category: beads, stickers, dyes, patterns, else none.
    static std::string BubbleText(std::string_view id);

    Text& Text_Title() const { return *m_textTitle; }
    Node& Border() const { return *m_border; }
    Node& ItemImage() const { return *m_itemImage; }
    Button& Btn_Get() const { return *m_btnGet; }
    Button& Btn_Lose() const { return *m_btnLose; }
    Image& Img_LoadingAds() const { return *m_imgLoadingAds; }
    FadeGroup& CanvasGroup() const { return *m_mainCanvasGroup; }
    ModelsTakeObjUI& Item(int i) const;
    Image& PictureOf(int i) const;

    bool unlockSuccess() const { return m_unlockSuccess; }
    bool lotterying() const { return m_lotterying; }
    float flashInterval() const { return m_flashInterval; }
    Observable<int>& m_NowChooseIndex() { return m_nowChooseIndex; }
    // The id on offer when the panel opened.
    const std::string& OfferedId() const { return m_id; }
    // The reel has stopped on the object and the store has been asked to show it.
    bool StoreRequested() const { return m_storeRequested; }

    void M_OnRewardAd(AdState state);

protected:
    void OnInit() override;
    void OnOpen(const std::any& data) override;
    void OnClose() override;

private:
    void M_buildTemplate(); // UIModelsTakeObjPanelTemplate.cpp
    Sprite M_sprite(const std::string& name) const;
    void M_setInput(bool on);
    void M_restoreItems();
    void M_closePanel();
    Sequence OpenIE();
    Sequence FlashIE();
    Sequence AdsLoadingIE();
    Sequence SpinIE();
    Sequence CloseIE();

    Services m_s;
    std::unique_ptr<ResourceLoader> m_loader;
    std::shared_ptr<const SpriteAtlas> m_atlas;

    Node* m_tip = nullptr;
    Text* m_textTitle = nullptr;
    Node* m_border = nullptr;
    Node* m_itemImage = nullptr;
    Button* m_btnGet = nullptr;
    Image* m_imgLoadingAds = nullptr;
    Button* m_btnLose = nullptr;
    std::vector<Node*> m_items;
    std::vector<ModelsTakeObjUI*> m_reel;

    FadeGroup* m_mainCanvasGroup = nullptr;
    bool m_unlockSuccess = false;
    float m_flashInterval = IdleFlash;
    Observable<int> m_nowChooseIndex{0};
    bool m_lotterying = false;
    bool m_adLoaded = false;
    bool m_closing = false;
    bool m_storeRequested = false;
    std::string m_id;
    DisposableBag m_adsDisposable;
    DisposableBag m_nowChooseWatch;
};
} // namespace atelier
