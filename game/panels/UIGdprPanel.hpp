#pragma once
// The consent dialog of the publisher kit in the desktop build: a short text on personalised
// advertisements and two buttons. Either button reports the choice once and closes the dialog.
#include "engine/ui/Panel.hpp"
#include "game/panels/UIGdprPanelData.hpp"
#include "game/presentation/PanelAtlas.hpp"

#include <memory>

namespace atelier {
class AssetCache;
class Button;

class UIGdprPanel : public Panel {
public:
    explicit UIGdprPanel(AssetCache* cache = nullptr);
    ~UIGdprPanel() override;

    Button& Btn_GdprAccept() const { return *m_accept; }
    Button& Btn_GdprDecline() const { return *m_decline; }

protected:
    void OnInit() override;
    void OnOpen(const std::any& data) override;

private:
    void M_choose(bool granted);

    AssetCache* m_cache;
    PanelAtlas m_atlas;
    UIGdprPanelData m_data;
    bool m_answered = false;
    Button* m_accept = nullptr;
    Button* m_decline = nullptr;
};
} // namespace atelier
