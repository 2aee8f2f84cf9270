#pragma once
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/game/PlayerDto.h"
#include "foundation/game/RemoteGlobalConfig.h"
#include "framework/ui/PopupView.h"
#include "menus/inventory/StrikerPropertiesView.h"
#include "menus/items/ItemDataProvider.h"
#include "menus/profile/ProfileWidgets.h"
#include "menus/skins/SkinInfo.h"
#include "season/levels/LevelConfig.h"
#include "social/IFriendsService.h"

namespace carrom {

// The player to show, and the picture its row already shows (none when it had not arrived). The record
// is shared with the row, so a friend request sent from the popup shows on the row afterwards.
struct ProfilePopupData {
    ProfilePopupData(std::shared_ptr<PlayerDto> player, std::shared_ptr<eng::Sprite> avatarSprite)
        : Player(std::move(player)), AvatarSprite(std::move(avatarSprite)) {}
    const std::shared_ptr<PlayerDto> Player;
    const std::shared_ptr<eng::Sprite> AvatarSprite;
};

// Another player's profile as the server sent it, with a friend-request button for players who are not
// friends yet.
class ProfilePopup final : public PopupView<ProfilePopupData> {
public:
    struct Parts {
        eng::Image* avatarImage = nullptr;
        eng::Image* frameImage = nullptr;
        eng::Image* flagImage = nullptr;
        eng::Text* nameText = nullptr;
        eng::Text* idText = nullptr;
        eng::Text* rankText = nullptr;
        eng::Text* levelText = nullptr;
        eng::Button* addFriendButton = nullptr;
        LevelInfoView* levelInfoView = nullptr;
        eng::Text* totalWinningsText = nullptr;
        eng::Image* strikerImage = nullptr;
        eng::Text* strikerNameText = nullptr;
        eng::Text* strikerRarityText = nullptr;
        StrikerPropertiesView* strikerPropertiesView = nullptr;
        eng::Image* powerImage = nullptr;
        std::vector<eng::Image*> images;
        eng::Text* pucksNameText = nullptr;
        eng::Text* pucksRarityText = nullptr;
        eng::Text* gameWonText = nullptr;
        eng::Text* winRateText = nullptr;
        eng::Text* currentWinStreakText = nullptr;
        eng::Text* bestWinStreakText = nullptr;
        eng::Text* worldRankRecordText = nullptr;
        eng::Text* countryRankRecordText = nullptr;
    };

    void Construct(eng::Resolver& resolver) override;
    void SetParts(const Parts& parts);
    const Parts& GetParts() const { return _parts; }
    void SetRotateDuration(float seconds) { _rotateDuration = seconds; }
    void SetFriendsService(std::shared_ptr<IFriendsService> service) { _friendsService = std::move(service); }

    const std::shared_ptr<PlayerDto>& CurrentPlayer() const { return _currentPlayer; }
    void Initialize(const ProfilePopupData& data) override;
    eng::Task<> CloseAsync() override;

    // "0" without games, else the share of games won in the device's percent format.
    static std::string WinRate(int gamesWon, int totalGames);

protected:
    void OnCreated() override;
    void OnDestroyed() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    eng::Task<> SendFriendRequestAsync();

    Parts _parts;
    float _rotateDuration = 10;
    std::shared_ptr<SkinInfo> _skinInfo;
    std::shared_ptr<RemoteGlobalConfig> _remoteGlobalConfig;
    std::shared_ptr<ItemDataProvider> _itemDataProvider;
    std::shared_ptr<IFriendsService> _friendsService;
    std::shared_ptr<LevelConfig> _levelConfig;
    std::shared_ptr<PlayerDto> _currentPlayer = std::make_shared<PlayerDto>();
    std::optional<eng::CancellationTokenSource> _cts;
    eng::Tween _tween;
    eng::ListenerId _addFriend = 0;
};

}  // namespace carrom
