#pragma once
// Gives its renderer materials of its own. Garment pieces share materials; painting into a shared
// material's texture would paint every piece (and every later customer) that uses it.
#include "engine/scene/Component.hpp"

namespace atelier {
class MaterialCloner : public Component {
public:
    // Replaces every material slot of the node's renderer by a copy, once. Later calls do nothing.
    void Clone();
    bool IsCloned() const { return m_cloned; }

protected:
    // At once when added, so materials the game takes from the renderer afterwards are the copies.
    void Awake() override { Clone(); }

private:
    bool m_cloned = false;
};
} // namespace atelier
