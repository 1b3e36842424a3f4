/*
 * Destroys the node of a touching collider if it is on the cut line's layer.
 */
#include "game/play/cut/ScissorsTrigger.hpp"

#include "engine/physics/Collider.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Scene.hpp"

namespace atelier {
void ScissorsTrigger::OnTriggerEnter(Collider& other) {
    Node& dash = other.GetNode();
    // Stay events repeat this call, so a dash already awaiting destruction is skipped.
    if (dash.Layer() != LineLayer || dash.IsDestroyPending()) return;
    dash.GetScene().Destroy(dash);
}
} // namespace atelier
