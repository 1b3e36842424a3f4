#pragma once
// A full-screen image whose alpha is animated: the fade of the scene change (its flashes come with
// the overlay panels).
#include "engine/ui/Panel.hpp"
#include "engine/ui/RawImage.hpp"

namespace atelier {
class UIBlackMaskPanel : public Panel {
public:
    RawImage& Rmg_Bg() { return m_bg; }

private:
    RawImage m_bg{"Rmg_Bg", Color(0, 0, 0, 0)};
};
} // namespace atelier
