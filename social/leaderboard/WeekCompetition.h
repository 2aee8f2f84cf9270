/*
 * Declares two weekly result popups, the data each one is opened with, and the controller that
 * brings them up. A popup is given its widgets through SetParts and its content through
 * Initialize, while the coroutines beside them do the work that may have to wait. The controller
 * pairs a plain click method with an awaitable one for either popup and holds the services and the
 * sample answer they draw on. The popups own none of their widgets: those belong to the scene
 * objects.
 */
#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/di/IInjectable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/game/RemoteGlobalConfig.h"
#include "foundation/game/ServerCommunicatorConfig.h"
#include "framework/ui/PopupController.h"
#include "framework/ui/PopupView.h"
#include "menus/skins/SkinInfo.h"
#include "server/IAuthenticatedServerCommunicator.h"
#include "server/http/IHttpService.h"
#include "server/leaderboard/LeaderboardResponse.h"
#include "social/leaderboard/LeaderboardsElement.h"

namespace carrom {

// A hand-made answer for showing the weekly popups without a server.
struct LeaderboardsSampleData {
    // The field bears the name of its type, so the type is written with its namespace to keep the
    // two apart inside the struct.
    carrom::LeaderboardResponse LeaderboardResponse;
};

// Both fields are const: a data object is complete once constructed and can be copied but not
// assigned to, so a different result needs a new object.
struct CountryWeekPopupData {
    // The arguments are taken by value and moved into the fields, so a caller that is done with
    // its records can move them in without a copy.
    CountryWeekPopupData(PlayerDto player, carrom::RewardInfo rewardInfo)
        : Player(std::move(player)), RewardInfo(std::move(rewardInfo)) {}
    const PlayerDto Player;
    const carrom::RewardInfo RewardInfo;
};

struct WeeklyPopupData {
    WeeklyPopupData(PlayerDto player, PlayerDto opponent) : Player(std::move(player)), Opponent(std::move(opponent)) {}
    const PlayerDto Player;
    const PlayerDto Opponent;
};

// The player's final result of last week on the country board; its button opens the leaderboards.
class CountryWeekPopup final : public PopupView<CountryWeekPopupData> {
public:
    // Plain pointers that own nothing. Each starts as null, so a part that the builder leaves out
    // can be told from one it has set.
    struct Parts {
        eng::Text* winnings = nullptr;
        eng::Text* place = nullptr;
        eng::Text* level = nullptr;
        eng::Text* rewardAmount = nullptr;
        eng::Image* flag = nullptr;
        eng::Image* avatar = nullptr;
        eng::Image* avatarFrame = nullptr;
        eng::SceneObject* goldMedal = nullptr;
        eng::SceneObject* silverMedal = nullptr;
        eng::SceneObject* bronzeMedal = nullptr;
        eng::SceneObject* coinIcon = nullptr;
        eng::SceneObject* gemIcon = nullptr;
        eng::Button* leaderboardsButton = nullptr;
    };
    void Construct(eng::Resolver& resolver) override;
    void SetParts(const Parts& parts) { _parts = parts; }
    const Parts& GetParts() const { return _parts; }

    void Initialize(const CountryWeekPopupData& data) override;
    // Takes the records by value because a coroutine can outlive the caller's data: the copies
    // live in its own frame across every wait.
    eng::Task<> SetValuesAsync(PlayerDto player, RewardInfo reward, eng::CancellationToken token);
    void ShowLeaderboardsOnClick();

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    eng::Task<> SetAvatarAsync(AvatarDto avatar, eng::CancellationToken token);
    eng::Task<> ShowLeaderboardsOnClickAsync();

    Parts _parts;
    std::shared_ptr<SkinInfo> _skinInfo;
    std::shared_ptr<IHttpService> _httpService;
    // Zero until a listener has been registered; the id is what a later removal has to name.
    eng::ListenerId _click = 0;
};

// The player passed another player on the friends board: both rows.
class WeeklyCompetitionPopup final : public PopupView<WeeklyPopupData> {
public:
    // The raw pointers are turned into Refs here, so the popup can find out that a widget has been
    // destroyed instead of keeping a dangling pointer.
    void SetParts(eng::Text* infoText, LeaderboardsElementController* player, LeaderboardsElementController* opponent) {
        _infoText = infoText;
        _playerElement = player;
        _oponentElement = opponent;
    }
    void Initialize(const WeeklyPopupData& data) override;
    eng::Task<> SetValuesAsync(PlayerDto player, PlayerDto opponent, eng::CancellationToken token);

private:
    eng::Ref<eng::Text> _infoText;
    eng::Ref<LeaderboardsElementController> _playerElement, _oponentElement;
};

// Opens the weekly popups from the scene's buttons: the country result from a fresh answer of the
// server, the friends popup from the sample answer.
class WeekCompetitionController final : public eng::Component, public eng::IInjectable {
public:
    void Construct(eng::Resolver& resolver) override;
    // Takes the services directly, so the controller can also be set up without a container.
    void Construct(std::shared_ptr<IAuthenticatedServerCommunicator> serverCommunicator,
                   std::shared_ptr<RemoteGlobalConfig> remoteGlobalConfig,
                   std::shared_ptr<PopupController> popupController);
    void SetSampleData(LeaderboardsSampleData data) { _sampleData = std::move(data); }

    // Returns nothing so that it fits a button's click; code that must wait for the end or be able
    // to cancel uses the awaitable method below with its token.
    void ShowWeekCountryCompetitionResultsOnClick();
    // An answer without the country board's last week, its own row or a reward shows no popup.
    eng::Task<> ShowWeekCountryCompetitionResultsAsync(eng::CancellationToken token);
    void ShowWeeklyCompetitionResultsOnClick();
    eng::Task<> ShowWeeklyCompetitionResultsAsync(PlayerDto player, PlayerDto opponent, eng::CancellationToken token);

private:
    std::shared_ptr<IAuthenticatedServerCommunicator> _serverCommunicator;
    ServerCommunicatorConfig _serverConfig;
    std::shared_ptr<PopupController> _popupController;
    LeaderboardsSampleData _sampleData;
};

}  // namespace carrom
