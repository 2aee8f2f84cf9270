/*
 * Runs the player search screen from opening to closing. A press on the search button sends the
 * panel's text to the friends service, and the answer is spread over a fixed set of rows or
 * replaced by the "no users" object. The cancellation source _cts ties this together: a new
 * search, the clear button, closing and destruction cancel it first, so a late answer finds its
 * token cancelled and leaves the view alone. FriendsSearch resets the controller before showing
 * it, on the first open and on later ones.
 */
#include "social/search/FriendsSearch.h"

#include <algorithm>
#include <cctype>

#include "engine/core/SceneObject.h"
#include "engine/di/Resolver.h"
#include "engine/log/Log.h"
#include "engine/tween/Tweens.h"

namespace carrom {

namespace {

// An empty text counts as blank too, since all_of is true for an empty range. The characters go in
// as unsigned char because isspace is undefined for negative values, which bytes of non-English
// letters may have.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
}

}  // namespace

void FriendsSearchController::Construct(eng::Resolver& resolver) {
    ScreenViewControllerBack<FriendsSearchView>::Construct(resolver);
    // Each service may come back null, so the methods below test it before use.
    _userSaveFile = resolver.TryGet<UserSaveFile>();
    _friendsService = resolver.TryGet<IFriendsService>();
    _eventBus = resolver.TryGet<IEventBus>();
    _remoteGlobalConfig = resolver.TryGet<RemoteGlobalConfig>();
    // The game's one share sheet, bound at start-up.
    if (auto share = resolver.TryGet<ShareService>()) _shareService = share.get();
}

void FriendsSearchController::OnCreated() {
    ScreenViewControllerBack<FriendsSearchView>::OnCreated();
    auto* view = View();
    if (!view) return;
    // The handlers hold a bare `this`, so the ids are kept for OnDestroyed to take them off again.
    if (auto* b = view->SearchButton()) _search = b->OnClick().AddListener([this] { OnSearchButtonListener(); });
    if (auto* b = view->InviteFriendsButton()) _invite = b->OnClick().AddListener([this] { InviteFriends(); });
    if (auto* b = view->NoticeButton()) _notice = b->OnClick().AddListener([this] { HideNotice(); });
    if (auto* panel = view->GetSearchPanel()) {
        _clear = panel->OnClearEvent.Subscribe([this] { OnClearSearch(); });
        // Selecting the field folds the tooltip away.
        _select = panel->OnSelectEvent.Subscribe([this] { HideTooltip(); });
    }
}

void FriendsSearchController::OnDestroyed() {
    CancelSearch();
    if (auto* view = View()) {
        if (auto* b = view->SearchButton()) b->OnClick().RemoveListener(_search);
        if (auto* b = view->InviteFriendsButton()) b->OnClick().RemoveListener(_invite);
        if (auto* b = view->NoticeButton()) b->OnClick().RemoveListener(_notice);
    }
    _clear.Dispose();
    _select.Dispose();
    ScreenViewControllerBack<FriendsSearchView>::OnDestroyed();
}

void FriendsSearchController::Initialize() {
    auto* view = View();
    if (!view) return;
    if (auto* scroll = view->ScrollRect()) scroll->SetNormalizedPosition({0, 1});
    // Flat in x and y but not in z, so that ShowTooltip can grow it from nothing.
    if (auto* tooltip = view->Tooltip()) tooltip->GetTransform().SetLocalScale({0, 0, 1});
    if (auto* info = view->Info()) info->SetActive(true);
    if (auto* none = view->NoUsers()) none->SetActive(false);
    HideNotice();
    if (auto* text = view->YourUserId())
        text->SetPlainText("Your Username is " + (_userSaveFile ? _userSaveFile->Data().profile.name.Value() : ""));
}

// The tooltip waits for the base class to finish showing the screen. The controller may be
// destroyed during that wait, hence the check of `self` before touching it.
eng::Task<> FriendsSearchController::ShowAsync() {
    eng::Ref<FriendsSearchController> self(this);
    auto show = ScreenViewControllerBack<FriendsSearchView>::ShowAsync();
    co_await std::move(show);
    if (self) ShowTooltip();
}

void FriendsSearchController::ShowTooltip() {
    if (auto* view = View())
        if (auto* tooltip = view->Tooltip())
            eng::Tweens::Scale(tooltip->GetTransform(), 1.0f, 0.3f).SetEase(eng::Ease::OutBack);
}

void FriendsSearchController::HideTooltip() {
    if (auto* view = View())
        if (auto* tooltip = view->Tooltip())
            eng::Tweens::Scale(tooltip->GetTransform(), 0.0f, 0.3f).SetEase(eng::Ease::InBack);
}

void FriendsSearchController::InviteFriends() {
    if (!_remoteGlobalConfig) return;
    if (auto* share = _shareService.Get()) {
        const auto& friends = _remoteGlobalConfig->Data().FriendsConfig;
        eng::Ref<FriendsSearchController> self(this);
        // Without a mail program the player passes the invitation on by hand.
        std::string text = NotSharedText + friends.InviteMessage + " " + friends.PlayMarketUrl;
        // The callback may run after this method has returned, so it takes the text by value and
        // reaches the controller through a Ref. If another share is still running, the service
        // drops this call and the callback never runs.
        share->ShareText(friends.InviteMessage, friends.PlayMarketUrl, [self, text] {
            if (auto* controller = self.Get()) controller->ShowNotice(text);
        });
    }
}

void FriendsSearchController::ShowNotice(const std::string& text) {
    auto* view = View();
    if (!view || !view->Notice()) return;
    if (auto* label = view->NoticeText()) label->SetPlainText(text);
    view->Notice()->SetActive(true);
}

void FriendsSearchController::HideNotice() {
    if (auto* view = View())
        if (auto* notice = view->Notice()) notice->SetActive(false);
}

void FriendsSearchController::OnSearchButtonListener() {
    auto* view = View();
    if (!view || !view->GetSearchPanel() || !view->GetSearchPanel()->SearchInput()) return;
    OnSearchButtonListener(view->GetSearchPanel()->SearchInput()->GetText());
}

// A blank text returns before anything is touched, so a press on an empty field neither closes the
// notice nor stops a search under way. CancelSearch must come before the new source is made, or it
// would cancel the search just being started.
void FriendsSearchController::OnSearchButtonListener(const std::string& searchInput) {
    if (IsBlank(searchInput)) return;
    HideNotice();
    CancelSearch();
    _cts = eng::CancellationTokenSource();
    eng::Forget(SearchAsync(searchInput, _cts->Token()));
}

// Cancels before dropping the source, so that a running SearchAsync sees its token cancelled.
// Without a source it does nothing, so it can be called repeatedly.
void FriendsSearchController::CancelSearch() {
    if (_cts) _cts->Cancel();
    _cts.reset();
}

// Takes the text by value because the coroutine goes on after the caller's string is gone.
eng::Task<> FriendsSearchController::SearchAsync(std::string searchInput, eng::CancellationToken token) {
    auto* view = View();
    if (!view || !_friendsService) co_return;
    // Looks at the field as it is now, not at the argument: a text passed in by a caller is not
    // sent while the field is blank.
    if (auto* panel = view->GetSearchPanel(); panel && panel->SearchInput() && IsBlank(panel->SearchInput()->GetText()))
        co_return;
    eng::Ref<FriendsSearchController> self(this);
    std::optional<GlobalSearchResponse> answer;
    try {
        auto request = _friendsService->MakeSearchRequestAsync(searchInput, token);
        answer = co_await std::move(request);
    } catch (const eng::OperationCanceledException&) {
        // Whoever cancelled has already put the screen in order or started a newer search, so no
        // notice is shown.
        co_return;
    } catch (const std::exception& error) {
        // Goes on with `answer` still empty, which the check below turns into the notice.
        eng::EngineLog::Warning(std::string("FriendsSearch: the search failed: ") + error.what());
    }
    // The request may finish although it was cancelled, so the token is tested here as well as in
    // the catch.
    if (token.IsCancellationRequested() || !self) co_return;
    // No answer at all (a failure, a null body) keeps the rows the screen showed, and says that the
    // server did not answer; an answer without its list found nobody.
    if (!answer) {
        ShowNotice(SearchFailedText);
        co_return;
    }
    // Fetched again, because the view may have gone during the wait.
    view = View();
    if (!view) co_return;
    // Has to outlive `players`, which refers to it when the answer has no list.
    const std::vector<PlayerDto> none;
    const auto& players = answer->Players ? *answer->Players : none;
    const auto& rows = view->Players();
    if (!players.empty()) {
        if (auto* o = view->NoUsers()) o->SetActive(false);
        if (auto* o = view->Info()) o->SetActive(false);
        // The number of rows limits what is shown. With 20 rows, 3 players fill rows 0 to 2 and
        // hide the other 17, while 25 players leave the last five out.
        for (size_t i = 0; i < rows.size(); ++i) {
            if (!rows[i]) continue;
            if (i < players.size())
                rows[i]->InitializeAndShow(players[i], false);
            else
                rows[i]->Hide();
        }
        if (auto* scroll = view->ScrollRect()) scroll->SetNormalizedPosition({0, 1});
    } else {
        HideElements();
        if (auto* o = view->Info()) o->SetActive(false);
        if (auto* o = view->NoUsers()) o->SetActive(true);
    }
}

// By the time this runs the panel has already emptied its field, so only the request, the notice
// and the rows are left to deal with.
void FriendsSearchController::OnClearSearch() {
    CancelSearch();
    HideNotice();
    if (auto* view = View())
        if (auto* o = view->Info()) o->SetActive(true);
    HideElements();
}

void FriendsSearchController::HideElements() {
    if (auto* view = View())
        for (auto* row : view->Players())
            if (row) row->Hide();
}

// This is a plain function, not a coroutine: the clean-up and the message happen during the call,
// before the base class starts to hide the screen.
eng::Task<> FriendsSearchController::HideAsync() {
    CancelSearch();
    HideElements();
    if (auto* view = View())
        if (auto* panel = view->GetSearchPanel()) panel->RestoreSearch();
    if (_eventBus) _eventBus->Post(CloseSearchMessage{});
    return ScreenViewControllerBack<FriendsSearchView>::HideAsync();
}

// Keeps the loading screen for later opens and then takes the same path as they do. The token
// passed in is not used.
eng::Task<> FriendsSearch::InitiateContext(LoadingScreenController& loadingScreen, eng::CancellationToken) {
    _loadingScreenController = &loadingScreen;
    return RefreshContext(loadingScreen, {});
}

// Uses the loading screen stored by InitiateContext rather than its own argument, so
// InitiateContext has to run first for it to be hidden. Initialize comes before that, so the
// player does not see the previous state uncovered.
eng::Task<> FriendsSearch::RefreshContext(LoadingScreenController&, eng::CancellationToken) {
    eng::Ref<FriendsSearchController> controller = _controller;
    if (auto* c = controller.Get()) c->Initialize();
    if (auto* loading = _loadingScreenController.Get()) loading->Hide();
    if (auto* c = controller.Get()) {
        auto show = c->ShowAsync();
        co_await std::move(show);
    }
}

}  // namespace carrom
