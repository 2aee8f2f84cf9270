/*
 * Puts players, gifts and challenges into the friends widgets and popups, and sends the player's
 * choices on to the friends service. Each class binds its buttons and events in OnCreated to parts
 * set earlier and releases them in OnDestroyed. The callbacks hold a Ref and test it when they
 * run, because the popup or row can be gone by then; the coroutines do the same after a wait
 * before touching members. Gift ticks live in the rows, where the gifts popup reads them on
 * sending. The challenge popup keeps the mode from its tabs and combines it with the league card
 * that was pressed.
 */
#include "social/friends/ui/FriendsPopups.h"

#include "engine/assets/AssetCatalog.h"
#include "engine/core/SceneObject.h"
#include "engine/di/Container.h"
#include "engine/di/Resolver.h"
#include "engine/render/RichText.h"
#include "engine/tasks/WhenAll.h"
#include "engine/text/Format.h"
#include "foundation/game/CurrencyType.h"
#include "foundation/game/UserSaveFile.h"
#include "framework/ui/PopupController.h"
#include "menus/popups/GamePopups.h"
#include "menus/road/LeagueButton.h"
#include "menus/road/RoadKit.h"
#include "menus/skins/SkinInfo.h"
#include "season/leagues/LeagueInfo.h"
#include "social/IFriendsService.h"
#include "social/friends/ui/Shown.h"
#include "social/profile/ProfilePopup.h"
#include "social/sprites/SpriteCash.h"
#include "store/purchase/InGamePurchaseController.h"

namespace carrom {
namespace {

using friends_ui::SetShown;

// Every mode other than Freestyle gives "Classic". The text becomes the end of the purchase name
// in SendChallengeAsync, as in "<league>_Freestyle".
std::string ModeName(GameMode mode) {
    return mode == GameMode::Freestyle ? "Freestyle" : "Classic";
}

}  // namespace

// --- friends avatar

namespace friends {

void AvatarView::Construct(eng::Resolver& resolver) {
    _skinInfo = resolver.TryGet<SkinInfo>();
    // Needed only by the SetAvatar without arguments; the overload taking a record works without a
    // save.
    _userSaveFile = resolver.TryGet<UserSaveFile>();
    _picture.SetCache(resolver.TryGet<SpriteCash>());
}

// Name and level may be null for a widget that shows just the picture, since both setters test
// them before writing.
void AvatarView::SetParts(eng::Image* avatar, eng::Image* avatarFrame, eng::Text* name, eng::Text* level) {
    _avatar = avatar;
    _avatarFrame = avatarFrame;
    _name = name;
    _level = level;
}

// The name goes in through SetPlainText because players choose it and it must not be read as
// markup; the level is a plain number.
void AvatarView::SetAvatar(const PlayerDto& playerDto) {
    if (auto* name = _name.Get()) name->SetPlainText(playerDto.UserName);
    if (auto* level = _level.Get()) level->SetText(std::to_string(playerDto.Level));
    _picture.Assign(playerDto.Avatar, _avatar.Get(), _avatarFrame.Get(), _skinInfo);
}

// Packs the two skin ids of the local profile into an AvatarDto, so that both overloads end in the
// same Assign call. Without a save the widget is left as it was.
void AvatarView::SetAvatar() {
    if (!_userSaveFile) return;
    const ProfileData& profile = _userSaveFile->Profile();
    if (auto* name = _name.Get()) name->SetPlainText(profile.name.Value());
    if (auto* level = _level.Get()) level->SetText(std::to_string(_userSaveFile->Level()));
    AvatarDto avatar;
    avatar.Id = profile.avatarSkin.Value();
    avatar.FrameId = profile.frameSkin.Value();
    _picture.Assign(avatar, _avatar.Get(), _avatarFrame.Get(), _skinInfo);
}

}  // namespace friends

// --- gift row

void GiftElementController::Construct(eng::Resolver& resolver) {
    _skinInfo = resolver.TryGet<SkinInfo>();
    _popupController = resolver.TryGet<PopupController>();
    _picture.SetCache(resolver.TryGet<SpriteCash>());
}

void GiftElementController::OnCreated() {
    eng::Ref<GiftElementController> self(this);
    // The flag is what the row becomes after the click: CheckButton ticks it, UncheckButton clears
    // it.
    auto bind = [&](eng::Button* button, bool select) {
        if (!button) return;
        _listeners.Add(button, [self, select] {
            if (auto* row = self.Get()) row->SetButtons(select);
        });
    };
    bind(_view.CheckButton.Get(), true);
    bind(_view.UncheckButton.Get(), false);
    _listeners.Add(_view.AvatarButton.Get(), [self] {
        if (auto* row = self.Get()) row->ShowProfile();
    });
}

// Does nothing until the row has a player. The profile gets its own copy of the record, so giving
// this row another player later does not change a profile that is already open.
void GiftElementController::ShowProfile() {
    if (!_popupController || !_hasPlayer) return;
    eng::Forget(_popupController->ShowPopUpAsync<ProfilePopup>(
        ProfilePopupData(std::make_shared<PlayerDto>(_currentPlayer), _picture.Sprite()), _picture.Token()));
}

void GiftElementController::OnDestroyed() {
    _listeners.Clear();
}

// Rows are told apart by UserId alone. A ticked row given the same id again is just reactivated,
// with its picture, name and tick untouched; a different id redraws it and clears the tick.
// _hasPlayer covers the first call, when the stored record is still a default one and its id means
// nothing.
void GiftElementController::InitializeAndShow(const PlayerDto& playerDto) {
    if (!_hasPlayer || _currentPlayer.UserId != playerDto.UserId) {
        _hasPlayer = true;
        _currentPlayer = playerDto;
        _picture.Assign(playerDto.Avatar, _view.Avatar.Get(), _view.AvatarFrame.Get(), _skinInfo);
        if (auto* name = _view.Name.Get()) name->SetPlainText(playerDto.UserName);
        SetButtons(false);
    }
    GetObject().SetActive(true);
}

// Sets the flag and the two buttons together, so that what SendAsync reads is what the player
// sees. With true the CheckButton hides and the UncheckButton shows in its place.
void GiftElementController::SetButtons(bool isSelected) {
    IsSelected = isSelected;
    SetShown(_view.CheckButton.Get(), !isSelected);
    SetShown(_view.UncheckButton.Get(), isSelected);
}

// --- gifts popup

void GiftsPopup::Construct(eng::Resolver& resolver) {
    PopupView::Construct(resolver);
    _friendsService = resolver.TryGet<IFriendsService>();
    // A plain pointer, not owned: the container has to outlive the popup, which uses it in
    // MakeRows to inject rows made long after this call.
    _diContainer = &resolver.GetContainer();
}

void GiftsPopup::SetParts(Parts parts) {
    _header = parts.header;
    _checkButton = parts.checkButton;
    _uncheckButton = parts.uncheckButton;
    _sendButton = parts.sendButton;
    _content = parts.content;
}

void GiftsPopup::OnCreated() {
    PopupView::OnCreated();
    eng::Ref<GiftsPopup> self(this);
    // The listener keeps its own copy of the action, since the parameter ends with this call, and
    // runs it only if the popup still exists.
    auto bind = [&](eng::Button* button, std::function<void(GiftsPopup&)> action) {
        if (!button) return;
        _listeners.Add(button, [self, action] {
            if (auto* popup = self.Get()) action(*popup);
        });
    };
    bind(_checkButton.Get(), [](GiftsPopup& p) { p.SetAll(true); });
    bind(_uncheckButton.Get(), [](GiftsPopup& p) { p.SetAll(false); });
    // A click handler cannot wait, so the sending runs on by itself and closes the popup when it
    // is done.
    bind(_sendButton.Get(), [](GiftsPopup& p) { eng::Forget(p.SendAsync()); });
}

void GiftsPopup::OnDestroyed() {
    _listeners.Clear();
    PopupView::OnDestroyed();
}

// The type is stored first because both the header and MakeRows choose by it. New rows start
// unticked, so the button that ticks them all is the one shown.
void GiftsPopup::Initialize(const GiftsPopupData& data) {
    _popupType = data.Type;
    if (auto* header = _header.Get()) header->SetText(_popupType == GiftPopupType::Send ? _sendText : _requestText);
    SetShown(_checkButton.Get(), true);
    SetShown(_uncheckButton.Get(), false);
    MakeRows();
}

// Old rows go before the early return, so a second Initialize never mixes two lists, and a missing
// service leaves the list empty rather than stale.
void GiftsPopup::MakeRows() {
    for (auto& row : _gifts)
        if (auto* r = row.Get()) r->GetObject().Destroy();
    _gifts.clear();
    if (!_friendsService || !_content) return;
    auto players = _popupType == GiftPopupType::Send ? _friendsService->PlayersToSendGift()
                                                     : _friendsService->PlayerToRequestGift();
    auto& catalog = eng::AssetCatalog::Current();
    for (size_t i = 0; i < players.size(); ++i) {
        auto& made = catalog.Instantiate(GiftElementKey, _content.Get());
        // Rows stand 150 apart downwards: 0, -150, -300 and so on. The template's row is 136 high,
        // which leaves a gap of 14.
        made.GetTransform().SetLocalPosition({0, -float(i) * 150.0f, 0});
        // Injection has to come before InitializeAndShow, which already uses the row's skin info
        // and picture cache.
        if (_diContainer) _diContainer->InjectGameObject(made);
        auto* row = made.GetComponent<GiftElementController>();
        if (!row) continue;
        row->InitializeAndShow(*players[i]);
        _gifts.emplace_back(row);
    }
}

// The popup's own pair of buttons follows the last call of this method, not the rows: ticking rows
// one by one does not switch it.
void GiftsPopup::SetAll(bool ticked) {
    for (auto& row : _gifts)
        if (auto* r = row.Get()) r->SetButtons(ticked);
    SetShown(_checkButton.Get(), !ticked);
    SetShown(_uncheckButton.Get(), ticked);
}

// Collects the tasks of the ticked rows before waiting for any, so the loop over _gifts has no
// suspension in it and the rows cannot be replaced halfway through.
eng::Task<> GiftsPopup::SendAsync() {
    eng::Ref<GiftsPopup> self(this);
    std::vector<eng::Task<bool>> started;
    if (_friendsService) {
        for (auto& row : _gifts) {
            auto* r = row.Get();
            if (!r || !r->IsSelected) continue;
            started.push_back(_popupType == GiftPopupType::Send
                                  ? _friendsService->SendGiftAsync(r->CurrentPlayer(), {})
                                  : _friendsService->RequestGiftAsync(r->CurrentPlayer(), {}));
        }
    }
    // Touches only the local vector, so it may go on after the popup is gone. The answers are not
    // looked at: the popup closes whatever they are, and at once if nothing was ticked.
    for (auto& task : started) co_await std::move(task);
    if (auto* popup = self.Get()) co_await popup->CloseAsync();
}

// The base closes first, so the rows stay in place while the popup goes. The popup may have been
// destroyed during that wait, hence the test before _gifts is touched.
eng::Task<> GiftsPopup::CloseAsync() {
    eng::Ref<GiftsPopup> self(this);
    co_await PopupView::CloseAsync();
    if (!self) co_return;
    for (auto& row : _gifts)
        if (auto* r = row.Get()) r->GetObject().Destroy();
    _gifts.clear();
}

// --- remove player

void RemovePlayerPopup::Initialize(const RemovePlayerPopupData& data) {
    // The name is the format's argument, never part of the format, and never markup.
    if (auto* message = _message.Get())
        message->SetText(
            eng::text::Format(eng::text::Culture::Invariant(), _messageText, eng::RichText::Escape(data.Name)));
}

// --- mode tabs

void GameModeTabPanel::OnCreated() {
    // Gathers the events of the single mode tabs into OnGameModeChanged. Subscribing comes before
    // the base call, so a tab selected during that call would be passed on too.
    eng::Ref<GameModeTabPanel> self(this);
    for (auto& ref : _modeButtons)
        if (auto* button = ref.Get())
            _modeSubscriptions.push_back(button->OnButtonSelected.Subscribe([self](GameMode mode) {
                if (auto* panel = self.Get()) panel->OnGameModeChanged.Raise(mode);
            }));
    TabPanel::OnCreated();
}

void GameModeTabPanel::OnDestroyed() {
    for (auto& subscription : _modeSubscriptions) subscription.Dispose();
    _modeSubscriptions.clear();
    TabPanel::OnDestroyed();
}

// --- challenge

void ChallengePopup::Construct(eng::Resolver& resolver) {
    PopupView::Construct(resolver);
    _userSaveFile = resolver.TryGet<UserSaveFile>();
    _popupController = resolver.TryGet<PopupController>();
    _inGamePurchaseController = resolver.TryGet<InGamePurchaseController>();
    _friendsService = resolver.TryGet<IFriendsService>();
}

void ChallengePopup::OnCreated() {
    PopupView::OnCreated();
    eng::Ref<ChallengePopup> self(this);
    // Cards raise OnClick with their league, both from the challenge button and, by way of the
    // template, from the button of a locked card.
    for (auto* card : _parts.leagueButtons)
        if (card)
            _subscriptions.push_back(card->OnClick.Subscribe([self](std::shared_ptr<const LeagueInfo> info) {
                if (auto* popup = self.Get()) popup->SendChallenge(std::move(info));
            }));
    if (auto* panel = _parts.gameModePanel) {
        _subscriptions.push_back(panel->OnGameModeChanged.Subscribe([self](GameMode mode) {
            if (auto* popup = self.Get()) popup->ChangeGameMode(mode);
        }));
        // A tab selected before the subscription above raised its event unheard, so the mode is
        // read once from the current tab. With no current tab it stays Classic.
        if (auto* current = dynamic_cast<GameModeButton*>(panel->Current())) _gameMode = current->Mode();
    }
    // A card leaving the centre folds its rules: on coming to rest, at a drag, at an arrow and at back.
    auto hideRules = [self] {
        if (auto* popup = self.Get()) popup->HideRules();
    };
    if (auto* paged = _parts.pagedScroll) {
        _centredListener = paged->OnPanelCentered().AddListener([hideRules](int) { hideRules(); });
        _selectedListener = paged->OnPanelSelected().AddListener([self](int) {
            if (auto* popup = self.Get()) road_kit::Play(popup->_switchSound);
        });
    }
    // The two arrows also belong to the paged scroll, which turns the page; these listeners just
    // fold the rules.
    _listeners.Add(_parts.prevButton, hideRules);
    _listeners.Add(_parts.nextButton, hideRules);
    _listeners.Add(_parts.backButton, hideRules);
    if (auto* scroll = _parts.scrollRect) {
        _dragListener =
            scroll->OnBeginDragEvent().AddListener([hideRules](const eng::PointerEventData&) { hideRules(); });
        _scrollListener = scroll->OnValueChanged().AddListener([self](eng::Vec2) {
            if (auto* popup = self.Get()) popup->UpdateArrows();
        });
    }
    // No scroll event has come yet, so the arrows are set once by hand; otherwise both would stand
    // until the first movement.
    UpdateArrows();
}

void ChallengePopup::HideRules() {
    // Without a paged scroll the first card counts as centred. The range test below is still
    // needed, as the list of cards can be empty.
    const int index = _parts.pagedScroll ? _parts.pagedScroll->CenteredIndex() : 0;
    if (index >= 0 && index < static_cast<int>(_parts.leagueButtons.size()))
        if (auto* card = _parts.leagueButtons[static_cast<size_t>(index)]) card->HideRules();
}

void ChallengePopup::OnDestroyed() {
    for (auto& subscription : _subscriptions) subscription.Dispose();
    _subscriptions.clear();
    _listeners.Clear();
    // The ids were stored only for the parts that existed in OnCreated, so removal follows the
    // same two conditions.
    if (auto* scroll = _parts.scrollRect) {
        scroll->OnValueChanged().RemoveListener(_scrollListener);
        scroll->OnBeginDragEvent().RemoveListener(_dragListener);
    }
    if (auto* paged = _parts.pagedScroll) {
        paged->OnPanelCentered().RemoveListener(_centredListener);
        paged->OnPanelSelected().RemoveListener(_selectedListener);
    }
    PopupView::OnDestroyed();
}

// The position runs from 0 at the first card to 1 at the last, and the margin of 0.001 absorbs
// rounding at the ends. At 0.0004 just the next arrow shows, at 0.5 both, at 1 just the previous
// one.
void ChallengePopup::UpdateArrows() {
    float x = _parts.scrollRect ? _parts.scrollRect->NormalizedPosition().x : 0.f;
    SetShown(_parts.prevButton, x > 0.001f);
    SetShown(_parts.nextButton, x < 0.999f);
}

void ChallengePopup::Initialize(const ChallengePopupData& data) {
    // Copied, because the challenge is sent long after this call and needs the friend's name.
    _currentPlayer = data.PlayerDto;
    if (auto* opponent = _parts.opponentAvatarView) opponent->SetAvatar(_currentPlayer);
    if (auto* player = _parts.playerAvatarView) player->SetAvatar();
    // Without a save the player counts as level 1. A card locks when the level is below the
    // league's minimum: level 5 opens a league of minimum 5, level 4 does not.
    int level = _userSaveFile ? _userSaveFile->Level() : 1;
    for (auto* card : _parts.leagueButtons)
        if (card && card->Info()) card->Setup(GameMode::Classic, level < card->Info()->MinLevel());
}

void ChallengePopup::SendChallenge(std::shared_ptr<const LeagueInfo> leagueInfo) {
    eng::Forget(SendChallengeAsync(std::move(leagueInfo)));
}

// The league is held by value, so it lives through the waits even if its card goes.
eng::Task<> ChallengePopup::SendChallengeAsync(std::shared_ptr<const LeagueInfo> leagueInfo) {
    eng::Ref<ChallengePopup> self(this);
    if (!leagueInfo || !_userSaveFile || !_friendsService) co_return;
    // The cards show the lock already, but a locked card's button raises the same event, so this
    // is where the player learns which level is needed.
    if (_userSaveFile->Level() < leagueInfo->MinLevel()) {
        if (_popupController) {
            auto shown = _popupController->ShowPopUpAsync<LevelLockPopup, LevelLockPopupData>(
                LevelLockPopupData(leagueInfo->MinLevel()), {});
            co_await std::move(shown);
        }
        co_return;
    }
    // A balance equal to the fee is enough: 500 coins for a fee of 500 go straight to the
    // challenge, 499 ask for a purchase first.
    if (_userSaveFile->Balance(CurrencyType::Coins) < leagueInfo->CoinsEntryFee()) {
        if (!_inGamePurchaseController) co_return;
        auto purchase =
            _inGamePurchaseController->TryPurchase(leagueInfo->Name() + "_" + ModeName(_gameMode), CurrencyType::Coins,
                                                   leagueInfo->CoinsEntryFee(), true, true, PurchaseCharge::ByCaller);
        bool covered = co_await std::move(purchase);
        // The popup is tested after the wait and before its members are used again; an uncovered
        // fee ends here with the popup still open.
        if (!self || !covered) co_return;
    }
    auto challenge =
        _friendsService->ChallengeAsync(_currentPlayer.UserName, leagueInfo->Name(), static_cast<int>(_gameMode));
    bool recorded = co_await std::move(challenge);
    // Yes is reported only for a recorded challenge. After a failure the popup stays, so the
    // player can pick again.
    if (self && recorded) CloseWithResult(PopupResult::Yes);
}

}  // namespace carrom
