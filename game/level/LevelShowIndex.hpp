#pragma once
// Groups the shown levels into days. The day table maps the first day of a stretch to the number of
// levels per day from that day on (today one stretch: day 1 -> 4 levels). Follows "ShowLevel" and
// keeps the day of the shown level, its place in the day and the size of the day.
#include "engine/di/IDisposable.hpp"
#include "engine/di/IInitializable.hpp"
#include "engine/flow/Disposable.hpp"
#include "game/content/Module_DataSave.hpp"

#include <map>
#include <vector>

namespace atelier {
class LevelShowIndex final : public IInitializable, public IDisposable {
public:
    explicit LevelShowIndex(Module_DataSave& dataSave);

    // Sorts the day keys, counts the levels before each, then follows ShowLevel from its current
    // value on. A table entry with fewer than one level per day, or a first day below 1, throws
    // std::invalid_argument naming it.
    void Initialize() override;
    void Dispose() override { m_disposables.Clear(); }

    // Replaces the day table before Initialize (designers' stretches, tests).
    void SetDayTable(std::map<int, int> levelsPerDayFrom);

    // Works out day and place for shown level L (also called on every ShowLevel change). Levels
    // below 1 count as level 1.
    void Analyse(int showLevel);

    int ShowLevelBig() const { return m_showLevelBig; }
    int ShowLevelSmall() const { return m_showLevelSmall; }
    int ShowLevelSmallMax() const { return m_showLevelSmallMax; }
    bool IsLastSmallLevel() const { return m_showLevelSmall == m_showLevelSmallMax; }

private:
    void M_prepare();

    Module_DataSave& m_moduleDataSave;
    std::map<int, int> m_dayTable{{1, 4}};
    std::vector<int> m_dayKeys;
    std::vector<long long> m_levelsBefore;
    int m_showLevelBig = 1;
    int m_showLevelSmall = 1;
    int m_showLevelSmallMax = 4;
    DisposableBag m_disposables;
};
} // namespace atelier
