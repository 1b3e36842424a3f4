#pragma once
// The result screen of a finished level: a photo of the dressed customer, the coin reward and the
// progress towards the next collectable. The claim pays the reward once; two seconds later the
// panel picks what comes next (the unlock offer, the day reward, the lottery or the next customer)
// and closes itself.
#include "engine/flow/Disposable.hpp"
#include "engine/flow/Observable.hpp"
#include "engine/flow/Sequence.hpp"
#include "engine/ui/Panel.hpp"
#include "engine/ui/Sprite.hpp"
#include "game/presentation/PanelAtlas.hpp"

#include <memory>
#include <string>

namespace atelier {
class AssetCache;
class AudioPlayer;
class Button;
class Camera;
class EventBus;
class FadeGroup;
class Image;
class LevelFacade;
class LevelShowIndex;
class Logger;
class Module_DataInGame;
class Module_Screenshot;
class Module_SpecialEvent;
class RawImage;
class SequenceScheduler;
class Text;
class TweenManager;
class UnlockObjFacade;
struct UnlockPercentInfo;

class UISuccessPanel : public Panel {
public:
    static constexpr const char* ShutterSound = "照相_咔嚓_AudNor";
    static constexpr const char* ProgressSound = "结算物品进度增长时_AudNor";
    static constexpr const char* ClickSound = "按钮_AudNor";
    // The photo's size in pixels, rendered and read back alike.
    static constexpr int PhotoWidth = 425;
    static constexpr int PhotoHeight = 573;
    static constexpr float RewardX = 31;
    // Coins of a level: Level × CoinPerLevel + CoinBase.
    static constexpr int CoinPerLevel = 10;
    static constexpr int CoinBase = 120;
    static constexpr int ProgressVibrations = 10;
    // Photo sequence, after its first frame.
    static constexpr float FlashLead = 0.2f, ShutterLead = 0.5f, FadeInTime = 0.5f, MessagePopTime = 0.45f;
    // Reveal sequence.
    static constexpr float RevealDelay = 1.5f, UnlockHold = 1.2f, ClaimPopTime = 0.1f;
    // Unlock card.
    static constexpr float ProgressTweenTime = 1.2f, CardPopTime = 0.2f, PulseScale = 1.05f, PulseHalf = 0.05f;
    static constexpr float PulseTime = 1.0f, VibrationGap = 0.1f, CardSettleTime = 0.1f;
    // From the claim to the next screen.
    static constexpr float CloseDelay = 2.0f;

    struct Services {
        EventBus& bus;
        SequenceScheduler& scheduler;
        TweenManager& tweens;
        AssetCache& cache;
        AudioPlayer& audio;
        Logger& log;
        Module_Screenshot& screenshot;
        // The photo camera of the stage (off except while the photo is taken).
        Camera& camera;
        Module_DataInGame& dataInGame;
        LevelFacade& levelFacade;
        LevelShowIndex& levelShowIndex;
        UnlockObjFacade& unlockObjFacade;
        Module_SpecialEvent& specialEvent;
    };
    explicit UISuccessPanel(Services services);
    ~UISuccessPanel() override;

    Node& Message() const { return *m_message; }
    RawImage& Picture() const { return *m_picture; }
    Button& Btn_Claim() const { return *m_btnClaim; }
    Button& Btn_Close() const { return *m_btnClose; }
    Node& Reward() const { return *m_reward; }
    Text& Text_Coin() const { return *m_textCoin; }
    Image& Img_AdsLoading() const { return *m_imgAdsLoading; }
    Image& Img_Multiple() const { return *m_imgMultiple; }
    Node& Unlock() const { return *m_unlock; }
    Image& Img_Unlock() const { return *m_imgUnlock; }
    Image& Img_UnlockSlider() const { return *m_imgUnlockSlider; }
    Text& Tex_UnlockProcess() const { return *m_texUnlockProcess; }

    FadeGroup& MainCanvasGroup() const { return *_mainCanvasGroup; }
    float CoinMultiply() const { return m_coinMultiply; }
    const Observable<int>& UnlockProcess() const { return m_unlockProcess; }
    bool IsVipLevel() const { return m_isVipLevel; }

    // The reward of a level by the saved level counter.
    static int LevelCoin(int level) { return level * CoinPerLevel + CoinBase; }

protected:
    void OnInit() override;
    void OnOpen(const std::any& data) override;
    void OnShow() override;
    void OnClose() override;

private:
    // Template (UISuccessPanelTemplate.cpp).
    void M_buildTemplate();

    void M_showCoin(int successCoin);
    void M_claim();
    void M_setClaimTouchable(bool on);
    void M_openNext();
    Sprite M_sprite(const std::string& name) const;

    Sequence PhotoIE();
    Sequence RevealIE();
    // Fills the card from this level's start to its end; false when there is no card to show.
    bool M_showUnlockProgress();
    Sequence UnlockCardIE();
    Sequence VibrationsIE();
    Sequence NextScreenIE();

    Services m_s;
    PanelAtlas m_atlas;

    Node* m_message = nullptr;
    RawImage* m_picture = nullptr;
    Button* m_btnClaim = nullptr;
    Button* m_btnClose = nullptr;
    Node* m_reward = nullptr;
    Text* m_textCoin = nullptr;
    Image* m_imgAdsLoading = nullptr;
    Image* m_imgMultiple = nullptr;
    Node* m_unlock = nullptr;
    Image* m_imgUnlock = nullptr;
    Image* m_imgUnlockSlider = nullptr;
    Text* m_texUnlockProcess = nullptr;

    FadeGroup* _mainCanvasGroup = nullptr;
    float m_coinMultiply = 1;
    Observable<int> m_unlockProcess{0};
    bool m_isVipLevel = false;
    // The atlas entry the slider shows; the unlock panel is handed this one.
    const Sprite* m_sliderSprite = nullptr;
};
} // namespace atelier
