#pragma once
// A burst of pictures that fly out from the centre, spin and fade, with an optional glow that
// swells and fades behind them. It plays each time its node is switched on, so a burst that is
// kept (the level-success one) is replayed by switching it off and on again.
#include "engine/core/Math.hpp"
#include "engine/scene/Component.hpp"

#include <vector>

namespace atelier {
class Graphic;
class Node;

class EffectBurst : public Component {
public:
    struct Piece {
        Node* node = nullptr;
        Graphic* graphic = nullptr;
        Vec2 direction{1, 0}; // unit vector in the burst's plane
        float reach = 1;      // distance flown, in the burst's own units
        float size = 1;       // the piece's local scale at full size
        float spin = 0;       // degrees per second
        float delay = 0;      // seconds before this piece leaves the centre
    };
    struct Timing {
        float flyTime = 0.8f;
        float fadeDelay = 0.5f;
        float fadeTime = 0.6f;
    };

    EffectBurst() = default;
    explicit EffectBurst(Timing timing) : m_timing(timing) {}

    void AddPiece(const Piece& piece) { m_pieces.push_back(piece); }
    void SetGlow(Node& glow, Graphic& graphic, float size) {
        m_glow = &glow;
        m_glowGraphic = &graphic;
        m_glowSize = size;
    }

    // Seconds after which every piece has faded out.
    float Duration() const;
    bool IsPlaying() const { return m_playing; }
    const std::vector<Piece>& Pieces() const { return m_pieces; }

protected:
    void OnEnable() override;
    void Update(float dt) override;

private:
    void M_apply();

    Timing m_timing;
    std::vector<Piece> m_pieces;
    Node* m_glow = nullptr;
    Graphic* m_glowGraphic = nullptr;
    float m_glowSize = 1;
    float m_age = 0;
    bool m_playing = false;
};
} // namespace atelier
