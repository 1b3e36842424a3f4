#pragma once
// The short celebration effects Module_Effect can create.
namespace atelier {
enum class EffectType {
    Words = 0,   // the praise word that closes a step
    Success = 1, // the level-success burst of the effect panel
    Scissor = 2, // the sparkle that follows the scissors
};
} // namespace atelier
