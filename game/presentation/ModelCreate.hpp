#pragma once
// Assembles the characters of the stage from their pieces when Event_Res_CreateModel arrives, before
// the publisher goes on: root under the stage's character anchor, body (or a garment that has the
// body in it), head, a separate garment, skins, hair and eyes, then the character goes into its
// slot of the model facade. Every animated piece gets the "Animator_Model" controller and its own
// ModelAnimator, so body and garment move together.
//
// The garment number picks the recipe (see ModelRecipe); above 8000 nothing is assembled. A
// template or material that is missing is the loader's error; the half-built character is then
// destroyed, so a failed assembly leaves nothing behind on the stage.
// The constructor's collaborators are complete here, so the container can bind it anywhere.
#include "engine/assets/ResourceLoader.hpp"
#include "engine/audio/AudioPlayer.hpp"
#include "engine/core/Random.hpp"
#include "engine/di/IInitializable.hpp"
#include "engine/flow/Disposable.hpp"
#include "engine/flow/EventBus.hpp"
#include "game/presentation/ModelFacade.hpp"
#include "game/types/ModelIndex.hpp"
#include "game/presentation/StageRigObjects.hpp"

#include <string>

namespace atelier {
class ModelView;
class Node;

class ModelCreate final : public IInitializable {
public:
    ModelCreate(EventBus& eventBus, AssetCache& cache, StageRigObjects& stage, ModelFacade& modelFacade,
                AudioPlayer& audio, Random& random);

    // Subscribes to Event_Res_CreateModel for good.
    void Initialize() override;

private:
    void M_chooseCreate(const ModelIndex& index);
    void M_createClass1(const ModelIndex& index);
    void M_createClass2(const ModelIndex& index);
    void M_createClass3(const ModelIndex& index);
    void M_createClass4(const ModelIndex& index);
    void M_createClass5(const ModelIndex& index);
    void M_createClass6(const ModelIndex& index);
    void M_createClass7(const ModelIndex& index);

    // The recipes' shared shapes: separate garment by sign (1 to 3), combined (4, 6, 7), new body
    // with the initial garment (5).
    void M_createSeparate(const ModelIndex& index, bool newBody, const std::string& garmentName);
    void M_createCombined(const ModelIndex& index);

    ModelView& M_createRoot();
    Node& M_instantiate(const std::string& name, Node& parent);
    void M_setBody(ModelView& view, Node& body);
    void M_createHead(ModelView& view, const ModelIndex& index);
    void M_setAppearance(ModelView& view, const ModelIndex& index);
    void M_register(ModelView& view, const ModelIndex& index);
    void M_addAnimator(Node& piece);

    EventBus& m_eventBus;
    StageRigObjects& m_stage;
    ModelFacade& m_modelFacade;
    AudioPlayer& m_audio;
    Random& m_random;
    // Templates and materials; the controller has a loader of its own.
    ResourceLoader m_loader;
    ResourceLoader m_controllerLoader;
    Disposable m_subscription;
};
} // namespace atelier
