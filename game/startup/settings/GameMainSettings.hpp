#pragma once
// Heights of the stage: the model's parent node between levels and while a level is played, and the
// runway floor of the catwalk. Far apart on purpose, so the three set-ups never see each other.
namespace atelier {
struct GameMainSettings {
    float IdleBasePos_Y = 100;
    float GameBasePos_Y = 0;
    float CatwalkBasePos_Y = -100;
};
} // namespace atelier
