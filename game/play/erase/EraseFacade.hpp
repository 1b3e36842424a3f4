#pragma once
// What the erasing step has built: its view, and per erased garment piece (same order in every
// list) the piece's material, its alpha counter and its two cloth-bit particle systems.
#include <memory>
#include <vector>

namespace atelier {
class AlphaCounter;
class EraseView;
class Material;
class ParticleSystem;

class EraseFacade {
public:
    EraseView* View = nullptr;
    std::vector<std::shared_ptr<Material>> EraseRenderers;
    std::vector<AlphaCounter*> ChangeCounters;
    std::vector<ParticleSystem*> Particle1;
    std::vector<ParticleSystem*> Particle2;
    std::weak_ptr<const void> LifeToken() const { return m_life; }

private:
    std::shared_ptr<int> m_life = std::make_shared<int>(0);
};
} // namespace atelier
