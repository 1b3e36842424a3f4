#pragma once
// The pieces every dialog is made of, so that the panels' dialogs look alike: the dim over the game
// behind (it also catches every touch, so nothing behind a dialog can be pressed), and the rounded
// cream card with its soft shadow.
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiBuilder.hpp"
#include "game/presentation/PanelAtlas.hpp"
#include "game/panels/UiPalette.hpp"

#include <string>

namespace atelier::dialog {
Image& AddDim(Node& root, const std::string& name, const PanelAtlas& atlas, float alpha);
// A sliced card that lets touches through to what lies on it.
Image& AddCard(Node& parent, const std::string& name, const UiPlace& place, const PanelAtlas& atlas,
               Color color = palette::Cream);
// The soft shadow under a card (give it a place a little larger and lower than the card's).
Image& AddShadow(Node& parent, const std::string& name, const UiPlace& place, const PanelAtlas& atlas);
// A picture that lets touches through to what lies under it.
Image& Picture(Node& parent, const char* name, const UiPlace& place, const Sprite& sprite, Color color = palette::White);
// A bold label that lets touches through; outlined when `outlineWidth` is above zero.
Text& Label(Node& parent, const char* name, const UiPlace& place, const std::string& text, float size, Color color,
            Color outline, float outlineWidth);
} // namespace atelier::dialog
