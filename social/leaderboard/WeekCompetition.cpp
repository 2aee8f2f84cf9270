/*
 * Shows two weekly results as popups: the player's place and reward on last week's country board,
 * and a friend overtaken on the Friends board. The controller gets the data, from the server for
 * the first and from its sample data when the second is opened by click, and passes it to the
 * popup, whose Initialize starts the filling without waiting for it. The boards themselves are
 * reached from the country popup's button, or directly when the server's answer holds no result to
 * show.
 */
#include "social/leaderboard/WeekCompetition.h"

#include "engine/core/SceneObject.h"
#include "engine/di/Resolver.h"
#include "engine/log/Log.h"
#include "engine/render/RichText.h"
#include "engine/render/Texture.h"
#include "menus/heavy/HeavyFeatureLoader.h"
#include "social/leaderboard/AvatarSprites.h"
#include "social/leaderboard/LeaderBoard.h"
#include "social/leaderboard/LeaderboardTexts.h"

namespace carrom {

void CountryWeekPopup::Construct(eng::Resolver& resolver) {
    PopupView<CountryWeekPopupData>::Construct(resolver);
    _skinInfo = resolver.TryGet<SkinInfo>();
    _httpService = resolver.TryGet<IHttpService>();
}

void CountryWeekPopup::OnCreated() {
    if (auto* b = _parts.leaderboardsButton) _click = b->OnClick().AddListener([this] { ShowLeaderboardsOnClick(); });
    PopupView<CountryWeekPopupData>::OnCreated();
}

void CountryWeekPopup::OnDestroyed() {
    if (auto* b = _parts.leaderboardsButton) b->OnClick().RemoveListener(_click);
    PopupView<CountryWeekPopupData>::OnDestroyed();
}

void CountryWeekPopup::Initialize(const CountryWeekPopupData& data) {
    // The coroutine takes its own copies of the data, so it can go on after `data` is gone.
    eng::Forget(SetValuesAsync(data.Player, data.RewardInfo, {}));
}

eng::Task<> CountryWeekPopup::SetValuesAsync(PlayerDto player, RewardInfo reward, eng::CancellationToken token) {
    if (auto* f = _parts.flag; f && _skinInfo) f->SetSprite(_skinInfo->GetFlagSprite(player.CountryCode));
    if (auto* t = _parts.level) t->SetText(std::to_string(player.Level));
    if (auto* t = _parts.place) t->SetText(std::to_string(player.Place));
    if (auto* t = _parts.rewardAmount) t->SetText(std::to_string(reward.RewardAmount));
    // Exactly one icon is on for gems or coins; for another reward type both stay as they are.
    if (reward.RewardType == RewardType::Gems || reward.RewardType == RewardType::Coins) {
        if (auto* o = _parts.gemIcon) o->SetActive(reward.RewardType == RewardType::Gems);
        if (auto* o = _parts.coinIcon) o->SetActive(reward.RewardType == RewardType::Coins);
    }
    if (auto* t = _parts.winnings) t->SetText(leaderboard_texts::WeeklyWinnings(player.GoldWeeklyWinnings));
    // Each medal is switched on every call, so a place beyond 3 hides all three.
    if (auto* o = _parts.goldMedal) o->SetActive(player.Place == 1);
    if (auto* o = _parts.silverMedal) o->SetActive(player.Place == 2);
    if (auto* o = _parts.bronzeMedal) o->SetActive(player.Place == 3);
    // Texts and medals are already written here; a cancelled token only spares the avatar load.
    if (token.IsCancellationRequested()) co_return;
    auto avatar = SetAvatarAsync(player.Avatar, token);
    co_await std::move(avatar);
}

eng::Task<> CountryWeekPopup::SetAvatarAsync(AvatarDto avatar, eng::CancellationToken token) {
    if (_skinInfo)
        if (auto* frame = _parts.avatarFrame) frame->SetSprite(_skinInfo->GetFrameSprite(avatar.FrameId));
    // The popup can be closed and destroyed while the picture loads, so it is looked up again
    // through this reference before the image is touched.
    eng::Ref<CountryWeekPopup> self(this);
    auto load = avatar_sprites::LoadAsync(std::move(avatar), _skinInfo, _httpService, token);
    auto sprite = co_await std::move(load);
    if (sprite && self)
        if (auto* image = _parts.avatar) image->SetSprite(std::move(*sprite));
}

void CountryWeekPopup::ShowLeaderboardsOnClick() {
    eng::Forget(ShowLeaderboardsOnClickAsync());
}

eng::Task<> CountryWeekPopup::ShowLeaderboardsOnClickAsync() {
    eng::Ref<CountryWeekPopup> self(this);
    auto close = CloseAsync();
    // The popup closes before the boards begin to load, so the two don't run over each other.
    co_await std::move(close);
    // Closing may have destroyed the popup, and its object is reached only if it is still there.
    if (self) GetObject().SetActive(false);
    // The loader comes from a static instance and not from the popup, so the boards open even when
    // the popup no longer exists.
    if (auto* loader = HeavyFeatureLoader::Instance()) {
        eng::CancellationTokenSource source;
        eng::Forget(loader->LoadAsync<LeaderBoard>(source.Token()));
    }
}

void WeeklyCompetitionPopup::Initialize(const WeeklyPopupData& data) {
    eng::Forget(SetValuesAsync(data.Player, data.Opponent, {}));
}

eng::Task<> WeeklyCompetitionPopup::SetValuesAsync(PlayerDto player, PlayerDto opponent, eng::CancellationToken token) {
    // The name is chosen by another player and goes into rich text; escaped, a name such as
    // <b>Al</b> is drawn as typed instead of turning bold. The name is read here, before the
    // opponent is moved into its row below.
    if (auto* t = _infoText.Get())
        t->SetText("You passed " + eng::RichText::Escape(opponent.UserName) + " on the Friends leaderboard!");
    eng::Ref<WeeklyCompetitionPopup> self(this);
    if (auto* row = _playerElement.Get()) {
        // The rows are filled one after the other, the opponent's only once the player's avatar
        // load has ended. True puts this row on the player's own background.
        auto set = row->SetElementAsync(std::move(player), true, token);
        co_await std::move(set);
    }
    // The next step reads a member, so the popup must have outlived the first row's load.
    if (token.IsCancellationRequested() || !self) co_return;
    if (auto* row = _oponentElement.Get()) {
        auto set = row->SetElementAsync(std::move(opponent), false, token);
        co_await std::move(set);
    }
}

void WeekCompetitionController::Construct(eng::Resolver& resolver) {
    Construct(resolver.TryGet<IAuthenticatedServerCommunicator>(), resolver.TryGet<RemoteGlobalConfig>(),
              resolver.TryGet<PopupController>());
}

void WeekCompetitionController::Construct(std::shared_ptr<IAuthenticatedServerCommunicator> serverCommunicator,
                                          std::shared_ptr<RemoteGlobalConfig> remoteGlobalConfig,
                                          std::shared_ptr<PopupController> popupController) {
    _serverCommunicator = std::move(serverCommunicator);
    // The section is read once, at construction; without a config the one made by default stays in
    // use.
    if (remoteGlobalConfig) _serverConfig = remoteGlobalConfig->Data().ServerCommunicatorConfig;
    _popupController = std::move(popupController);
}

void WeekCompetitionController::ShowWeekCountryCompetitionResultsOnClick() {
    // A click cannot wait for the request, so it is started and left to run, with an empty token
    // that gives the click no way to cancel it.
    eng::Forget(ShowWeekCountryCompetitionResultsAsync({}));
}

eng::Task<> WeekCompetitionController::ShowWeekCountryCompetitionResultsAsync(eng::CancellationToken token) {
    if (!_serverCommunicator || !_popupController) co_return;
    // This copy keeps the popup controller alive while the request runs and is used after it in
    // place of the member.
    auto popups = _popupController;
    auto get = _serverCommunicator->GetAsync<LeaderboardResponse>(_serverConfig.LeaderBoardDataPath, token);
    auto answer = co_await std::move(get);
    if (token.IsCancellationRequested()) co_return;
    // A failed request shows nothing, as before; an answer without last week's result still leads
    // somewhere: to the boards themselves.
    if (!answer) co_return;
    auto openBoards = [] {
        if (auto* loader = HeavyFeatureLoader::Instance()) eng::Forget(loader->LoadAsync<LeaderBoard>());
    };
    // Checked from the outside in, as each level may be absent from the answer.
    if (!answer->Country || !answer->Country->LastWeekResult) {
        openBoards();
        co_return;
    }
    // Refers into `answer`, which lives until the coroutine ends, so it stays valid during the
    // wait for the popup.
    const LastWeekResultDto& lastWeek = *answer->Country->LastWeekResult;
    // A result counts only with both the player and at least one reward, because front() on an
    // empty list is undefined. Here the board did send last week's part but left it incomplete,
    // hence the warning.
    if (!lastWeek.CurrentUser || !lastWeek.RewardsInfos || lastWeek.RewardsInfos->empty()) {
        eng::EngineLog::Warning("The country board came without last week's result");
        openBoards();
        co_return;
    }
    auto show = popups->ShowPopUpWithResultAsync<CountryWeekPopup>(
        CountryWeekPopupData(*lastWeek.CurrentUser, lastWeek.RewardsInfos->front()), token);
    co_await std::move(show);
}

void WeekCompetitionController::ShowWeeklyCompetitionResultsOnClick() {
    const LeaderboardResponse& sample = _sampleData.LeaderboardResponse;
    if (!sample.Country || !sample.Country->LastWeekResult || !sample.Country->LastWeekResult->CurrentUser) return;
    // The opponent is the third leader, index 2, so at least three are needed; with fewer the
    // click does nothing.
    if (!sample.Friends || !sample.Friends->LastWeekResult || !sample.Friends->LastWeekResult->Leaders ||
        sample.Friends->LastWeekResult->Leaders->size() < 3)
        return;
    // Both players are copied into the coroutine, which then no longer depends on the sample data.
    eng::Forget(ShowWeeklyCompetitionResultsAsync(*sample.Country->LastWeekResult->CurrentUser,
                                                  (*sample.Friends->LastWeekResult->Leaders)[2], {}));
}

eng::Task<> WeekCompetitionController::ShowWeeklyCompetitionResultsAsync(PlayerDto player, PlayerDto opponent,
                                                                         eng::CancellationToken token) {
    // No server is asked here, so the popup controller is the one service this needs.
    if (!_popupController) co_return;
    auto show = _popupController->ShowPopUpWithResultAsync<WeeklyCompetitionPopup>(
        WeeklyPopupData(std::move(player), std::move(opponent)), token);
    co_await std::move(show);
}

}  // namespace carrom
