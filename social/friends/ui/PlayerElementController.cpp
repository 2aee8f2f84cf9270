/*
 * Draws one player record on a pooled list row and turns the row's button presses into
 * asynchronous flows. InitializeAndShow copies the record into the row and redraws every part from
 * it; the flows then take that copy to the friends service or a popup. A row can be given another
 * player while a flow waits, so a flow works on its own copy of the record or checks that the row
 * still shows the same player before redrawing it. Outcomes that concern the surrounding list
 * leave through events, and refused requests open a fail popup.
 */
#include "social/friends/ui/PlayerElementController.h"

#include "engine/core/Clock.h"
#include "engine/di/Resolver.h"
#include "engine/text/Format.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "foundation/game/RemoteGlobalConfig.h"
#include "framework/ui/FailPopup.h"
#include "framework/ui/PopupController.h"
#include "menus/skins/SkinInfo.h"
#include "social/IFriendsService.h"
#include "social/friends/ui/FriendsPopups.h"
#include "social/friends/ui/Shown.h"
#include "social/profile/ProfilePopup.h"
#include "social/sprites/SpriteCash.h"

namespace carrom {
namespace {

using friends_ui::SetShown;

eng::DateTime UtcNow() {
    return eng::Clock::UtcNow();
}

// Flows check that the row is still there after each wait.
template <class F>
void Each(const PlayerElementView& view, F f) {
    for (auto* button : {view.AvatarButton.Get(), view.AddFriendButton.Get(), view.ChallengeButton.Get(),
                         view.RemoveButton.Get(), view.AcceptGiftButton.Get(), view.AcceptAndReturnGiftButton.Get(),
                         view.SendGiftButton.Get(), view.AcceptFriendButton.Get(), view.RejectFriendButton.Get(),
                         view.OpenGiftButton.Get(), view.ClosedGiftButton.Get()})
        if (button) f(*button);
}

// Null entries are skipped, so callers can pass buttons the layout lacks or that were destroyed
// while a flow waited.
void SetInteractable(std::initializer_list<eng::Button*> buttons, bool value) {
    for (auto* button : buttons)
        if (button) button->SetInteractable(value);
}

}  // namespace

void ButtonStateObject::Setup(PlayerState buttonState) {
    // One object can serve several states by listing them all; with an empty list it stays hidden
    // in every state.
    bool shown = std::find(_buttonStates.begin(), _buttonStates.end(), buttonState) != _buttonStates.end();
    SetShown(&GetObject(), shown);
}

// Each dependency is optional: flows that need a missing one end before touching their buttons,
// and config values fall back to 0.
void PlayerElementController::Construct(eng::Resolver& resolver) {
    _remoteGlobalConfig = resolver.TryGet<RemoteGlobalConfig>();
    _skinInfo = resolver.TryGet<SkinInfo>();
    _popupController = resolver.TryGet<PopupController>();
    _friendsService = resolver.TryGet<IFriendsService>();
    _avatarPicture.SetCache(resolver.TryGet<SpriteCash>());
}

// The view has to be set before this runs, because listeners are attached only to the buttons
// present now.
void PlayerElementController::OnCreated() {
    eng::Ref<PlayerElementController> self(this);
    auto bind = [this, self](eng::Button* button, auto flow) {
        if (!button) return;
        // Nobody awaits the flow started by a press, so it has to report its own outcome through
        // events or the fail popup. The press is ignored if the row is already gone.
        _listeners.Add(button, [self, flow] {
            if (auto* row = self.Get()) eng::Forget(flow(*row));
        });
    };
    bind(_view.AvatarButton.Get(), [](PlayerElementController& r) { return r.ShowProfileAsync(); });
    bind(_view.AddFriendButton.Get(), [](PlayerElementController& r) { return r.AddFriendAsync(); });
    bind(_view.ChallengeButton.Get(), [](PlayerElementController& r) { return r.ChallengeAsync(); });
    bind(_view.RemoveButton.Get(), [](PlayerElementController& r) { return r.RemoveAsync(); });
    bind(_view.AcceptGiftButton.Get(), [](PlayerElementController& r) { return r.AcceptGiftAsync(false); });
    bind(_view.AcceptAndReturnGiftButton.Get(), [](PlayerElementController& r) { return r.AcceptGiftAsync(true); });
    bind(_view.SendGiftButton.Get(), [](PlayerElementController& r) { return r.MoveOutAsync(0); });
    bind(_view.AcceptFriendButton.Get(), [](PlayerElementController& r) { return r.MoveOutAsync(1); });
    bind(_view.RejectFriendButton.Get(), [](PlayerElementController& r) { return r.MoveOutAsync(2); });
    // Bound only when both gift buttons exist, the same condition under which SetGift manages
    // them. The closed one gets no listener: it only shows that a gift cannot be sent yet.
    if (_view.OpenGiftButton && _view.ClosedGiftButton)
        bind(_view.OpenGiftButton.Get(), [](PlayerElementController& r) { return r.OnOpenGiftButtonAsync(); });
}

// Flows still waiting are not cancelled here; they stop at their own check of self when they
// resume.
void PlayerElementController::OnDestroyed() {
    _hideTween.Kill();
    _listeners.Clear();
}

void PlayerElementController::InitializeAndShow(const PlayerDto& playerDto, bool isEditMode) {
    // Flows that captured the earlier count and pass it to StillShows can tell that the row was
    // redrawn while they waited.
    ++_generation;
    // A reused row may still be sliding out for its former player; left running, that tween would
    // go on fading and moving the new one.
    _hideTween.Kill();
    _currentPlayer = playerDto;
    _isEditMode = isEditMode;
    // A record without content hides only the container, while the row object itself is still
    // activated below.
    SetShown(_view.ElementContainer.Get(), playerDto.HasContent);
    if (auto* group = _view.CanvasGroup.Get()) group->SetAlpha(1);
    _avatarPicture.Assign(playerDto.Avatar, _view.Avatar.Get(), _view.AvatarFrame.Get(), _skinInfo);
    // SetText has to come before SetOnlineStatus, since both write the money line: for a friend
    // the first blanks it and the second fills in the last seen text.
    SetText(playerDto);
    SetOnlineStatus(playerDto);
    SetGift(playerDto);
    // Edit mode replaces only the button set; the texts and the online mark still follow the
    // player's real state.
    SetButtons(isEditMode ? PlayerState::Remove : playerDto.PlayerState);
    GetObject().SetActive(true);
}

// The line on the row and the amount raised with StartBalanceChange both come from here, so they
// agree. Without the config it is 0.
int PlayerElementController::GiftAmount() const {
    return _remoteGlobalConfig ? _remoteGlobalConfig->Data().FriendsConfig.GiftAmount : 0;
}

void PlayerElementController::SetText(const PlayerDto& record) {
    if (auto* name = _view.Name.Get()) name->SetPlainText(record.UserName);
    if (auto* level = _view.Level.Get()) level->SetText(std::to_string(record.Level));
    auto* money = _view.Money.Get();
    if (!money) return;
    const auto& culture = eng::text::Culture::Invariant();
    switch (record.PlayerState) {
        case PlayerState::NonFriend:
            money->SetText(eng::text::Format(culture, "Winnings: {0}<sprite=1>", record.GoldWeeklyWinnings));
            SetShown(money, true);
            break;
        case PlayerState::IncomingRequest:
            money->SetText("Wants to add you");
            SetShown(money, true);
            break;
        case PlayerState::AcceptGift:
        case PlayerState::AcceptAndReturnGift:
            money->SetText(eng::text::Format(culture, "Sent you {0}<sprite=1>", GiftAmount()));
            SetShown(money, true);
            break;
        case PlayerState::SendGift:
            money->SetText("Asks you for a gift");
            SetShown(money, true);
            break;
        default:
            // A reused row never keeps the line of the player it showed before.
            money->SetText("");
            break;
    }
}

std::string PlayerElementController::GetLastSeenStatus(eng::DateTime lastAccessedUtc) {
    // The stored ticks are taken as UTC whatever kind the value carries. A time ahead of the local
    // clock gives a negative span and so counts as recent.
    eng::TimeSpan d = UtcNow() - eng::DateTime(lastAccessedUtc.Ticks(), eng::DateTimeKind::Utc);
    if (d < eng::TimeSpan::FromDays(1)) return "Last seen recently";
    if (d < eng::TimeSpan::FromDays(2)) return "Last seen one day ago";
    // Whole days are cut off, not rounded: 50 hours gives 2 days, and 6 days 23 hours gives 6. The
    // earlier returns keep the number between 2 and 6.
    if (d < eng::TimeSpan::FromDays(7))
        return eng::text::Format(eng::text::Culture::Invariant(), "Last seen {0} days ago",
                                 static_cast<int>(d.Ticks() / eng::TimeSpan::TicksPerDay));
    return "Last seen weeks ago";
}

void PlayerElementController::SetOnlineStatus(const PlayerDto& record) {
    auto* indicator = _view.OnlineIndicator.Get();
    switch (record.PlayerState) {
        case PlayerState::NonFriend:
        case PlayerState::IncomingRequest:
        case PlayerState::AcceptGift:
        case PlayerState::AcceptAndReturnGift:
            // Only the mark is hidden here, because SetText has already put the winnings, request
            // or gift line into the money text for these states.
            SetShown(indicator, false);
            break;
        case PlayerState::OutgoingRequest:
        case PlayerState::Friend:
        case PlayerState::Remove:
        case PlayerState::ChallengeSent: {
            eng::TimeSpan since = UtcNow() - eng::DateTime(record.LastAccessedUtc.Ticks(), eng::DateTimeKind::Utc);
            // Online means seen less than a minute ago: 45 seconds shows the mark and hides the
            // text, 90 seconds hides the mark and shows "Last seen recently".
            bool online = since < eng::TimeSpan::FromMinutes(1);
            SetShown(indicator, online);
            if (auto* money = _view.Money.Get()) {
                if (!online) money->SetText(GetLastSeenStatus(record.LastAccessedUtc));
                SetShown(money, !online);
            }
            break;
        }
        default:
            break;
    }
}

void PlayerElementController::SetGift(const PlayerDto& record) {
    auto* open = _view.OpenGiftButton.Get();
    auto* closed = _view.ClosedGiftButton.Get();
    // The two buttons work as a pair, at most one of them visible, so a layout with just one is
    // left alone.
    if (!open || !closed) return;
    if (!record.CanAcceptGift) {
        SetShown(open, false);
        SetShown(closed, false);
        return;
    }
    int hours = _remoteGlobalConfig ? _remoteGlobalConfig->Data().FriendsConfig.GiftSpanHours : 0;
    // The comparison is strict: with a span of 24 hours, a gift sent exactly 24 hours ago still
    // shows the closed button. With no config the span is 0, so any earlier gift allows a new one.
    bool canSend =
        UtcNow() - eng::DateTime(record.LastSentGift.Ticks(), eng::DateTimeKind::Utc) > eng::TimeSpan::FromHours(hours);
    SetShown(open, canSend);
    SetShown(closed, !canSend);
}

void PlayerElementController::SetButtons(PlayerState state) {
    for (auto& entry : _view.ButtonStates)
        if (auto* object = entry.Get()) object->Setup(state);
}

void PlayerElementController::ShowFail() {
    if (_popupController) eng::Forget(_popupController->ShowPopUpAsync<FailPopup>({}));
}

// Slides the row to x 1000 and fades it out; both tweens start at time 0 and take half a second
// together. The caller must check self again afterwards, since the row may be destroyed meanwhile.
eng::Task<> PlayerElementController::HideAsync() {
    eng::Ref<PlayerElementController> self(this);
    auto sequence = eng::Tweens::CreateSequence();
    sequence.Insert(0, eng::Tweens::LocalMoveX(GetObject().GetTransform(), 1000, 0.5f));
    if (auto* group = _view.CanvasGroup.Get()) {
        eng::Ref<eng::AlphaGroup> g(group);
        sequence.Insert(0, eng::Tweens::Fade([g] { return g ? g->Alpha() : 0.f; },
                                             [g](float a) {
                                                 if (g) g->SetAlpha(a);
                                             },
                                             0.f, 0.5f));
    }
    sequence.SetLink(eng::Ref<eng::SceneObject>(&GetObject()));
    // Kept before the wait so that InitializeAndShow or OnDestroyed can kill the slide while it
    // runs.
    _hideTween = sequence;
    co_await sequence.AwaitAsync();
}

eng::Task<> PlayerElementController::ShowProfileAsync() {
    eng::Ref<PlayerElementController> self(this);
    if (!_popupController || !_currentPlayer.HasContent) co_return;
    // The profile works on this copy: a request sent from it shows on the row once it closes. The wait
    // outlives a redraw of the list (a pull redraws every row), and the outcome lands only while the row
    // still shows the same player.
    auto record = std::make_shared<PlayerDto>(_currentPlayer);
    auto shown = _popupController->ShowPopUpWithResultAsync<ProfilePopup, ProfilePopupData>(
        ProfilePopupData(record, _avatarPicture.Sprite()), {});
    co_await std::move(shown);
    // Compares user ids instead of the generation the other flows use, so a redraw with the same
    // player still takes the outcome.
    if (!self || !_currentPlayer.HasContent || _currentPlayer.UserId != record->UserId) co_return;
    // With an equal state there is nothing to show, for example when a redraw has already brought
    // the new state in.
    if (record->PlayerState == _currentPlayer.PlayerState) co_return;
    _currentPlayer.PlayerState = record->PlayerState;
    // A row in edit mode stays in it.
    SetButtons(_isEditMode ? PlayerState::Remove : record->PlayerState);
}

eng::Task<> PlayerElementController::AddFriendAsync() {
    eng::Ref<PlayerElementController> self(this);
    eng::Ref<eng::Button> button(_view.AddFriendButton.Get());
    if (!_friendsService) co_return;
    unsigned generation = _generation;
    // Disabled during the request so a second tap cannot send it again; both outcomes enable it at
    // the end, as the pooled row goes on to serve other players.
    SetInteractable({button.Get()}, false);
    PlayerDto record = _currentPlayer;
    bool added = co_await _friendsService->AddFriendAsync(record, {});
    if (!self) co_return;
    if (added) {
        // If the row was redrawn meanwhile, its state and buttons belong to the newer record and
        // stay as they are. The event is still raised, because the request did succeed.
        if (StillShows(generation)) {
            _currentPlayer.PlayerState = PlayerState::OutgoingRequest;
            SetButtons(PlayerState::OutgoingRequest);
        }
        AddFriendEvent.Raise();
    } else {
        ShowFail();
    }
    SetInteractable({button.Get()}, true);
}

eng::Task<> PlayerElementController::ChallengeAsync() {
    eng::Ref<PlayerElementController> self(this);
    eng::Ref<eng::Button> button(_view.ChallengeButton.Get());
    if (!_popupController) co_return;
    unsigned generation = _generation;
    SetInteractable({button.Get()}, false);
    auto shown = _popupController->ShowPopUpWithResultAsync<ChallengePopup, ChallengePopupData>(
        ChallengePopupData(_currentPlayer), {});
    PopupResult result = co_await std::move(shown);
    if (!self) co_return;
    if (result == PopupResult::Yes) {
        // Only the buttons change; the stored record keeps its state, so the next
        // InitializeAndShow draws whatever its own record says.
        if (StillShows(generation)) SetButtons(PlayerState::ChallengeSent);
        ChallengeEvent.Raise();
    }
    SetInteractable({button.Get()}, true);
}

eng::Task<> PlayerElementController::RemoveAsync() {
    eng::Ref<PlayerElementController> self(this);
    eng::Ref<eng::Button> button(_view.RemoveButton.Get());
    if (!_popupController || !_friendsService) co_return;
    SetInteractable({button.Get()}, false);
    // Copied before the question is asked: the row may show someone else by the time the player
    // answers, and the friend named in the popup is the one to remove.
    PlayerDto record = _currentPlayer;
    auto asked = _popupController->ShowPopUpWithResultAsync<RemovePlayerPopup, RemovePlayerPopupData>(
        RemovePlayerPopupData(record.UserName), {});
    PopupResult result = co_await std::move(asked);
    if (!self) co_return;
    if (result == PopupResult::Yes) {
        // This second wait needs its own check of self. The row does not hide itself on success;
        // RemoveEvent leaves that to whoever listens.
        bool removed = co_await _friendsService->RemoveFriendAsync(record, {});
        if (!self) co_return;
        if (removed)
            RemoveEvent.Raise();
        else
            ShowFail();
    }
    SetInteractable({button.Get()}, true);
}

eng::Task<> PlayerElementController::AcceptGiftAsync(bool andReturn) {
    eng::Ref<PlayerElementController> self(this);
    eng::Ref<eng::Button> button(andReturn ? _view.AcceptAndReturnGiftButton.Get() : _view.AcceptGiftButton.Get());
    if (!_friendsService) co_return;
    SetInteractable({button.Get()}, false);
    PlayerDto record = _currentPlayer;
    auto request = andReturn ? _friendsService->AcceptAndReturnGiftAsync(record, {})
                             : _friendsService->AcceptGiftAsync(record, {});
    bool accepted = co_await std::move(request);
    if (!self) co_return;
    if (!accepted) {
        ShowFail();
    } else {
        // Raised after the server has accepted but before the slide, while the button is still in
        // place as the point the coins start from. FinishBalanceChange follows once the row is
        // out; a refusal raises neither.
        if (auto* b = button.Get()) StartBalanceChange.Raise(b->GetObject(), GiftAmount());
        co_await HideAsync();
        if (!self) co_return;
        FinishBalanceChange.Raise();
    }
    SetInteractable({button.Get()}, true);
}

// 0: send the asked-for gift, 1: accept the friend request, 2: reject it.
eng::Task<> PlayerElementController::MoveOutAsync(int action) {
    eng::Ref<PlayerElementController> self(this);
    // Accept and reject are disabled together, so one request cannot get both answers. Sending a
    // gift involves one button, and the second stays null.
    eng::Ref<eng::Button> first(action == 0 ? _view.SendGiftButton.Get() : _view.AcceptFriendButton.Get());
    eng::Ref<eng::Button> second(action == 0 ? nullptr : _view.RejectFriendButton.Get());
    if (!_friendsService) co_return;
    SetInteractable({first.Get(), second.Get()}, false);
    // Raised before the request, unlike the balance events, so listeners know of the move during
    // the server wait too. The missing service is checked earlier, so that exit leaves no start
    // without a finish.
    StartElementMove.Raise();
    PlayerDto record = _currentPlayer;
    auto request = action == 0   ? _friendsService->SendGiftAsync(record, {})
                   : action == 1 ? _friendsService->AcceptFriendAsync(record, {})
                                 : _friendsService->RejectFriendAsync(record, {});
    bool done = co_await std::move(request);
    if (!self) co_return;
    if (done) {
        co_await HideAsync();
        if (!self) co_return;
    } else {
        ShowFail();
    }
    // Reached after success and failure alike, so a listener that holds something back from
    // StartElementMove is released even when the row stays. Only a destroyed row skips it.
    FinishElementMove.Raise();
    SetInteractable({first.Get(), second.Get()}, true);
}

// Sends a gift from a row that stays in the list, so it swaps the gift buttons in place where
// MoveOutAsync(0) slides the row away.
eng::Task<> PlayerElementController::OnOpenGiftButtonAsync() {
    eng::Ref<PlayerElementController> self(this);
    eng::Ref<eng::Button> button(_view.OpenGiftButton.Get());
    if (!_friendsService) co_return;
    unsigned generation = _generation;
    SetInteractable({button.Get()}, false);
    PlayerDto record = _currentPlayer;
    bool sent = co_await _friendsService->SendGiftAsync(record, {});
    if (!self) co_return;
    if (sent) {
        if (StillShows(generation)) {
            // The time is set on the row's own record to match the closed button shown next; the
            // next InitializeAndShow replaces it with the incoming record's time.
            _currentPlayer.LastSentGift = UtcNow();
            SetShown(_view.OpenGiftButton.Get(), false);
            SetShown(_view.ClosedGiftButton.Get(), true);
        }
    } else {
        ShowFail();
    }
    SetInteractable({button.Get()}, true);
}

}  // namespace carrom
