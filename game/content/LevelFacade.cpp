/*
 * Joins three sources into one view of the current level: the saved counters, the run-time VIP
 * flag and step, and the configuration. A normal lookup takes the saved level, adds an offset,
 * wraps the sum with LevelKeyFor and fetches the entry; a VIP lookup uses the saved VIP number as
 * the key. These methods read their sources anew on each call, so a changed counter or flag takes
 * effect at the next one.
 */
#include "game/content/LevelFacade.hpp"

#include "game/content/GameConfigRead.hpp"
#include "game/content/LevelMapping.hpp"
#include "game/content/Module_DataSave.hpp"
#include "game/content/Module_DataInGame.hpp"

namespace atelier {
LevelFacade::LevelFacade(Module_DataSave& dataSave, Module_DataInGame& dataInGame, GameConfigRead& gameConfigRead)
    : m_moduleDataSave(dataSave), m_moduleDataInGame(dataInGame), m_gameConfigRead(gameConfigRead) {}

int LevelFacade::Level() const { return m_moduleDataSave.Level().Value(); }
void LevelFacade::SetLevel(int level) { m_moduleDataSave.Level().SetValue(level); }
// With 20 entries, level 45 plays key 5 and level 40 plays key 20.
int LevelFacade::LevelReal() const { return LevelKeyFor(Level(), m_gameConfigRead.AllLevelNumber()); }

bool LevelFacade::m_IsVipLevel() const { return m_moduleDataInGame.IsVip().Value(); }
int LevelFacade::VipLevel() const { return m_moduleDataSave.VipLevel().Value(); }
void LevelFacade::SetVipLevel(int vipLevel) { m_moduleDataSave.VipLevel().SetValue(vipLevel); }
int LevelFacade::m_VipLevelCount() const { return m_gameConfigRead.VipLevelNumber(); }
// With 5 VIP entries, 0 becomes 1 and 5 goes back to 1. Since VIP keys start at 1, this has to run
// before the first VIP entry is looked up.
void LevelFacade::M_AddVipLevel() { SetVipLevel(NextVipLevel(VipLevel(), m_VipLevelCount())); }

int LevelFacade::NowStep() const { return m_moduleDataInGame.Step(); }
void LevelFacade::SetNowStep(int step) { m_moduleDataInGame.m_Step.SetValue(step); }

const SingleLevel& LevelFacade::NowLevelConfig() const { return M_LevelConfigUseLevelOffset(0, m_IsVipLevel()); }
const std::string& LevelFacade::NowCharacterConfig() const { return m_gameConfigRead.CharacterOf(NowLevelConfig()); }

const SingleLevel& LevelFacade::M_LevelConfigUseLevel(int level) const {
    return m_gameConfigRead.LevelAt(LevelKeyFor(level, m_gameConfigRead.AllLevelNumber()));
}

const std::string& LevelFacade::M_CharacterConfigUseLevel(int level) const {
    return m_gameConfigRead.CharacterOf(M_LevelConfigUseLevel(level));
}

// The offset counts only for normal levels. The VIP number is not wrapped here, so it must already
// lie within 1..m_VipLevelCount.
const SingleLevel& LevelFacade::M_LevelConfigUseLevelOffset(int offset, bool isVip) const {
    if (isVip) return m_gameConfigRead.VipLevelAt(VipLevel());
    return M_LevelConfigUseLevel(Level() + offset);
}

CharacterLooks LevelFacade::M_CharacterConfigUseLevelOffset(int offset, bool isVip) const {
    return m_gameConfigRead.CharacterLooksOf(M_LevelConfigUseLevelOffset(offset, isVip));
}

const std::map<int, std::string>& LevelFacade::Colors() const { return m_gameConfigRead.Colors(); }

CharacterLooks LevelFacade::M_CharacterConfigUseCharacterIndex(int characterIndex) const {
    return m_gameConfigRead.CharacterLooksAt(characterIndex);
}
} // namespace atelier
