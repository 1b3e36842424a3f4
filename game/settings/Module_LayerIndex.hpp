#pragma once
// The collision layers the steps ray-cast against and put their objects on. The numbers are the
// designers' (settings asset); these defaults are the shipped ones. The loader keeps them distinct,
// inside the engine's 32 layers and off the layers the engine and the content already use.
#include "game/settings/SettingsFields.hpp"

namespace atelier {
struct Module_LayerIndex {
    // Layers with a fixed meaning elsewhere, which no named layer may take.
    static constexpr int DefaultLayer = 0; // every node starts on it
    static constexpr int UILayer = 5;      // the UI and the 3D objects shown on panels
    static constexpr int RazorLayer = 14;  // the razor's collider, which shaves foamed strands it enters
    static constexpr int LayerCount = 32;

    int Background = 8;
    int Model = 9;
    int Cloth = 10;
    int HandleObj = 11;
    int BrushCloth = 12;
    int Line = 13;
    int Rope = 15;
    int EraseCloth = 16;
    int ColliderObj = 17;
    int IronCloth = 18;
    int Glue = 19;
    int BodyCollider = 20;
};

// The asset's keys, in the asset's order.
constexpr auto SettingsFields(const Module_LayerIndex&) {
    using S = Module_LayerIndex;
    return std::to_array<SettingsField<S>>({
        SETTINGS_FIELD(S, Background),
        SETTINGS_FIELD(S, Model),
        SETTINGS_FIELD(S, Cloth),
        SETTINGS_FIELD(S, HandleObj),
        SETTINGS_FIELD(S, BrushCloth),
        SETTINGS_FIELD(S, Line),
        SETTINGS_FIELD(S, Rope),
        SETTINGS_FIELD(S, EraseCloth),
        SETTINGS_FIELD(S, ColliderObj),
        SETTINGS_FIELD(S, IronCloth),
        SETTINGS_FIELD(S, Glue),
        SETTINGS_FIELD(S, BodyCollider),
    });
}
} // namespace atelier
