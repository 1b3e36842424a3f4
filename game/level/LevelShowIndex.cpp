/*
 * Turns a running level number into a day, a place in that day and the day's size. M_prepare
 * reduces the day table to two parallel vectors, the first day of each stretch and the number of
 * levels before it, and Analyse looks the level up in them. Once Initialize has subscribed,
 * ShowLevel values go through Analyse, which overwrites the three stored results.
 */
#include "game/level/LevelShowIndex.hpp"

#include "game/content/Module_DataSave.hpp"

#include <algorithm>
#include <fmt/format.h>
#include <stdexcept>
#include <utility>

namespace atelier {
LevelShowIndex::LevelShowIndex(Module_DataSave& dataSave) : m_moduleDataSave(dataSave) {}

// The stored day and place keep their values until the next Analyse.
void LevelShowIndex::SetDayTable(std::map<int, int> levelsPerDayFrom) {
    std::map<int, int> previous = std::exchange(m_dayTable, std::move(levelsPerDayFrom));
    try {
        M_prepare();
    } catch (...) {
        // A refused table leaves the days as they were.
        m_dayTable = std::move(previous);
        M_prepare();
        throw;
    }
}

void LevelShowIndex::Initialize() {
    M_prepare();
    m_disposables += m_moduleDataSave.ShowLevel().Subscribe([this](int showLevel) { Analyse(showLevel); });
}

void LevelShowIndex::M_prepare() {
    if (m_dayTable.empty() || m_dayTable.begin()->first != 1)
        throw std::invalid_argument("days: the day table must start at day 1");
    // Filled locally and moved in at the end, so a throw leaves the members unchanged.
    std::vector<int> keys;
    std::vector<long long> before;
    for (const auto& [day, perDay] : m_dayTable) {
        if (perDay < 1)
            throw std::invalid_argument(fmt::format("days: day {} has {} levels per day; at least 1 is needed", day, perDay));
        if (keys.empty()) {
            before.push_back(0);
        } else {
            const int previous = keys.back();
            // With {1: 4, 3: 5}, day 3 has 4 * (3 - 1) = 8 levels before it.
            before.push_back(before.back() + static_cast<long long>(m_dayTable.at(previous)) * (day - previous));
        }
        keys.push_back(day);
    }
    m_dayKeys = std::move(keys);
    m_levelsBefore = std::move(before);
}

void LevelShowIndex::Analyse(int showLevel) {
    if (m_dayKeys.empty()) M_prepare();
    // A damaged save below 1 shows as the first level rather than a day 0.
    const long long level = std::max(showLevel, 1);
    std::size_t stretch = 0;
    // The strict comparison keeps level 8 of {1: 4, 3: 5} in the first stretch and puts level 9 in
    // the second.
    for (std::size_t i = 0; i < m_dayKeys.size(); ++i)
        if (m_levelsBefore[i] < level) stretch = i;
    const long long before = m_levelsBefore[stretch];
    const long long perDay = m_dayTable.at(m_dayKeys[stretch]);
    const long long intoStretch = level - before; // >= 1
    // Division rounded up: level 8 at 4 per day gives 1 + 11 / 4 - 1 = day 2, place 7 % 4 + 1 = 4.
    m_showLevelBig = static_cast<int>(m_dayKeys[stretch] + (intoStretch + perDay - 1) / perDay - 1);
    m_showLevelSmall = static_cast<int>((intoStretch - 1) % perDay + 1);
    m_showLevelSmallMax = static_cast<int>(perDay);
}
} // namespace atelier
