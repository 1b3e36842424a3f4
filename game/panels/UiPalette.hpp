#pragma once
// The colours every panel draws with, in one place, so that the panels keep one look: plum ink on
// cream cards, rose and mint for what can be pressed, a plum dim behind dialogs.
#include "engine/core/Math.hpp"

namespace atelier::palette {
inline constexpr Color Ink(0.36f, 0.25f, 0.36f, 1);      // text
inline constexpr Color Soft(0.55f, 0.42f, 0.55f, 1);     // quieter text, badges
inline constexpr Color Cream(1.0f, 0.97f, 0.94f, 1);     // cards
inline constexpr Color Rose(0.93f, 0.45f, 0.6f, 1);      // the main button, fills
inline constexpr Color RoseDeep(0.75f, 0.28f, 0.44f, 1); // numbers and titles on cream
inline constexpr Color Mint(0.45f, 0.8f, 0.66f, 1);      // the second button
inline constexpr Color MintDeep(0.25f, 0.55f, 0.42f, 1);
inline constexpr Color GoldDeep(0.72f, 0.5f, 0.16f, 1);  // coins
inline constexpr Color Shadow(0.35f, 0.2f, 0.35f, 0.22f); // under cards
inline constexpr Color White(1, 1, 1, 1);
inline constexpr Color Pill(1, 1, 1, 0.92f);             // labels over pictures
inline constexpr Color ShopFront(1.0f, 0.95f, 0.93f, 1); // the loading screen's wall
inline constexpr Color Backdrop(0.3f, 0.16f, 0.3f, 0.45f); // behind the success photo
// The dim behind a dialog; it also catches every touch. Opaque enough to hide the game: `alpha`.
constexpr Color Dim(float alpha) { return Color(0.16f, 0.09f, 0.2f, alpha); }
} // namespace atelier::palette
