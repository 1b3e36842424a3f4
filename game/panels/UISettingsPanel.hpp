#pragma once
// The settings dialog: sound, music and vibration toggles, each saved the moment it is pressed and
// pictured by its saved value, and the privacy button where the consent dialog applies. It fades
// in on the next frame and out on close; a close takes no second press.
#include "engine/flow/Disposable.hpp"
#include "engine/flow/Sequence.hpp"
#include "engine/ui/Panel.hpp"
#include "engine/ui/Sprite.hpp"

#include <functional>
#include <memory>
#include <string>

namespace atelier {
class AssetCache;
class AudioPlayer;
class Button;
class FadeGroup;
class Image;
class Module_DataSave;
class ResourceLoader;
class SequenceScheduler;
class SpriteAtlas;
class TweenManager;

class UISettingsPanel : public Panel {
public:
    static constexpr const char* ClickSound = "按钮_AudNor";
    static constexpr const char* OnSprite = "SettingsButton_开";
    static constexpr const char* OffSprite = "SettingsButton_关";
    static constexpr float FadeTime = 0.2f;

    struct Services {
        SequenceScheduler& scheduler;
        TweenManager& tweens;
        AssetCache& cache;
        AudioPlayer& audio;
        Module_DataSave& dataSave;
        // The advertising side's consent rules; both may be empty (no privacy button).
        std::function<bool()> showGdprButton;
        std::function<void()> openGdpr;
    };
    explicit UISettingsPanel(Services services);
    ~UISettingsPanel() override;

    Button& Btn_Close() const { return *m_btnClose; }
    Button& Btn_Sound() const { return *m_btnSound; }
    Button& Btn_Music() const { return *m_btnMusic; }
    Button& Btn_Vibration() const { return *m_btnVibration; }
    Button& Btn_Policy() const { return *m_btnPolicy; }
    FadeGroup& CanvasGroup() const { return *m_mainCanvasGroup; }

protected:
    void OnInit() override;
    void OnOpen(const std::any& data) override;
    void OnClose() override;

private:
    void M_buildTemplate();
    Sprite M_sprite(const std::string& name) const;
    void M_click();
    void M_showToggle(Button& button, bool on);
    void M_fadeTo(float alpha);
    Sequence OpenIE();
    Sequence CloseIE();

    Services m_s;
    std::unique_ptr<ResourceLoader> m_loader;
    std::shared_ptr<const SpriteAtlas> m_atlas;
    Button* m_btnClose = nullptr;
    Button* m_btnSound = nullptr;
    Button* m_btnMusic = nullptr;
    Button* m_btnVibration = nullptr;
    Button* m_btnPolicy = nullptr;
    FadeGroup* m_mainCanvasGroup = nullptr;
    bool m_closing = false;
};
} // namespace atelier
