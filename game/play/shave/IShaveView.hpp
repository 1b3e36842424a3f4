#pragma once
// The foam can and the razor: the nodes the shaving step moves. m_Root slides and flies in and
// out, m_All follows the finger, m_Model keeps its own start rotation, m_OnlyModel holds the tool's
// model and m_Particle its particle systems (and, for the razor, its shaving collider).
#include "engine/scene/Component.hpp"

namespace atelier {
class Node;
class ShaveCreate;
class ShaveFacade;
struct PlayProcessState_ShaveSettings;

class IShaveView : public Component {
public:
    Node* m_Root = nullptr;
    Node* m_All = nullptr;
    Node* m_Model = nullptr;
    Node* m_OnlyModel = nullptr;
    Node* m_Particle = nullptr;

    // The set-up on creation: under the tools' parent, registered in the facade, at its start pose,
    // then the builder's end operation puts the tool's model in.
    void Setup(const PlayProcessState_ShaveSettings& settings, ShaveFacade& facade, ShaveCreate& create, Node& toolsParent);

protected:
    virtual void M_register(ShaveFacade& facade) = 0;
    virtual void M_endCreate(ShaveCreate& create) = 0;
};

class FoamKitView final : public IShaveView {
protected:
    void M_register(ShaveFacade& facade) override;
    void M_endCreate(ShaveCreate& create) override;
};

class ShaveView final : public IShaveView {
protected:
    void M_register(ShaveFacade& facade) override;
    void M_endCreate(ShaveCreate& create) override;
};
} // namespace atelier
