/*
 * Builds the shared dialog pieces through UiBuilder, each function adding one image or text under
 * the given parent and returning it for further changes. Dim, card and shadow take their sprites
 * from the panel atlas, while shadow, picture and label give up raycasts.
 */
#include "game/panels/UiDialog.hpp"

namespace atelier::dialog {
// Raycasts stay as UiBuilder sets them; switching them off here would let touches reach what lies
// behind.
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

Image& Picture(Node& parent, const char* name, const UiPlace& place, const Sprite& sprite, Color color) {
    Image& img = UiBuilder::AddImage(parent, name, place, sprite, color);
    img.SetRaycastTarget(false);
    return img;
}

Text& Label(Node& parent, const char* name, const UiPlace& place, const std::string& text, float size, Color color,
            Color outline, float outlineWidth) {
    Text& t = UiBuilder::AddText(parent, name, place, text, size, color);
    t.SetBold(true);
    // At zero or below, the outline colour has no effect.
    if (outlineWidth > 0) t.SetOutline(outlineWidth, outline);
    t.SetRaycastTarget(false);
    return t;
}
} // namespace atelier::dialog
