#pragma once
// Keeps the player's scissors of the free cut: the view registers itself here when it is made.
#include <memory>

namespace atelier {
class NewScissorView;

class NewScissorFacade {
public:
    // Null before the step is built and once the scissors are gone.
    NewScissorView* View() const;
    void SetView(NewScissorView& view);

private:
    NewScissorView* m_View = nullptr;
    std::weak_ptr<const void> m_life;
};
} // namespace atelier
