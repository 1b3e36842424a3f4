#include "game/panels/UiDialog.hpp"

namespace atelier::dialog {
Image& AddDim(Node& root, const std::string& name, const PanelAtlas& atlas, float alpha) {
    return UiBuilder::AddImage(root, name, UiPlace::Fill(), atlas.Get("White"), palette::Dim(alpha));
}

Image& AddCard(Node& parent, const std::string& name, const UiPlace& place, const PanelAtlas& atlas, Color color) {
    Image& card = UiBuilder::AddImage(parent, name, place, atlas.Get("Panel_Bg"), color);
    card.SetType(ImageType::Sliced);
    return card;
}

Image& AddShadow(Node& parent, const std::string& name, const UiPlace& place, const PanelAtlas& atlas) {
    Image& shadow = UiBuilder::AddImage(parent, name, place, atlas.Get("Panel_Bg"), palette::Shadow);
    shadow.SetType(ImageType::Sliced);
    shadow.SetRaycastTarget(false);
    return shadow;
}
} // namespace atelier::dialog
