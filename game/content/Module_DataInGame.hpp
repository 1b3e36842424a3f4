#pragma once
// Run-time data of the level being offered or played. Nothing here is saved: a run that ends inside
// a level starts that level again.
#include "engine/flow/Disposable.hpp"
#include "engine/flow/Observable.hpp"

#include <utility>

namespace atelier {
class Module_DataSave;
class LevelFacade;

class Module_DataInGame {
public:
    explicit Module_DataInGame(Module_DataSave& dataSave) : m_dataSave(dataSave) {}

    // Number of the step being played, from 1; 0 from the level's analysis until its start.
    // Read and followed by anyone, written only through LevelFacade.
    int Step() const { return m_Step.Value(); }
    [[nodiscard]] Disposable SubscribeStep(Observable<int>::Handler handler) {
        return m_Step.Subscribe(std::move(handler));
    }

    Observable<bool>& StepComplete() { return m_StepComplete; }
    Observable<int>& SuccessCoin() { return m_SuccessCoin; }
    Observable<bool>& IsVip() { return m_IsVip; }
    // Percent of the current step; -1 hides the bar, other negatives are ignored by the panel.
    Observable<int>& Process() { return m_Process; }

    // Set when a day ends, so that the furniture panel opens on the way to the next level.
    bool m_ShouldAutoOpenFurniturePanel = false;

    // A VIP customer follows every level past 12 that is a multiple of 7 (14, 21, …; not 7).
    void JudgeVip();

private:
    friend class LevelFacade; // the one writer of Step

    Module_DataSave& m_dataSave;
    Observable<int> m_Step{0};
    Observable<bool> m_StepComplete{false};
    Observable<int> m_SuccessCoin{100};
    Observable<bool> m_IsVip{false};
    Observable<int> m_Process{-10};
};
} // namespace atelier
