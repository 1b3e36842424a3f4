#pragma once
// The offer of the object the progress bar has reached: its heading, the object itself (a tool as
// its turning 3D model, anything else as its picture) in front of a turning light, and two
// choices: watch a rewarded advertisement to get it (the store then shows it arriving) or pass it
// by, which shows only some seconds later. Closing records the choice with UnlockObjFacade; the
// flow then goes on to the day's end, the one-of-three offer or the next level.
#include "engine/flow/AnimationCurve.hpp"
#include "engine/flow/Disposable.hpp"
#include "engine/flow/Sequence.hpp"
#include "engine/ui/Panel.hpp"
#include "engine/ui/Sprite.hpp"
#include "game/panels/UIUnlockPanelData.hpp"
#include "game/types/AdState.hpp"
#include "game/presentation/PanelAtlas.hpp"

#include <memory>
#include <string>

namespace atelier {
class AssetCache;
class AudioPlayer;
class Button;
class EventBus;
class FadeGroup;
class Image;
class LevelShowIndex;
class Logger;
class Module_DataSave;
class Module_SpecialEvent;
class SequenceScheduler;
class TweenManager;
class UnlockObjFacade;

class UIUnlockPanel : public Panel {
public:
    static constexpr const char* ClickSound = "按钮_AudNor";
    static constexpr const char* OpenSound = "物品解锁界面弹出_AudNor";
    static constexpr const char* AdLoadedSprite = "AdLoaded_3";
    // Pixels per metre of the stand that holds a tool's model (a 0.19 m tool is about 340 px).
    static constexpr float ModelPixelsPerMetre = 1800;
    // How long after showing the panel the object can be passed by.
    static constexpr float LoseButtonDelay = 2.7f;

    struct Services {
        EventBus& bus;
        SequenceScheduler& scheduler;
        TweenManager& tweens;
        AssetCache& cache;
        AudioPlayer& audio;
        Logger& log;
        Module_DataSave& dataSave;
        UnlockObjFacade& unlockObjFacade;
        LevelShowIndex& levelShowIndex;
        Module_SpecialEvent& specialEvent;
    };
    explicit UIUnlockPanel(Services services);
    ~UIUnlockPanel() override;

    Image& Title() const { return *m_title; }
    Image& Img_Name() const { return *m_imgName; }
    Image& Img_Light() const { return *m_imgLight; }
    Image& Img_NewObj() const { return *m_imgNewObj; }
    Node& Point_3dNewObj() const { return *m_point3dNewObj; }
    Button& Btn_Get() const { return *m_btnGet; }
    Image& Img_AdsLoading() const { return *m_imgAdsLoading; }
    Button& Btn_Lose() const { return *m_btnLose; }

    bool unlockSuccess() const { return m_unlockSuccess; }
    bool couldActiveName() const { return m_couldActiveName; }
    const AnimationCurve& n_3dObjCurve() const { return m_3dObjCurve; }
    // The tool's model under Point_3dNewObj, or null for a flat picture.
    Node* Model() const { return m_model; }
    // The id on offer when the panel opened.
    const std::string& OfferedId() const { return m_id; }

    // The flow after the panel: the day's end, the one-of-three offer, or the next level.
    void OpenNextPanel();
    // The rewarded advertisement's outcome (Btn_Get's callback).
    void M_OnRewardAd(AdState state);

protected:
    void OnInit() override;
    void OnOpen(const std::any& data) override;
    void OnShow() override;
    void OnClose() override;

private:
    void M_buildTemplate(); // UIUnlockPanelTemplate.cpp
    Sprite M_sprite(const std::string& name) const;
    void M_restoreHomes();
    void M_clearModel();
    void M_showObject(const UIUnlockPanelData& data);
    void M_onGet();
    void M_onLose();
    void M_onStoreClosed();

    Sequence RevealIE();
    Sequence TurnIE();
    Sequence AdsLoadingIE();

    Services m_s;
    PanelAtlas m_atlas;

    Image* m_title = nullptr;
    Image* m_imgName = nullptr;
    Image* m_imgLight = nullptr;
    Image* m_imgNewObj = nullptr;
    Node* m_stand = nullptr;
    Node* m_point3dNewObj = nullptr;
    Button* m_btnGet = nullptr;
    Image* m_imgAdsLoading = nullptr;
    Button* m_btnLose = nullptr;
    Node* m_model = nullptr;

    // Where the two object nodes live in the template: the store borrows one for its showcase.
    Node* m_homeOf3d = nullptr;
    Node* m_homeOf2d = nullptr;
    Vec3 m_homePos3d{0}, m_homePos2d{0};

    bool m_unlockSuccess = false;
    bool m_couldActiveName = false;
    bool m_adLoaded = false;
    std::string m_id;
    AnimationCurve m_3dObjCurve;
    FadeGroup* m_canvasGroup = nullptr;
    DisposableBag m_turnDisposable; // the per-frame turnings
    DisposableBag m_adsDisposable;  // the advertisement watch
};
} // namespace atelier
