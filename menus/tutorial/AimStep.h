#pragma once
#include <functional>
#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/di/IInjectable.h"
#include "engine/di/Resolver.h"
#include "engine/reactive/Subscription.h"
#include "framework/core/InteractiveObject.h"
#include "match/gameplay/GameModel.h"
#include "match/gameplay/PlayerController.h"
#include "match/striker/AimController.h"
#include "match/striker/SliderView.h"
#include "match/table/PhysicsFramePlayer.h"
#include "match/table/TableController.h"
#include "menus/tutorial/TutorialElements.h"
#include "menus/tutorial/TutorialStep.h"

namespace carrom {

// Aiming and shooting: a hand shows the drag back from the striker; each shot is replayed on the board,
// and a shot that pockets nothing but the striker puts the table back and shows the hint again. The
// step ends with the first shot that pockets another piece.
class AimStep final : public TutorialStep, public eng::IInjectable {
public:
    struct Parts {
        eng::Ref<PlayerController> playerController;
        eng::Ref<InteractiveObject> inputInteractive;
        // The match's input on the striker, switched off by the welcome step.
        eng::Ref<eng::Component> strikerInput;
        eng::Ref<SliderView> sliderView;
        eng::Ref<SwitchElement> dragStrikerElement;
        eng::Ref<eng::SceneObject> potPuckElement;
        eng::Ref<AimPointAnimator> aimPointAnimator;
        eng::Ref<eng::SceneObject> glow;
        eng::Ref<TableController> tableController;
        eng::Ref<PhysicsFramePlayer> physicsFramePlayer;
        eng::Ref<AimController> aimController;
        std::shared_ptr<GameModel> gameModel;
    };
    void SetParts(Parts parts) { _parts = std::move(parts); }
    // The scene's game model, when the parts bring none.
    void Construct(eng::Resolver& resolver) override {
        if (!_parts.gameModel) _parts.gameModel = resolver.TryGet<GameModel>();
    }

    void Initialize() override;
    eng::Task<> StartAsync(eng::CancellationToken ct) override;
    void Dispose() override;

protected:
    // A step left by a closing scene is not disposed; its handlers still go with it.
    void OnDestroyed() override { Dispose(); }

public:
    int Shots() const { return _shots; }

private:
    void DragHintOn();
    void DragHintOff();
    void PotHintOff();
    bool PocketedAPiece() const;

    Parts _parts;
    bool _isReleased = false;
    int _shots = 0;
    eng::Subscription _beginDrag, _endDrag;
};

}  // namespace carrom
