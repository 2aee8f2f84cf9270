#pragma once
#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/reactive/Subscription.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/CompletionSource.h"
#include "engine/tasks/Task.h"
#include "match/communicator/TurnData.h"
#include "match/gameplay/PlayerData.h"
#include "match/rules/PlayerType.h"

namespace carrom {

class GameplayEventBus;
class IItemDataProvider;
class IPlayerView;
class ISkinInfo;
class IStrikerController;
struct PlayerSceneData;

// One side of the match. The turn loop asks the side whose turn it is to prepare the turn and then
// waits for the side to hand back the turn's TurnData.
class PlayerController : public eng::Component {
public:
    // The side's turn token, from the preparation of a turn until the turn is finished. Linked to the
    // gameplay token.
    std::optional<eng::CancellationTokenSource> TurnToken;

    void SetPlayerType(PlayerType playerType) { _playerType = playerType; }
    void SetStrikerController(std::shared_ptr<IStrikerController> striker) { _strikerController = std::move(striker); }
    void SetSkinInfo(std::shared_ptr<const ISkinInfo> skinInfo) { _skinInfo = std::move(skinInfo); }
    void SetGameplayEventBus(std::shared_ptr<GameplayEventBus> bus) { _gameplayEventBus = std::move(bus); }
    void SetItemDataProvider(std::shared_ptr<const IItemDataProvider> provider) {
        _itemDataProvider = std::move(provider);
    }

    PlayerType Type() const { return _playerType; }
    IStrikerController* StrikerController() const { return _strikerController.get(); }
    IPlayerView* View() const { return _view.get(); }
    // Where the pieces this side wins fly to.
    eng::Vec3 AvatarPosition() const;
    // A turn has been prepared and waits for its result.
    bool HasRunningTurn() const { return _turnTask.has_value(); }

    void SetupSceneData(const PlayerSceneData& sceneData);
    virtual void Initialize(PlayerData playerData);
    // A side set up from a profile alone, without a colour.
    void Initialize(std::shared_ptr<ProfileData> profileData);

    // Shows the side as active, places its striker and starts its turn token. With `ct` (the gameplay
    // token) cancelled it ends without starting a turn.
    virtual eng::Task<> PrepareTurnAsync(eng::CancellationToken ct);
    // Tells the match that this side's turn starts and yields the turn's result; none when `ct` is
    // cancelled first.
    eng::Task<std::optional<TurnData>> WaitFinishTurnAsync(eng::CancellationToken ct);

    void FinishTurn(FinishTurnReason reason);
    void FinishTurn(PhysicsFramesData framesData);
    // Ends the running turn with this result. Without a running turn it still ends the turn's input but
    // hands nothing to the turn loop.
    virtual void FinishTurn(const TurnData& turnData);

    // After a turn: greys the side when the move passes to the other one, and hides its striker.
    eng::Task<> HideAsync(bool switchPlayer, eng::CancellationToken ct);

protected:
    void OnDestroyed() override;

    IStrikerController& Striker() const;

private:
    std::shared_ptr<IStrikerController> _strikerController;
    PlayerType _playerType = PlayerType::None;
    std::shared_ptr<const ISkinInfo> _skinInfo;
    std::shared_ptr<GameplayEventBus> _gameplayEventBus;
    std::shared_ptr<const IItemDataProvider> _itemDataProvider;
    std::shared_ptr<IPlayerView> _view;
    std::optional<eng::CompletionSource<std::optional<TurnData>>> _turnTask;
    eng::Subscription _releaseSubscription;
};

}  // namespace carrom
