/*
 * Fills the tabs of the friends screen from IFriendsService and turns button presses into service
 * calls, popups or a new search. A page that becomes active has its controller read the service
 * afresh; finished row moves, popup results and the end of a search lead back to the same refresh.
 * Player lists run through a scroll that lays a fixed set of row objects over a longer list of
 * records. Gift coins take their own path: the service announces them, _unshown holds what the
 * balance does not show yet, and Collect counts it up, with flying coins where it can.
 */
#include "social/friends/ui/FriendsTabs.h"

#include <algorithm>

#include "engine/di/Resolver.h"
#include "engine/tasks/Frames.h"
#include "engine/text/Format.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "foundation/game/CurrencyType.h"
#include "foundation/game/RemoteGlobalConfig.h"
#include "foundation/game/UserSaveFile.h"
#include "framework/extras/ReactiveExtension.h"
#include "framework/extras/TaskExtensions.h"
#include "framework/ui/FailPopup.h"
#include "framework/ui/PopupController.h"
#include "menus/heavy/HeavyFeatureLoader.h"
#include "social/IFriendsService.h"
#include "social/friends/ui/FriendsPopups.h"
#include "social/friends/ui/Shown.h"

namespace carrom {
namespace {

using friends_ui::SetShown;

// Takes the records by value, so a list keeps its data whatever later happens to the service's own
// records. Each pointer is dereferenced, so none may be null.
std::vector<PlayerDto> Copies(const std::vector<PlayerDto*>& records) {
    std::vector<PlayerDto> copies;
    copies.reserve(records.size());
    for (const PlayerDto* record : records) copies.push_back(*record);
    return copies;
}

bool IsGift(PlayerState state) {
    return state == PlayerState::AcceptGift || state == PlayerState::AcceptAndReturnGift;
}

}  // namespace

// --- recycled list

void RecycledPlayerScroll::SetParts(Parts parts) {
    _topElement = parts.topElement;
    _bottomElement = parts.bottomElement;
    _scrollRect = parts.scrollRect;
    _content = parts.content;
    _playerElements.clear();
    // Row i first takes element i, so the order counts. The tab controllers subscribe to these
    // rows once, in OnCreated, so the rows have to be set before that.
    for (auto* row : parts.playerElements) _playerElements.emplace_back(row);
}

void RecycledPlayerScroll::OnCreated() {
    eng::Ref<RecycledPlayerScroll> self(this);
    if (auto* scroll = _scrollRect.Get())
        _scrollListener = scroll->OnValueChanged().AddListener([self](eng::Vec2) {
            if (auto* list = self.Get()) {
                // Rows are recycled before AfterScroll, so a subclass that follows a row sees the
                // order this scroll step leaves behind.
                list->AdjustDynamicScroll();
                list->AfterScroll();
            }
        });
}

void RecycledPlayerScroll::OnDestroyed() {
    if (auto* scroll = _scrollRect.Get()) scroll->OnValueChanged().RemoveListener(_scrollListener);
}

// Only hides the row objects. The elements and the row order stay as they were until the next
// Fill.
void RecycledPlayerScroll::ResetValues() {
    for (auto& row : _playerElements)
        if (auto* r = row.Get()) r->Hide();
}

// Translates a row object into the index of the element it shows now, which changes as rows are
// recycled. A row not in use, such as one hidden for lack of elements, gives size_t(-1), so test
// the result before indexing with it.
size_t RecycledPlayerScroll::IndexOf(const PlayerElementController& row) const {
    for (size_t i = 0; i < _dynamicList.size(); ++i)
        if (_dynamicList[i].Get() == &row) return _shownIndex[i];
    return size_t(-1);
}

// _dynamicList holds the rows in use from top to bottom and _shownIndex the element each one
// shows; the two must change together. With 12 elements and 9 rows, the rows take elements 0 to 8
// and the others come in by recycling. With fewer elements than rows, the surplus rows are hidden
// and stay out of both lists.
void RecycledPlayerScroll::Fill(std::vector<PlayerDto> elements) {
    _elements = std::move(elements);
    _dynamicList.clear();
    _shownIndex.clear();
    const float p = float(_scrollElementOffset);
    const float n = float(_elements.size());
    if (auto* content = _content.Get()) {
        eng::Vec2 size = content->SizeDelta();
        // The size grows by one row offset for each element beyond seven and stops at minus half
        // an offset. With an offset of 100, ten elements give 300, seven give 0, and three give
        // -50 rather than -400.
        content->SetSizeDelta({size.x, std::max(p * (n - 7), -p / 2)});
    }
    // Both lists are empty here, so if this move raises the scroll listener, AdjustDynamicScroll
    // returns early and does not recycle rows of the previous contents.
    if (auto* scroll = _scrollRect.Get()) scroll->SetNormalizedPosition({1, 1});
    for (size_t i = 0; i < _playerElements.size(); ++i) {
        auto* row = _playerElements[i].Get();
        if (!row) continue;
        if (i < _elements.size()) {
            // With an offset of 100, row 0 sits at -50 and row 1 at -150. Recycling stays on this
            // grid because it places a row exactly one offset from its new neighbour.
            row->GetObject().GetTransform().SetLocalPosition({0, -(float(i) + 0.5f) * p, 0});
            _dynamicList.emplace_back(row);
            _shownIndex.push_back(i);
            row->InitializeAndShow(_elements[i], EditModeAt(i));
            Shown(i, *row);
        } else {
            row->Hide();
        }
    }
}

// Moves at most one row per direction in a call, so a long scroll is followed over several calls.
// Edges and rows are compared in world space, since the rows move with the content, while new
// places are set in local space.
void RecycledPlayerScroll::AdjustDynamicScroll() {
    // Too few rows in use means there is none to spare. The limit of four also guards the read of
    // _dynamicList[3] below.
    if (_dynamicList.size() <= size_t(_elementsCount) || _dynamicList.size() < 4) return;
    const float p = float(_scrollElementOffset);
    auto worldY = [](eng::Component& c) { return c.GetObject().GetTransform().Position().y; };
    auto* top = _topElement.Get();
    auto* bottom = _bottomElement.Get();
    // Scrolling down: the row fourth from the top has passed the top edge.
    auto* fourth = _dynamicList[3].Get();
    if (top && fourth && worldY(*fourth) > worldY(*top) + 1 && _shownIndex.back() + 1 < _elements.size()) {
        auto row = _dynamicList.front();
        float lastY = _dynamicList.back()->GetObject().GetTransform().LocalPosition().y;
        // With an offset of 100 and elements 0 to 8 shown, the front row moves from -50 to -950,
        // below the last row at -850, and takes element 9. The position is read before the lists
        // change, while back() is still the old last row.
        size_t index = _shownIndex.back() + 1;
        _dynamicList.erase(_dynamicList.begin());
        _shownIndex.erase(_shownIndex.begin());
        _dynamicList.push_back(row);
        _shownIndex.push_back(index);
        if (auto* r = row.Get()) {
            r->GetObject().GetTransform().SetLocalPosition({0, lastY - p, 0});
            r->InitializeAndShow(_elements[index], EditModeAt(index));
            Shown(index, *r);
        }
    }
    // Scrolling up: the last row has gone below the bottom edge.
    auto* last = _dynamicList.back().Get();
    // The front index must be above 0, as there is nothing to show before element 0 and the
    // subtraction below would wrap around.
    if (bottom && last && worldY(*last) < worldY(*bottom) - 15 && _shownIndex.front() > 0) {
        auto row = _dynamicList.back();
        float firstY = _dynamicList.front()->GetObject().GetTransform().LocalPosition().y;
        // The mirror case: with elements 1 to 9 shown, the last row moves to one offset above the
        // first, from -950 to -50, and takes element 0.
        size_t index = _shownIndex.front() - 1;
        _dynamicList.pop_back();
        _shownIndex.pop_back();
        _dynamicList.insert(_dynamicList.begin(), row);
        _shownIndex.insert(_shownIndex.begin(), index);
        if (auto* r = row.Get()) {
            r->GetObject().GetTransform().SetLocalPosition({0, firstY + p, 0});
            r->InitializeAndShow(_elements[index], EditModeAt(index));
            Shown(index, *r);
        }
    }
}

// The delimiter belongs to the first element without content; -1 means that all elements have
// content, or that there are none, and keeps the delimiter hidden.
void ChallengeScroll::SetScrollViewValues(std::vector<PlayerDto> elements, bool isEditMode) {
    _isEditMode = isEditMode;
    _delimiterIndex = -1;
    for (size_t i = 0; i < elements.size(); ++i)
        if (!elements[i].HasContent) {
            _delimiterIndex = int(i);
            break;
        }
    // The scan above has to come first, because the elements are moved away here. The delimiter
    // comes last, because it looks up its row in the order that Fill sets up.
    Fill(std::move(elements));
    SetDelimiterState();
}

// Finds the row that shows the delimiter's element at the moment. It gives null when that element
// is scrolled out of the rows in use, although the delimiter index itself is valid.
eng::SceneObject* ChallengeScroll::DelimiterTarget() const {
    if (_delimiterIndex < 0) return nullptr;
    for (size_t i = 0; i < _dynamicList.size(); ++i)
        if (_shownIndex[i] == size_t(_delimiterIndex))
            if (auto* row = _dynamicList[i].Get()) return &row->GetObject();
    return nullptr;
}

void ChallengeScroll::AfterScroll() {
    SetDelimiterState();
}

void ChallengeScroll::SetDelimiterState() {
    auto* delimiter = _delimiter.Get();
    if (!delimiter) return;
    eng::SceneObject* target = DelimiterTarget();
    // The delimiter is not attached to the row but copies its world position, so this has to run
    // again after each scroll step and each fill.
    if (target) delimiter->GetTransform().SetPosition(target->GetTransform().Position());
    SetShown(delimiter, target != nullptr);
}

// --- inbox

void InboxTabController::Construct(eng::Resolver& resolver) {
    // The methods below test these pointers before they use them, so a missing service leaves the
    // tab partly idle.
    _popupController = resolver.TryGet<PopupController>();
    _friendsService = resolver.TryGet<IFriendsService>();
    _userSaveFile = resolver.TryGet<UserSaveFile>();
    _remoteGlobalConfig = resolver.TryGet<RemoteGlobalConfig>();
}

void InboxTabController::OnCreated() {
    eng::Ref<InboxTabController> self(this);
    if (auto* accept = _view.AcceptAllButton.Get())
        _listeners.Add(accept, [self] {
            if (auto* tab = self.Get()) eng::Forget(tab->OnAcceptButtonAsync());
        });
    if (auto* request = _view.RequestButton.Get())
        _listeners.Add(request, [self] {
            if (auto* tab = self.Get()) eng::Forget(tab->OnRequestButtonAsync());
        });
    if (_friendsService)
        _credited = _friendsService->GiftsCredited().Subscribe([self](int amount) {
            if (auto* tab = self.Get()) tab->CountUpGifts(amount);
        });
    if (auto* list = _view.InboxScroll.Get()) {
        // A row reports its own progress: the start of its move blocks input, a balance change
        // sends the coins off, and either finish event runs Initialize, which refills the list and
        // lifts the blocker.
        for (auto& ref : list->PlayerElements()) {
            auto* row = ref.Get();
            if (!row) continue;
            _rowSubscriptions.push_back(row->StartElementMove.Subscribe([self] {
                if (auto* tab = self.Get()) tab->SetBlocker(true);
            }));
            // The service has booked the gift; its coins fly from the row's button as the row slides out.
            _rowSubscriptions.push_back(row->StartBalanceChange.Subscribe([self](eng::SceneObject& start, int amount) {
                if (auto* tab = self.Get()) tab->CollectGift(start, amount);
            }));
            for (auto* finished : {&row->FinishBalanceChange, &row->FinishElementMove})
                _rowSubscriptions.push_back(finished->Subscribe([self] {
                    if (auto* tab = self.Get()) tab->Initialize();
                }));
        }
    }
}

void InboxTabController::OnDestroyed() {
    for (auto& subscription : _rowSubscriptions) subscription.Dispose();
    _rowSubscriptions.clear();
    _credited.Dispose();
    _listeners.Clear();
    // A count-up cut short, or one not begun, shows the whole balance.
    _collection.Complete();
    // Complete has brought the running count-up to its end, and Collect had already taken that
    // part out of _unshown, so what is left here is not shown twice.
    if (_userSaveFile && _unshown > 0) _userSaveFile->ShowPending(CurrencyType::Coins, _unshown);
    _unshown = 0;
}

void InboxTabController::SetBlocker(bool shown) {
    SetShown(_view.Blocker.Get(), shown);
}

void InboxTabController::Clear() {
    if (auto* list = _view.InboxScroll.Get()) list->ResetValues();
}

// Rebuilds the tab from the service's present state and can be called at any time. It also ends
// the blocked state that a row move or accept all began.
void InboxTabController::Initialize() {
    Clear();
    SetBlocker(false);
    if (!_friendsService) return;
    if (!_friendsService->HasInbox()) {
        // With an empty inbox the tab offers to request gifts if the service allows it, and
        // otherwise shows the plain empty message.
        bool canRequest = _friendsService->CanRequestGifts();
        SetShown(_view.EmptyInboxContainer.Get(), !canRequest);
        SetShown(_view.RequestContainer.Get(), canRequest);
        SetShown(_view.RequestButton.Get(), canRequest);
        SetShown(_view.CollectContainer.Get(), false);
        SetShown(_view.InfoContainer.Get(), true);
        return;
    }
    const auto& culture = eng::text::Culture::Invariant();
    int friendsCount = _friendsService->InboxFriends();
    SetShown(_view.FriendsContainer.Get(), friendsCount > 0);
    if (auto* text = _view.FriendsText.Get(); text && friendsCount > 0)
        text->SetText(eng::text::Format(culture, "x {0}", friendsCount));
    int gifts = _friendsService->InboxGifts();
    SetShown(_view.GiftContainer.Get(), gifts > 0);
    if (auto* text = _view.GiftsText.Get(); text && gifts > 0)
        text->SetText(eng::text::Format(culture, "x {0}", gifts));
    if (auto* accept = _view.AcceptAllButton.Get()) accept->SetInteractable(true);
    if (auto* list = _view.InboxScroll.Get()) list->SetScrollViewValues(Copies(_friendsService->GetInbox()));
    SetShown(_view.CollectContainer.Get(), true);
    SetShown(_view.InfoContainer.Get(), false);
}

void InboxTabController::CountUpGifts(int amount) {
    if (!_userSaveFile || amount <= 0) return;
    // The coins are booked and saved by the service; the part it held back waits to fly from where the
    // gift was taken: the row's button (its collection comes once the row's action ends) or accept all.
    const int held = std::min(amount, _userSaveFile->PendingBalance(CurrencyType::Coins) - _unshown);
    if (held <= 0) return;
    _unshown += held;
    // During accept all the amount just adds up, since OnAcceptButtonAsync collects the sum.
    // Otherwise this timer is the fallback if no row comes to collect it.
    if (!_accepting) eng::Forget(CountUpUnflownAsync());
}

void InboxTabController::CollectGift(eng::SceneObject& start, int amount) {
    SetBlocker(true);
    Collect(&start, amount);
}

// Shows up to `amount` of the waiting coins on the balance. `start` is where the coins fly from;
// with null the balance counts up at once and nothing flies.
void InboxTabController::Collect(eng::SceneObject* start, int amount) {
    auto* balance = _userSaveFile ? _userSaveFile->GetCurrencyProperty(CurrencyType::Coins) : nullptr;
    if (!balance || amount <= 0) return;
    // A collection still running ends on its balance at once.
    _collection.Complete();
    // The amount is capped by what waits, so coins that were already collected are not added
    // twice: 50 asked with 30 waiting shows 30.
    const int held = std::min(amount, _unshown);
    _unshown -= held;
    auto sequence = eng::Tweens::CreateSequence();
    sequence.Pause();
    // Without coins in the air there is nothing to wait for.
    auto* prize = _cardPrize.Get();
    auto* target = _prizeTarget.Get();
    const bool flies = prize && target && start;
    // The target is taken from the present value, which is why the earlier collection had to be
    // completed first. At 110 on the way from 100 to 130, adding 20 would otherwise end at 130
    // instead of 150. With nothing held, the coins can still fly but the balance is not touched.
    if (held > 0)
        sequence.Insert(flies ? _collectionDelay : 0.f,
                        ReactiveExtension::TweenValue(*balance, balance->Value() + held, _collectionDuration));
    if (flies) {
        prize->Initialize(start->GetTransform());
        prize->MoveReward(sequence, target->GetTransform());
    }
    sequence.Play();
    _collection = sequence;
}

eng::Task<> InboxTabController::CountUpUnflownAsync() {
    eng::Ref<InboxTabController> self(this);
    // _flightWait is in seconds and the delay in milliseconds, so 0.5 waits 500. The wait is tied
    // to the controller's lifetime, hence the test of self after it.
    co_await TaskExtensions::SafeAsync(eng::DelayAsync(eng::LifetimeOwner(self), int(_flightWait * 1000)));
    if (!self) co_return;
    // A row may have collected the coins during the wait, which leaves nothing to do. If accept
    // all has begun, the coins are left to its flight.
    if (!_accepting && _unshown > 0) Collect(nullptr, _unshown);
}

eng::Task<> InboxTabController::OnAcceptButtonAsync() {
    eng::Ref<InboxTabController> self(this);
    if (!_friendsService) co_return;
    std::vector<std::string> gifts;
    // Read before the accept call, because the inbox may have changed by the time it ends.
    for (const PlayerDto* record : _friendsService->GetInbox())
        if (IsGift(record->PlayerState)) gifts.push_back(record->UserId);
    eng::Ref<eng::Button> accept(_view.AcceptAllButton.Get());
    if (auto* button = accept.Get()) button->SetInteractable(false);
    // Set before the request starts, because gifts can be credited while it runs. CountUpGifts
    // then starts no timers, and gifts of 20 and 30 fly as one collection of 50.
    _accepting = true;
    // Each gift the server confirms is booked by the service as its answer comes (and counted up here).
    auto acceptAll = _friendsService->AcceptAllAsync({});
    co_await std::move(acceptAll);
    if (!self) co_return;
    // Keeps input out while the coins fly and the rows leave; Initialize lifts the blocker below.
    if (!gifts.empty()) SetBlocker(true);
    // The coins of every gift the server gave fly from the button together.
    if (auto* button = accept.Get(); button && _unshown > 0) Collect(&button->GetObject(), _unshown);
    co_await HideAllAsync();
    if (!self) co_return;
    // From here on, a newly credited gift starts its own delayed count-up again.
    _accepting = false;
    Initialize();
    // Entries still in the inbox after accept all are reported to the player.
    if (_friendsService->HasInbox() && _popupController) eng::Forget(_popupController->ShowPopUpAsync<FailPopup>({}));
    // Initialize enables the button only when the inbox has entries, so the empty case is covered
    // here.
    if (auto* button = accept.Get()) button->SetInteractable(true);
}

// Starts the rows' slides 100 ms apart without waiting for each to end, so they overlap. The
// method returns 100 ms after the last step, whether or not that slide is over.
eng::Task<> InboxTabController::HideAllAsync() {
    eng::Ref<InboxTabController> self(this);
    auto* list = _view.InboxScroll.Get();
    if (!list) co_return;
    // A copy, so the loop does not depend on the list object across the waits.
    auto rows = list->PlayerElements();
    for (auto& row : rows) {
        // Hidden rows start no slide but still take their 100 ms: eight rows last about 800 ms
        // however many are visible.
        if (auto* r = row.Get(); r && r->GetObject().ActiveInHierarchy()) eng::Forget(r->HideAsync());
        co_await TaskExtensions::SafeAsync(eng::DelayAsync(eng::LifetimeOwner(self), 100));
        if (!self) co_return;
    }
}

eng::Task<> InboxTabController::OnRequestButtonAsync() {
    eng::Ref<InboxTabController> self(this);
    if (!_popupController) co_return;
    auto shown = _popupController->ShowPopUpWithResultAsync<GiftsPopup, GiftsPopupData>(
        GiftsPopupData(GiftPopupType::Request), {});
    co_await std::move(shown);
    // The popup's result has arrived, and requests made there may have changed what the tab can
    // offer.
    if (auto* tab = self.Get()) tab->Initialize();
}

void InboxTabPage::SetActive(bool value) {
    // Shown first: a page never shown before takes its services as it first comes up.
    TabPage::SetActive(value);
    if (value)
        if (auto* controller = _controller.Get()) controller->Initialize();
}

void InboxTabButton::Construct(eng::Resolver& resolver) {
    _friendsService = resolver.TryGet<IFriendsService>();
}

void InboxTabButton::OnCreated() {
    TabButton::OnCreated();
    eng::Ref<InboxTabButton> self(this);
    _selected = IsSelected.Subscribe([self](const bool&) {
        if (auto* button = self.Get()) button->Refresh();
    });
}

void InboxTabButton::OnDestroyed() {
    _selected.Dispose();
    TabButton::OnDestroyed();
}

// Lit only while the inbox has entries and its tab is not the selected one. The selection triggers
// this by itself; after a change of the inbox somebody has to call it.
void InboxTabButton::Refresh() {
    bool waiting = _friendsService && _friendsService->HasInbox();
    SetShown(_greenIndicator.Get(), waiting && !IsSelected.Value());
}

// --- gifts

void GiftsTabController::Construct(eng::Resolver& resolver) {
    _popupController = resolver.TryGet<PopupController>();
    _friendsService = resolver.TryGet<IFriendsService>();
}

// Has to come before OnCreated, which attaches the button listeners once.
void GiftsTabController::SetView(eng::Button* sendButton, eng::Button* requestButton, eng::Text* infoText) {
    _sendButton = sendButton;
    _requestButton = requestButton;
    _infoText = infoText;
}

void GiftsTabController::OnCreated() {
    eng::Ref<GiftsTabController> self(this);
    for (bool send : {true, false}) {
        auto* button = send ? _sendButton.Get() : _requestButton.Get();
        if (button)
            _listeners.Add(button, [self, send] {
                if (auto* tab = self.Get()) eng::Forget(tab->OpenAsync(send));
            });
    }
}

void GiftsTabController::OnDestroyed() {
    _listeners.Clear();
}

void GiftsTabController::SetInfoText() {
    auto* text = _infoText.Get();
    if (!text || !_friendsService) return;
    if (!_friendsService->HasMutualFriends()) {
        text->SetText(_noFriendsText);
        return;
    }
    bool send = _friendsService->CanSendGifts();
    bool request = _friendsService->CanRequestGifts();
    // The text names the limit that has been reached: if only sending is possible, it is the
    // request limit that is shown, and the other way round.
    text->SetText(send && request ? _youCanSendText
                  : send          ? _requestLimitText
                  : request       ? _sendLimitText
                                  : _sendAndRequestLimitText);
}

void GiftsTabController::SetButtons() {
    // False also without a service, so the calls below are reached only with a valid pointer.
    bool friends = _friendsService && _friendsService->HasMutualFriends();
    SetShown(_sendButton.Get(), friends && _friendsService->CanSendGifts());
    SetShown(_requestButton.Get(), friends && _friendsService->CanRequestGifts());
}

eng::Task<> GiftsTabController::OpenAsync(bool send) {
    eng::Ref<GiftsTabController> self(this);
    if (!_popupController) co_return;
    auto shown = _popupController->ShowPopUpWithResultAsync<GiftsPopup, GiftsPopupData>(
        GiftsPopupData(send ? GiftPopupType::Send : GiftPopupType::Request), {});
    co_await std::move(shown);
    // Sends or requests made in the popup can change the limits, so text and buttons are worked
    // out again.
    if (auto* tab = self.Get()) tab->Initialize();
}

void GiftsTabPage::SetActive(bool value) {
    // Shown first: a page never shown before takes its services as it first comes up.
    TabPage::SetActive(value);
    if (value)
        if (auto* controller = _controller.Get()) controller->Initialize();
}

// --- challenge

void ChallengeTabController::Construct(eng::Resolver& resolver) {
    _friendsService = resolver.TryGet<IFriendsService>();
    _eventBus = resolver.TryGet<IEventBus>();
}

void ChallengeTabController::OnCreated() {
    eng::Ref<ChallengeTabController> self(this);
    if (auto* edit = _view.EditButton.Get())
        _listeners.Add(edit, [self] {
            if (auto* tab = self.Get()) {
                // The rows receive their edit state only when the list is filled, so the switch
                // needs a full refresh, which also brings the list back to its start.
                tab->_isEditMode = !tab->_isEditMode;
                tab->RefreshScrollView();
            }
        });
    if (auto* add = _view.AddFriendButton.Get())
        _listeners.Add(add, [] {
            if (auto* loader = HeavyFeatureLoader::Instance())
                eng::Forget(loader->LoadAsync(std::string(SearchScreenName)));
        });
    if (auto* search = _view.SearchPanel.Get()) {
        auto handler = [self](const std::string& text) {
            if (auto* tab = self.Get()) tab->SearchFriendsList(text);
        };
        // Both events run the same handler. The end of an edit may repeat the last text, which
        // just filters the list once more.
        _valueChanged = search->OnValueChangedEvent.Subscribe(handler);
        _endEdit = search->OnEndEditEvent.Subscribe(handler);
    }
    if (auto* list = _view.ChallengeScroll.Get())
        for (auto& ref : list->PlayerElements())
            if (auto* row = ref.Get())
                _rowSubscriptions.push_back(row->RemoveEvent.Subscribe([self] {
                    if (auto* tab = self.Get()) tab->RefreshScrollView();
                }));
    if (_eventBus) {
        _closeSearch = _eventBus->Subscribe<CloseSearchMessage>([self] {
            if (auto* tab = self.Get()) tab->Initialize();
        });
        _subscribed = true;
    }
}

void ChallengeTabController::OnDestroyed() {
    _listeners.Clear();
    _valueChanged.Dispose();
    _endEdit.Dispose();
    for (auto& subscription : _rowSubscriptions) subscription.Dispose();
    _rowSubscriptions.clear();
    // _closeSearch holds a subscription only if OnCreated had an event bus, which is what
    // _subscribed records.
    if (_subscribed && _eventBus) _eventBus->Unsubscribe<CloseSearchMessage>(_closeSearch);
    _subscribed = false;
}

// Drops the search and the edit mode and hides the rows, but leaves the messages and the container
// as they are; RefreshScrollView sets those.
void ChallengeTabController::Clear() {
    _searchInput.reset();
    _isEditMode = false;
    if (auto* list = _view.ChallengeScroll.Get()) list->ResetValues();
}

void ChallengeTabController::Initialize() {
    Clear();
    if (auto* search = _view.SearchPanel.Get()) search->RestoreSearch();
    // The emptied box has set the search text to empty: back to none, as after Clear.
    _searchInput.reset();
    RefreshScrollView();
}

void ChallengeTabController::SearchFriendsList(const std::string& text) {
    _searchInput = text;
    RefreshScrollView();
}

// Shows exactly one of four states: no connection, the list, no match for the search, or no
// friends. The order of the tests matters, because an empty list says nothing until the friends
// have been retrieved.
void ChallengeTabController::RefreshScrollView() {
    if (!_friendsService) return;
    auto elements = Copies(_friendsService->GetFriends(_searchInput.value_or("")));
    auto* list = _view.ChallengeScroll.Get();
    if (!_friendsService->IsFriendsRetrieved()) {
        SetShown(_view.ConnectionMessage.Get(), true);
        SetShown(_view.NoFriendsMessage.Get(), false);
        SetShown(_view.NoFriendsFoundMessage.Get(), false);
        SetShown(_view.ChallengeContainer.Get(), false);
    } else if (!elements.empty()) {
        SetShown(_view.ChallengeContainer.Get(), true);
        SetShown(_view.ConnectionMessage.Get(), false);
        SetShown(_view.NoFriendsMessage.Get(), false);
        SetShown(_view.NoFriendsFoundMessage.Get(), false);
        if (list) list->SetScrollViewValues(std::move(elements), _isEditMode);
    } else {
        // An empty result with mutual friends means that the search matched nobody; without them
        // there was nobody to find.
        bool friends = _friendsService->HasMutualFriends();
        SetShown(_view.NoFriendsFoundMessage.Get(), friends);
        SetShown(_view.NoFriendsMessage.Get(), !friends);
        SetShown(_view.ConnectionMessage.Get(), false);
        SetShown(_view.ChallengeContainer.Get(), false);
    }
    bool friends = _friendsService->HasMutualFriends();
    // The edit button is disabled in this case, so the player could not leave edit mode, and it
    // would still be on when friends appear.
    if (!friends) _isEditMode = false;
    if (auto* edit = _view.EditButton.Get()) edit->SetInteractable(friends);
}

void ChallengeTabPage::SetActive(bool value) {
    TabPage::SetActive(value);
    // Until _isReady is set, showing the page only switches the page itself and leaves the list
    // unfilled.
    if (value && _isReady)
        if (auto* controller = _controller.Get()) controller->Initialize();
}

}  // namespace carrom
