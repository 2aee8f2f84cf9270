/*
 * Fills the profile popup from a player record and sends that player a friend request. Initialize
 * can run again for another player on the same popup, so it also puts the button back into its
 * starting state. The request runs as a coroutine that may outlast the showing or the popup
 * itself; closing and destroying cancel it through a shared token source. On success it changes
 * the shared record, which is how the row that opened the popup learns of it.
 */
#include "social/profile/ProfilePopup.h"

#include "engine/core/SceneObject.h"
#include "engine/di/Resolver.h"
#include "engine/text/Culture.h"
#include "engine/text/Format.h"
#include "engine/tween/Tweens.h"
#include "social/leaderboard/LeaderboardTexts.h"

namespace carrom {

void ProfilePopup::Construct(eng::Resolver& resolver) {
    PopupView<ProfilePopupData>::Construct(resolver);
    _skinInfo = resolver.TryGet<SkinInfo>();
    _remoteGlobalConfig = resolver.TryGet<RemoteGlobalConfig>();
    _itemDataProvider = resolver.TryGet<ItemDataProvider>();
    // Assigned only when the resolver has one, so a service given earlier through
    // SetFriendsService is not wiped out by a null.
    if (auto friends = resolver.TryGet<IFriendsService>()) _friendsService = std::move(friends);
    _levelConfig = resolver.TryGet<LevelConfig>();
}

void ProfilePopup::SetParts(const Parts& parts) {
    _parts = parts;
}

void ProfilePopup::OnCreated() {
    // The listener captures the bare this pointer, which is why OnDestroyed has to remove it by
    // the id kept here.
    if (auto* button = _parts.addFriendButton)
        _addFriend = button->OnClick().AddListener([this] { eng::Forget(SendFriendRequestAsync()); });
    PopupView<ProfilePopupData>::OnCreated();
}

void ProfilePopup::OnDestroyed() {
    if (auto* button = _parts.addFriendButton) button->OnClick().RemoveListener(_addFriend);
    // Ends a request still under way, so that its coroutine returns without using the popup.
    if (_cts) _cts->Cancel();
    PopupView<ProfilePopupData>::OnDestroyed();
}

void ProfilePopup::OnEnabled() {
    PopupView<ProfilePopupData>::OnEnabled();
    if (auto* power = _parts.powerImage)
        _tween = eng::Tweens::RotateBy(power->GetTransform(), {0, 0, 360}, _rotateDuration)
                     .SetEase(eng::Ease::Linear)
                     .SetLoops(-1)
                     .SetLink(eng::Ref<eng::SceneObject>(&power->GetObject()));
}

void ProfilePopup::OnDisabled() {
    _tween.Kill();
    PopupView<ProfilePopupData>::OnDisabled();
}

std::string ProfilePopup::WinRate(int gamesWon, int totalGames) {
    // Guards the division. The casts below matter as well: 3 won of 4 gives 0.75, where whole
    // numbers would give 0.
    if (totalGames == 0) return "0";
    return eng::text::Format(eng::text::Culture::Current(), "{0:P}", float(gamesWon) / float(totalGames));
}

void ProfilePopup::Initialize(const ProfilePopupData& data) {
    // Shares the caller's record and does not copy it, so a later change of state reaches the row.
    // A null player becomes a blank record, which lets the rest of the method read it without
    // checks.
    _currentPlayer = data.Player ? data.Player : std::make_shared<PlayerDto>();
    const PlayerDto& player = *_currentPlayer;
    auto set = [](eng::Text* text, const std::string& value) {
        if (text) text->SetPlainText(value);
    };
    // A row whose picture had not arrived yet hands over none: the catalogue's avatar of the player stands in.
    if (auto* image = _parts.avatarImage)
        image->SetSprite(data.AvatarSprite ? data.AvatarSprite
                                           : (_skinInfo ? _skinInfo->GetAvatarSprite(player.Avatar.Id) : nullptr));
    if (_skinInfo) {
        if (auto* image = _parts.frameImage) image->SetSprite(_skinInfo->GetFrameSprite(player.Avatar.FrameId));
        if (auto* image = _parts.flagImage) image->SetSprite(_skinInfo->GetFlagSprite(player.CountryCode));
    }
    set(_parts.nameText, player.UserName);
    set(_parts.idText, player.UniqueName);
    set(_parts.rankText,
        _remoteGlobalConfig ? leaderboard_texts::RankOf(_remoteGlobalConfig->Data().Levels, player.Level) : "");
    set(_parts.levelText, std::to_string(player.Level));
    // The bar is worked out from the experience amount, whereas the number beside it is the level
    // stored in the record.
    if (auto* bar = _parts.levelInfoView; bar && _levelConfig) bar->Setup(_levelConfig->GetLevel(player.XpAmount));
    // Set as markup, unlike the other texts, because the sprite tag has to turn into an icon; only
    // a number goes in front of it.
    if (auto* t = _parts.totalWinningsText) t->SetText(std::to_string(player.GoldWeeklyWinnings) + " <sprite=1>");

    // A skin the catalogue does not know (or none at all) shows no picture rather than a blank square.
    auto show = [](eng::Image* image, std::shared_ptr<eng::Sprite> sprite) {
        if (!image) return;
        image->SetEnabled(sprite != nullptr);
        image->SetSprite(std::move(sprite));
    };
    if (_skinInfo) {
        show(_parts.strikerImage, _skinInfo->GetStrikerSprite(player.StrikerId));
        show(_parts.powerImage, _skinInfo->GetPowerSprite(player.PowerId));
        auto puck = _skinInfo->GetPuckSprite(player.PucksId);
        // The same sprite goes to every puck image, so the shared pointer is copied for each and
        // not moved away by the first.
        for (auto* image : _parts.images) show(image, puck);
    }
    // Null without a provider or for an unknown striker; both texts are then emptied, so nothing
    // of the player shown before remains.
    const StrikerInventoryItem* striker = _itemDataProvider ? _itemDataProvider->GetStriker(player.StrikerId) : nullptr;
    set(_parts.strikerNameText, striker ? striker->Title : "");
    set(_parts.strikerRarityText, striker ? striker->Rarity : "");
    // The bonus is the shown player's power, not the one this device has equipped; the record holds no
    // level of the striker, so it stands at its first, not at this device's level of it.
    if (auto* view = _parts.strikerPropertiesView; view && _itemDataProvider)
        view->SetupData(player.StrikerId, 0, ItemDataProvider::EntryAt(_itemDataProvider->GetPower(player.PowerId), 1));
    auto pucks = _remoteGlobalConfig ? _remoteGlobalConfig->GetPuckData(player.PucksId) : std::nullopt;
    set(_parts.pucksNameText, pucks ? pucks->Title : "");
    set(_parts.pucksRarityText, pucks ? pucks->Rarity : "");

    set(_parts.gameWonText,
        std::to_string(player.GameWonCount) + " of " + std::to_string(player.TotalGamesCount) + " ");
    set(_parts.winRateText, WinRate(player.GameWonCount, player.TotalGamesCount));
    set(_parts.currentWinStreakText, std::to_string(player.CurrentWinStreak));
    set(_parts.bestWinStreakText, std::to_string(player.BestWinStreak));
    set(_parts.worldRankRecordText, player.WorldRankRecord);
    set(_parts.countryRankRecordText, player.CountryRankRecord);

    if (auto* button = _parts.addFriendButton) {
        bool offer = player.PlayerState == PlayerState::NonFriend;
        // An accepted request leaves the button shrunk to nothing, and a cancelled one can leave
        // it disabled. Both are undone here before the button is offered for the next player.
        if (offer) {
            button->SetInteractable(true);
            button->GetTransform().SetLocalScale({1, 1, 1});
        }
        button->GetObject().SetActive(offer);
    }
}

// Disables the button, waits for the answer, and on success marks the record and shrinks the
// button away. A refusal only makes the button usable again. After each wait it checks that the
// popup still exists before touching a member.
eng::Task<> ProfilePopup::SendFriendRequestAsync() {
    auto* button = _parts.addFriendButton;
    if (!button || !_friendsService) co_return;
    eng::Ref<ProfilePopup> self(this);
    eng::Ref<eng::Button> buttonRef(button);
    // Done before the first wait, so a second tap cannot send the same request twice.
    button->SetInteractable(false);
    if (!_cts) _cts = eng::CancellationTokenSource();
    eng::CancellationToken token = _cts->Token();
    // Holds the record for the whole request. If the popup is filled with another player
    // meanwhile, the answer still marks the one who was asked, and the reference passed to the
    // service stays valid.
    std::shared_ptr<PlayerDto> player = _currentPlayer;
    bool accepted = false;
    try {
        auto request = _friendsService->AddFriendAsync(*player, token);
        accepted = co_await std::move(request);
    } catch (const eng::OperationCanceledException&) {
        // Leaves without touching any member, since the cancel may have come from the popup's
        // destruction.
        co_return;
    }
    if (token.IsCancellationRequested() || !self) co_return;
    if (accepted) {
        player->PlayerState = PlayerState::OutgoingRequest;
        if (auto* b = buttonRef.Get()) {
            auto shrink =
                eng::Tweens::Scale(b->GetTransform(), 0.0f, 0.5f).SetEase(eng::Ease::InBack).AwaitAsync(token);
            try {
                co_await std::move(shrink);
            } catch (const eng::OperationCanceledException&) {
                co_return;
            }
        }
    }
    if (!self) co_return;
    if (auto* b = buttonRef.Get()) b->SetInteractable(true);
    // Drops the finished source; the next request makes a fresh one.
    _cts.reset();
}

// Cancels the request and then drops the source, because a cancelled one would stop the next
// request at once if the popup is opened again. It is not a coroutine itself: the base class's
// task is passed on to the caller.
eng::Task<> ProfilePopup::CloseAsync() {
    if (_cts) {
        _cts->Cancel();
        _cts.reset();
    }
    return PopupView<ProfilePopupData>::CloseAsync();
}

}  // namespace carrom
