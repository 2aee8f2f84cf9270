#include "match/gameplay/PlayerController.h"

#include <set>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "framework/core/GameplayEventBus.h"
#include "framework/extras/TaskExtensions.h"
#include "match/gameplay/IItemDataProvider.h"
#include "match/gameplay/IPlayerView.h"
#include "match/gameplay/ISkinInfo.h"
#include "match/gameplay/IStrikerController.h"
#include "match/gameplay/PlayerSceneData.h"
#include "match/gameplay/StartPlayerTurnEvent.h"

namespace carrom {
namespace {

// Told once per skin for the whole run: every match would otherwise repeat it for both sides.
void ReportMissingSkin(const char* kind, const std::string& skin) {
    static std::set<std::string> reported;
    if (!reported.insert(std::string(kind) + "/" + skin).second) return;
    eng::EngineLog::Warning(std::string("The sprite catalogue has no ") + kind + " skin \"" + skin +
                            "\"; the striker keeps its default look");
}

}  // namespace

IStrikerController& PlayerController::Striker() const {
    if (!_strikerController) throw std::logic_error("the side has no striker");
    return *_strikerController;
}

eng::Vec3 PlayerController::AvatarPosition() const {
    return _view ? _view->AvatarPosition() : GetTransform().Position();
}

void PlayerController::SetupSceneData(const PlayerSceneData& sceneData) {
    _view = sceneData.view;
    Striker().Construct(sceneData.strikerLine.Get(), sceneData.sliderView.Get());
}

void PlayerController::Initialize(PlayerData playerData) {
    IStrikerController& striker = Striker();
    striker.Initialize();
    // A release by input ends the turn with the recorded shot.
    _releaseSubscription.Dispose();
    _releaseSubscription = striker.SubscribeRelease([this](const PhysicsFramesData& frames) { FinishTurn(frames); });

    const auto& profile = playerData.profile;
    if (!profile) return;
    const std::string& strikerSkin = profile->strikerSkin.Value();
    const std::string& powerSkin = profile->powerSkin.Value();
    if (_skinInfo) {
        auto strikerSprite = _skinInfo->GetStrikerSprite(strikerSkin);
        auto powerSprite = _skinInfo->GetPowerSprite(powerSkin);
        if (!strikerSprite) ReportMissingSkin("striker", strikerSkin);
        if (!powerSprite) ReportMissingSkin("power", powerSkin);
        striker.SetSprite(std::move(strikerSprite), std::move(powerSprite));
    }
    if (_itemDataProvider) striker.SetData(_itemDataProvider->GetStrikerParams(strikerSkin, powerSkin));
    if (_view) {
        _view->Initialize(*profile);
        _view->SetActive(false, false);
    }
}

void PlayerController::Initialize(std::shared_ptr<ProfileData> profileData) {
    Initialize(PlayerData(PuckType::None, std::move(profileData)));
}

eng::Task<> PlayerController::PrepareTurnAsync(eng::CancellationToken ct) {
    if (_view) _view->SetActive(true, true);
    co_await TaskExtensions::SafeAsync(Striker().PlaceStrikerAsync(ct));
    if (ct.IsCancellationRequested()) co_return;
    TurnToken = eng::CancellationTokenSource::CreateLinkedTokenSource({ct});
    Striker().OnStartTurn(TurnToken->Token());
}

eng::Task<std::optional<TurnData>> PlayerController::WaitFinishTurnAsync(eng::CancellationToken ct) {
    if (ct.IsCancellationRequested()) co_return std::nullopt;
    // The result source stands before the news goes out, so a side that answers at once, inside the
    // post, still ends its turn.
    _turnTask.emplace();
    eng::Task<std::optional<TurnData>> result = _turnTask->Task();
    if (_gameplayEventBus) _gameplayEventBus->Post(StartPlayerTurnEvent(this, ct));
    // Without a token there is nothing to race; waiting on the result alone lets the wait go with the
    // side when the side is destroyed first.
    if (!ct.CanBeCanceled()) co_return co_await std::move(result);
    co_return co_await TaskExtensions::WithFastCancellationSafe(std::move(result), ct, std::nullopt);
}

void PlayerController::FinishTurn(FinishTurnReason reason) {
    FinishTurn(TurnData(reason));
}

void PlayerController::FinishTurn(PhysicsFramesData framesData) {
    TurnData turnData(FinishTurnReason::Move);
    turnData.physicsFramesData = std::move(framesData);
    FinishTurn(turnData);
}

void PlayerController::FinishTurn(const TurnData& turnData) {
    if (TurnToken) TurnToken->Cancel();
    if (_strikerController) _strikerController->OnFinishTurn();
    if (!_turnTask) return;
    // Cleared first: handing the result over resumes the turn loop right here, and it may prepare this
    // side's next turn before the call returns.
    eng::CompletionSource<std::optional<TurnData>> turnTask = std::move(*_turnTask);
    _turnTask.reset();
    turnTask.TrySetResult(turnData);
}

eng::Task<> PlayerController::HideAsync(bool switchPlayer, eng::CancellationToken ct) {
    if (ct.IsCancellationRequested()) co_return;
    if (switchPlayer && _view) _view->SetActive(false, true);
    co_await TaskExtensions::SafeAsync(Striker().HideAsync(ct));
}

void PlayerController::OnDestroyed() {
    _releaseSubscription.Dispose();
    // Work of a turn still under way must not come back to a side that is gone.
    if (TurnToken) TurnToken->Cancel();
}

}  // namespace carrom
