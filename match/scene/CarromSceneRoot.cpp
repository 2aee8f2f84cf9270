/*
 * Runs a match from the stored session to the win scene. Construct collects the services, and
 * StartAsync feeds the session into the table, the sides and the rule controller, starts the turn
 * loop and waits for a winner. FinishGame then books the result, calling UpdateStats on the way.
 * _booked lets only the first booking through, and the pending match numbers must be worked out
 * before UpdateStats raises the played count.
 */
#include "match/scene/CarromSceneRoot.h"

#include <optional>

#include "engine/di/Resolver.h"
#include "engine/log/Log.h"
#include "foundation/game/CarromAnalytics.h"
#include "foundation/game/CurrencyType.h"
#include "foundation/game/Saturating.h"
#include "foundation/game/UserSaveFile.h"
#include "framework/sound/SoundManager.h"
#include "match/flow/GameCycleController.h"
#include "match/flow/ISceneNavigator.h"
#include "match/flow/GameSessionData.h"
#include "match/flow/SessionDataController.h"
#include "match/gameplay/CarromGameController.h"
#include "match/gameplay/GameModel.h"
#include "match/gameplay/PlayerController.h"
#include "match/gameplay/PlayerModel.h"
#include "match/scene/DebugController.h"
#include "match/table/TableController.h"
#include "season/leagues/LeagueInfo.h"
#include "season/levels/LevelController.h"
#include "store/ads/IBannerAdsService.h"

namespace carrom {
namespace {

// A null component becomes an empty Ref, so callers can test it with Get().
template <class T>
eng::Ref<T> RefOf(const std::shared_ptr<T>& component) {
    return component ? eng::Ref<T>(component.get()) : eng::Ref<T>();
}

}  // namespace

// The first five must be bound for the match to run. The last four are optional, and each is
// checked for null before use.
void CarromSceneRoot::Construct(eng::Resolver& resolver) {
    _gameModel = resolver.Get<GameModel>();
    _gameCycleController = RefOf(resolver.Get<GameCycleController>());
    _sessionDataController = RefOf(resolver.Get<SessionDataController>());
    _gameController = RefOf(resolver.Get<CarromGameController>());
    _tableController = RefOf(resolver.Get<TableController>());
    _userSaveFile = resolver.TryGet<UserSaveFile>();
    _levelController = resolver.TryGet<LevelController>();
    _adsService = resolver.TryGet<IBannerAdsService>();
    _sceneNavigator = resolver.TryGet<ISceneNavigator>();
}

eng::Task<> CarromSceneRoot::StartAsync() {
    if (_adsService) _adsService->ShowBanner(BannerPlacement);
    // The coroutine holds the session through both waits, so FinishGame can still write the winner
    // into it.
    std::shared_ptr<GameSessionData> sessionData = _sessionDataController.Get()->GetData(true, false);
    if (const auto& league = sessionData->LeagueInfo(); league && league->Music())
        SoundManager::Play(*league->Music(), 1.0f);

    if (TableController* table = _tableController.Get()) {
        if (_tableSetup) _tableSetup(*table, sessionData);
    }
    // The first turn and the sides' data go into the model before SetupGameModel is called on the
    // rule controller below.
    _gameModel->PlayerFirstTurn = sessionData->GameStartData.playerTurn;
    for (const auto& player : _gameModel->Players()) {
        PlayerType type = player->Type();
        PlayerData* data = sessionData->GetPlayerData(type);
        if (!data) continue;
        // Written into the session's own record first, so that both the model and the side's
        // controller receive data with the right puck type. A side without data is skipped.
        data->puckType = sessionData->GameStartData.GetPuckType(type);
        player->SetData(*data);
        if (PlayerController* controller = player->Controller.Get()) controller->Initialize(*data);
    }
    _gameController.Get()->SetupGameModel();

    // Kept in a local so that the checks after each wait can be made without touching a scene that
    // was torn down in the meantime.
    eng::CancellationToken sceneToken = DestroyTokenSource().Token();
    GameCycleController& cycle = *_gameCycleController.Get();
    cycle.Initialize(sceneToken);
    if (DebugController* debug = _debugController.Get()) debug->Initialize();

    const int entryFee = sessionData->LeagueInfo() ? sessionData->LeagueInfo()->Data().EntryFee : 0;
    if (_userSaveFile) {
        // Called before the count below goes up, so the statistics it is given do not yet include
        // this match.
        CarromAnalytics::ReportStartGame(static_cast<int>(sessionData->GameMode), entryFee,
                                         _userSaveFile->Data().Stats);
        // Carried by the next save of the user file.
        CountUp(_userSaveFile->Data().Stats.gamesStarted);
    }

    co_await cycle.StartGameCycle();
    if (sceneToken.IsCancellationRequested()) co_return;
    PlayerType winner = co_await cycle.WaitFinishGame();
    // Without a winner nothing is booked and the win scene is not opened.
    if (sceneToken.IsCancellationRequested() || winner == PlayerType::None) co_return;
    FinishGame(winner, *sessionData);
}

void CarromSceneRoot::FinishGame(PlayerType winner, GameSessionData& sessionData) {
    // The flag is set before any other work, so a repeated call cannot pay the prize or count the
    // match twice.
    if (_booked) return;
    _booked = true;
    const bool isWin = winner == PlayerType::Player;
    sessionData.PlayerWinnerType = winner;
    const auto& league = sessionData.LeagueInfo();
    // The experience, the statistics, the prize, the chest, the season points and the missions' progress
    // owed reach the file in one save.
    std::optional<UserSaveFile::SaveBatch> batch;
    // The batch stays open across the Save in UpdateStats and the balance change, until the reset
    // below.
    if (_userSaveFile) batch.emplace(*_userSaveFile);
    if (isWin && league && _userSaveFile) {
        UserData& data = _userSaveFile->Data();
        data.pendingChestLeague = league->Name();
        // The played count still lacks this match, hence the one added: with 12 games played, this
        // match is number 13. The season and mission numbers below follow the same rule.
        data.pendingChestMatch = data.Stats.gamePlayed + 1;
    }
    if (league && _userSaveFile) {
        UserData& data = _userSaveFile->Data();
        // A lost league match also leaves season points and a mission result pending; only the
        // chest needs a win.
        data.pendingSeasonPoints = isWin ? league->WinCP() : league->LoseCP();
        data.pendingSeasonMatch = data.Stats.gamePlayed + 1;
        // The missions' part of the result, applied once by the win scene or at the next start.
        data.pendingMissionMatch = data.Stats.gamePlayed + 1;
        data.pendingMissionWon = isWin;
        data.pendingMissionLeague = league->Title();
        data.pendingMissionMode = static_cast<int>(sessionData.GameMode);
    }
    if (_levelController && league) _levelController->AddXp(league->GetXp(isWin));
    // Without a league the prize is 0, yet the match still counts in the statistics.
    const int coinsWin = league ? league->CoinsWin() : 0;
    UpdateStats(isWin, coinsWin, sessionData);
    // The saved balance holds the prize; the win scene counts the displayed one up to it.
    if (isWin && _userSaveFile) _userSaveFile->ChangeBalance(CurrencyType::Coins, coinsWin, true);
    // Ended here rather than at the end of the function, so that the batch is closed before the
    // win scene opens.
    batch.reset();
    if (_adsService) _adsService->HideBanner();
    if (_toWin)
        _toWin();
    else if (_sceneNavigator)
        _sceneNavigator->ToWin();
}

void CarromSceneRoot::UpdateStats(bool isWin, int coinsWin, const GameSessionData& sessionData) {
    if (!_userSaveFile) return;
    UserStats& stats = _userSaveFile->Data().Stats;
    CountUp(stats.gamePlayed);
    // Any mode other than Classic is counted as freestyle.
    CountUp(sessionData.GameMode == GameMode::Classic ? stats.carromGamePlayed : stats.freestyleGamePlayed);
    const int gameMode = static_cast<int>(sessionData.GameMode);
    if (isWin) {
        // The win or loss is tracked before the report, which reads the same statistics through
        // the reference. A win reports the prize, a loss the entry fee, or 0 without a league.
        _userSaveFile->TrackWin(coinsWin);
        CarromAnalytics::ReportWinGame(gameMode, coinsWin, stats);
    } else {
        _userSaveFile->TrackLoss();
        const int entryFee = sessionData.LeagueInfo() ? sessionData.LeagueInfo()->Data().EntryFee : 0;
        CarromAnalytics::ReportLooseGame(gameMode, entryFee, stats);
    }
    _userSaveFile->Save();
}

}  // namespace carrom
