#pragma once
// The one access point to the current level: its counters, its configuration entry and character,
// and the step number. Every other subsystem reads levels through here, never through the raw
// configuration, so that the level mapping and the VIP switch live in one place.
#include "game/content/CharacterLooks.hpp"
#include "game/content/SingleLevel.hpp"

#include <string>

namespace atelier {
class Module_DataSave;
class Module_DataInGame;
class GameConfigRead;

class LevelFacade {
public:
    LevelFacade(Module_DataSave& dataSave, Module_DataInGame& dataInGame, GameConfigRead& gameConfigRead);

    // --- Level and VIP counters -------------------------------------------------------------
    // The saved progression counter; grows without bound.
    int Level() const;
    void SetLevel(int level);
    // Level mapped into the configured keys 1..N.
    int LevelReal() const;

    bool m_IsVipLevel() const;
    // Number of the VIP entry last used (0 before the first VIP level).
    int VipLevel() const;
    void SetVipLevel(int vipLevel);
    int m_VipLevelCount() const;
    // Moves to the next VIP entry, back to 1 after the last.
    void M_AddVipLevel();

    // --- Step number ------------------------------------------------------------------------
    // The only writer of Module_DataInGame's Step.
    int NowStep() const;
    void SetNowStep(int step);

    // --- Configuration of the current level -------------------------------------------------
    // The VIP entry at VipLevel while IsVip, else the "Levels" entry of Level.
    const SingleLevel& NowLevelConfig() const;
    // The "Characters" string of that entry's CharacterIndex.
    const std::string& NowCharacterConfig() const;

    const SingleLevel& M_LevelConfigUseLevel(int level) const;
    const std::string& M_CharacterConfigUseLevel(int level) const;
    // The entry of Level + offset, or the VIP entry at VipLevel when isVip is set.
    const SingleLevel& M_LevelConfigUseLevelOffset(int offset, bool isVip) const;
    CharacterLooks M_CharacterConfigUseLevelOffset(int offset, bool isVip) const;
    CharacterLooks M_CharacterConfigUseCharacterIndex(int characterIndex) const;

    // --- Step list, targets and needs -------------------------------------------------------
    // AllStep, NowPlayProcessState, StepIndexes, TargetIndexes, NeedIndexes and Colors arrive with
    // the level builder (LevelCreate fills them when it analyses a level and builds a step).

private:
    Module_DataSave& m_moduleDataSave;
    Module_DataInGame& m_moduleDataInGame;
    GameConfigRead& m_gameConfigRead;
};
} // namespace atelier
