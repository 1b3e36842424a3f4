#pragma once
// The screen of a level in play: the customer's order card, the step's heading and progress, the
// row of choice buttons (colours, brushes, makeup), the nail-polish chooser, the cutting prompts
// and the Next button. It knows no step rules: the steps drive it through events and the in-game
// data, and it answers with the picked index and the request to move on.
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
class EventBus;
class FadeGroup;
class Image;
class LevelFacade;
class Logger;
class Module_DataInGame;
class Random;
class SequenceScheduler;
class Slider;
class StepRegistry;
struct StepDescriptor;
class Text;
class TweenManager;

class UIPlayingPanel : public Panel {
public:
    static constexpr const char* ClickSound = "按钮_AudNor";
    static constexpr const char* SelectedFrame = "选中框";
    static constexpr const char* UnselectedFrame = "未选中框";
    // The cutting hint's hand, lifted and pressed.
    static constexpr const char* PromptIdleSprite = "小手-1";
    static constexpr const char* PromptPressSprite = "小手-2";
    // How far the Next button and the choice row sit out of view.
    static constexpr float NextHiddenOffsetX = 150;
    static constexpr float ChooseHiddenOffsetY = -360;
    static constexpr float PolishSlideOffsetY = -500;
    // The reference screen's rows (pixels from the top) the heading, the progress bar and the order
    // card take; the step cameras keep the customer's head below it.
    static constexpr float TopBarBottom = 260;

    struct Services {
        EventBus& bus;
        SequenceScheduler& scheduler;
        TweenManager& tweens;
        AssetCache& cache;
        AudioPlayer& audio;
        Random& random;
        Logger& log;
        LevelFacade& levelFacade;
        Module_DataInGame& dataInGame;
        const StepRegistry& steps; // the row and the Next button of the step in play
    };
    explicit UIPlayingPanel(Services services);
    ~UIPlayingPanel() override;

    Node& TitleGroup() const { return *m_titleGroup; }
    Text& Tex_Title() const { return *m_texTitle; }
    Slider& Slider_Process() const { return *m_sliderProcess; }
    Text& Tex_Process() const { return *m_texProcess; }
    Image& Img_Order() const { return *m_imgOrder; }
    Button& Btn_Next() const { return *m_btnNext; }
    Node& ChooseGroup() const { return *m_chooseGroup; }
    Image& Img_Prompt() const { return *m_imgPrompt; }
    Node& Prompt_NewCut() const { return *m_promptNewCut; }
    Node& ChooseNailPolish() const { return *m_chooseNailPolish; }
    Node& NailPolishGroup() const { return *m_nailPolishGroup; }

    float startNextButtonX() const { return m_startNextButtonX; }
    float startGroupChooseY() const { return m_startGroupChooseY; }
    FadeGroup& CanvasGroup() const { return *_canvasGroup; }
    FadeGroup& ChooseCanvasGroup() const { return *_chooseCanvasGroup; }
    const Observable<bool>& SetProcessActive() const { return _setProcessActive; }

    // The picture and the frame of a choice or polish button (found by name: a makeup row puts
    // the frame behind the picture).
    static Node* PictureOf(const Node& button);
    static Node* FrameOf(const Node& button);

protected:
    void OnInit() override;
    void OnOpen(const std::any& data) override;
    void OnShow() override;
    void OnClose() override;

private:
    // Template (UIPlayingPanelTemplate.cpp).
    void M_buildTemplate();
    Node& M_addChooseButton(Node& row);
    Node& M_addPolishButton(Node& row);

    void M_subscribe();
    void M_onProcess(int process);
    void M_onStepComplete(bool complete);
    void M_showNext(bool show);
    void M_showChooseGroup(bool show);
    void M_setChooseButtonsInteractable(bool on);
    void M_selectFrame(int index);
    void M_openPrompt(bool open);
    Sprite M_sprite(const std::string& name) const;
    // The descriptor of the step in play; nullptr between steps or for a step not registered.
    const StepDescriptor* M_step() const;
    bool M_showsNext() const;

    Sequence FadeInIE();
    Sequence OrderCardIE();
    Sequence ShowChooseGroupIE();
    Sequence BuildChooseRowIE();
    Sequence MakeupButtonIE(Node& button, int need);
    Sequence SwatchButtonIE(Node& button);
    Sequence BuildNailPolishIE();
    Sequence SlideNailPolishIE();
    Sequence TitleFitIE();
    Sequence OpenPromptIE();
    Sequence ClosePromptIE();
    // The cutting hint's loop: the hand lifts, presses and holds, as the timeline cut wants.
    Sequence BreathIE();
    static constexpr float PromptLiftScale = 1.15f, PromptLiftTime = 0.35f;
    static constexpr float PromptPressTime = 0.15f;
    static constexpr float PromptHoldScale = 0.94f, PromptHoldTime = 1.1f;

    Services m_s;
    PanelAtlas m_atlas;

    Node* m_titleGroup = nullptr;
    Node* m_titleBg = nullptr;
    Text* m_texTitle = nullptr;
    Slider* m_sliderProcess = nullptr;
    Text* m_texProcess = nullptr;
    Image* m_imgOrder = nullptr;
    Button* m_btnNext = nullptr;
    Node* m_chooseGroup = nullptr;
    Image* m_imgPrompt = nullptr;
    Text* m_texPrompt = nullptr;
    Node* m_promptNewCut = nullptr;
    Node* m_chooseNailPolish = nullptr;
    Node* m_nailPolishGroup = nullptr;

    float m_startNextButtonX = 0;
    float m_startGroupChooseY = 0;
    float m_startNailPolishY = 0;
    FadeGroup* _canvasGroup = nullptr;
    FadeGroup* _chooseCanvasGroup = nullptr;
    DisposableBag _openClosePromptDisposable;
    DisposableBag _promptLoopDisposable;
    Observable<bool> _setProcessActive{false};
    DisposableBag m_lifeBag; // subscriptions from initialisation to destruction
    DisposableBag m_rowBag;  // the running row builds
};
} // namespace atelier
