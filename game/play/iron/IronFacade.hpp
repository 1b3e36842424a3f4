#pragma once
// Keeps what the ironing step builds: the iron's view and one change counter per garment piece.
#include <memory>
#include <vector>

namespace atelier {
class ChangeCounter;
class IronView;

class IronFacade {
public:
    // Null before the iron is made and once it is gone.
    IronView* View() const { return m_life.expired() ? nullptr : m_View; }
    void SetView(IronView& view);

    // The counters still alive (a piece destroyed with its garment takes its counter along).
    std::vector<const ChangeCounter*> ChangeCounters() const;
    void ClearChangeCounters() { m_ChangeCounters.clear(); }
    void AddChangeCounter(ChangeCounter& counter);
    // The counters end with the step; a later step on the same pieces counts with its own.
    void DestroyChangeCounters();
    // 1 − the share of the garment's texels still as creased as at the start.
    float IronedShare() const;

private:
    struct Counted {
        ChangeCounter* counter = nullptr;
        std::weak_ptr<const void> life;
    };
    IronView* m_View = nullptr;
    std::weak_ptr<const void> m_life;
    std::vector<Counted> m_ChangeCounters;
};
} // namespace atelier
