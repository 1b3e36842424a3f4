#pragma once
// The coin counter: the coin icon and the saved coin total at the top of the screen, open for the
// whole main scene. It is hidden only as a group while a level is played, never closed.
#include "engine/flow/Disposable.hpp"
#include "engine/ui/Panel.hpp"
#include "game/presentation/PanelAtlas.hpp"

#include <memory>

namespace atelier {
class AssetCache;
class FadeGroup;
class Image;
class Module_DataSave;
class Text;

class UIPermanentPanel : public Panel {
public:
    // Without the cache the icon has no sprite (headless tests); the counter works the same.
    explicit UIPermanentPanel(Module_DataSave& save, AssetCache* cache = nullptr);
    ~UIPermanentPanel() override;

    Image& Img_Coin() const { return *m_imgCoin; }
    Text& Text_Coin() const { return *m_textCoin; }
    // The parent of the icon and the total.
    Node& CoinGroup() const { return *m_coinGroup; }
    FadeGroup& CoinFade() const { return *m_coinFade; }

    void ShowCoinGroup(bool show);

protected:
    void OnInit() override;

private:
    Module_DataSave& m_save;
    AssetCache* m_cache;
    PanelAtlas m_atlas;
    Node* m_coinGroup = nullptr;
    FadeGroup* m_coinFade = nullptr;
    Image* m_imgCoin = nullptr;
    Text* m_textCoin = nullptr;
    // The counter follows the total for the panel's whole life, not per opening.
    DisposableBag m_disposable;
};
} // namespace atelier
