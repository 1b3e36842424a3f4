#pragma once
// The one access point to the current level: its counters, its configuration entry and character,
// and the step number. Every other subsystem reads levels through here, never through the raw
// configuration, so that the level mapping and the VIP switch live in one place.
#include "game/content/CharacterLooks.hpp"
#include "game/content/SingleLevel.hpp"
#include "game/types/PlayProcessStates.hpp"

#include <map>
#include <string>
#include <vector>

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

    // The colour palette of the configuration: colour number to six hex digits.
    const std::map<int, std::string>& Colors() const;

    // --- Step list, targets and needs -------------------------------------------------------
    // Written by the level builder when it analyses a level and builds a step.
    // Number of steps of the level selected last.
    int AllStep() const { return m_allStep; }
    void SetAllStep(int allStep) { m_allStep = allStep; }
    // The step kind being played; each step state writes it when it starts.
    PlayProcessStates NowPlayProcessState() const { return m_nowPlayProcessState; }
    void SetNowPlayProcessState(PlayProcessStates state) { m_nowPlayProcessState = state; }
    // Step code of every step, in playing order.
    std::vector<int>& StepIndexes() { return m_stepIndexes; }
    const std::vector<int>& StepIndexes() const { return m_stepIndexes; }
    // Targets and needs of the step built last that reads them (fields 1 and 2 of its entry).
    std::vector<int>& TargetIndexes() { return m_targetIndexes; }
    const std::vector<int>& TargetIndexes() const { return m_targetIndexes; }
    std::vector<int>& NeedIndexes() { return m_needIndexes; }
    const std::vector<int>& NeedIndexes() const { return m_needIndexes; }

private:
    Module_DataSave& m_moduleDataSave;
    Module_DataInGame& m_moduleDataInGame;
    GameConfigRead& m_gameConfigRead;
    int m_allStep = 0;
    PlayProcessStates m_nowPlayProcessState = PlayProcessStates::Start;
    std::vector<int> m_stepIndexes;
    std::vector<int> m_targetIndexes;
    std::vector<int> m_needIndexes;
};
} // namespace atelier
