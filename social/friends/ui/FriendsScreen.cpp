/*
 * Builds the friends page and its popups from code and keeps the open page fresh with repeated
 * pulls from the friends service. FriendsScreen registers popup templates in the asset catalog,
 * names them to the popup controller and assembles the three tabs. FriendsPage turns being
 * switched on or off into the controller's show and hide. Showing redraws the open tab and starts
 * a pull loop, which asks for the friends, redraws and waits; hiding or destroying cancels its
 * token. The builders create child widgets first and then hand them to their controllers as views
 * or parts, so a controller is complete once its builder returns.
 */
#include "social/friends/ui/FriendsScreen.h"

#include <algorithm>

#include "chests/widgets/CardPrize.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/di/ProjectContext.h"
#include "engine/di/Resolver.h"
#include "engine/render/AlphaGroup.h"
#include "engine/render/InlineSpriteSet.h"
#include "engine/tasks/Frames.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollSnap.h"
#include "engine/ui/ScrollView.h"
#include "foundation/game/RemoteGlobalConfig.h"
#include "framework/extras/TaskExtensions.h"
#include "framework/ui/FailPopup.h"
#include "framework/ui/PopupButton.h"
#include "framework/ui/PopupController.h"
#include "match/ui/ViewLayout.h"
#include "menus/look/MenuLook.h"
#include "menus/popups/GamePopups.h"
#include "menus/road/LeagueButton.h"
#include "menus/road/RoadKit.h"
#include "menus/tabs/TabPanel.h"
#include "season/leagues/LeagueConfig.h"
#include "season/leagues/LeagueInfo.h"
#include "server/auth/IAuthenticationService.h"
#include "social/IFriendsService.h"
#include "social/friends/ui/FriendsPopups.h"
#include "social/friends/ui/FriendsTabs.h"

namespace carrom {

using namespace menu_look;

// --- controller

void FriendsController::Construct(eng::Resolver& resolver) {
    // Each of these may be missing. Without authentication the loop skips the wait for sign-in,
    // without the friends service it ends on its first pass, and without the config it uses the
    // fallback interval.
    _authenticationService = resolver.TryGet<IAuthenticationService>();
    _friendsService = resolver.TryGet<IFriendsService>();
    _remoteGlobalConfig = resolver.TryGet<RemoteGlobalConfig>();
}

// The page is marked ready on the first show only, and before Refresh. The pull loop starts
// without being waited for, so the view's own showing is not held up by the server.
eng::Task<> FriendsController::ShowAsync() {
    eng::Ref<FriendsController> self(this);
    if (!_initialized) {
        _initialized = true;
        if (auto* page = _parts.challengeTabPage) page->SetReady();
    }
    Refresh(true);
    // The old loop holds a token of the old source, so cancelling ends it, and a new source is
    // needed because a cancelled one would stop the next loop at once. Two shows in a row
    // therefore leave one loop running, not two.
    _dataPullRoutine.Cancel();
    _dataPullRoutine = eng::CancellationTokenSource();
    eng::Forget(DataPullRoutine(_dataPullRoutine.Token()));
    if (auto* view = _parts.view) co_await view->ShowAsync();
}

eng::Task<> FriendsController::HideAsync() {
    // Stops the pulls before the view starts to go, so an answer arriving during the hide no
    // longer redraws the tabs.
    _dataPullRoutine.Cancel();
    if (auto* view = _parts.view) co_await view->HideAsync();
}

void FriendsController::OnDestroyed() {
    // The controller can be destroyed while shown, without a hide before it, so the loop is
    // cancelled here as well.
    _dataPullRoutine.Cancel();
    ScreenControllerBase::OnDestroyed();
}

// Redraws just the tabs that are active in the hierarchy. With opening true the friends tab starts
// over through Initialize; a pull passes false, which renews its rows and nothing else.
void FriendsController::Refresh(bool opening) {
    // A pull keeps what the player is doing: the search text, edit mode, a row on its way out.
    if (auto* challenge = _parts.challengeTabController)
        if (challenge->GetObject().ActiveInHierarchy())
            opening ? challenge->Initialize() : challenge->RefreshScrollView();
    if (auto* gifts = _parts.giftsTabController)
        if (gifts->GetObject().ActiveInHierarchy()) gifts->Initialize();
    // A busy inbox is passed over. The lists are not lost by that, since a later pull or show
    // comes here again.
    if (auto* inbox = _parts.inboxTabController)
        if (inbox->GetObject().ActiveInHierarchy() && !inbox->IsBusy()) inbox->Initialize();
    // Refreshed even when the inbox page is closed, because its indicator is there to be seen from
    // the other tabs.
    if (auto* button = _parts.inboxTabButton) button->Refresh();
}

// One pass is a possible wait for sign-in, a request, a redraw and a pause. The controller and the
// token are tested after each wait, since either may have ended meanwhile, and nothing of the
// controller is touched before that test.
eng::Task<> FriendsController::DataPullRoutine(eng::CancellationToken ct) {
    eng::Ref<FriendsController> self(this);
    while (self && !ct.IsCancellationRequested()) {
        // Waits one second at most once per pass, then goes on to the request whether or not the
        // sign-in has finished.
        if (_authenticationService && !_authenticationService->IsAuthorized())
            co_await TaskExtensions::SafeAsync(eng::DelayAsync(eng::LifetimeOwner(self), 1000, ct));
        // Without a friends service there is nothing to pull, so the loop ends instead of idling.
        if (!self || ct.IsCancellationRequested() || !_friendsService) co_return;
        auto retrieve = _friendsService->RetrieveFriendsAsync({});
        co_await std::move(retrieve);
        // An answer that comes after the page was hidden must not redraw it.
        if (!self || ct.IsCancellationRequested()) co_return;
        // The lists just answered show at once on the open tab.
        Refresh(false);
        // Seconds from the config, turned into milliseconds below: 30 gives a pause of 30000. A
        // missing config, zero or a negative value takes the fallback, without which the loop
        // would ask again with no pause.
        int seconds = _remoteGlobalConfig ? _remoteGlobalConfig->Data().FriendsConfig.DataPullIntervalSeconds : 0;
        if (seconds <= 0) seconds = FallbackPullSeconds;
        // Multiplying by 1000.0 works in floating point, so a large number of seconds cannot
        // overflow an int.
        co_await TaskExtensions::SafeAsync(eng::DelayAsync(eng::LifetimeOwner(self), seconds * 1000.0, ct));
    }
}

void FriendsPage::SetActive(bool value) {
    CanvasTabPage::SetActive(value);
    // Neither task is waited for, as SetActive is an ordinary call. Switching on twice is harmless
    // to the loop, since ShowAsync cancels the one before.
    if (auto* controller = _controller.Get()) eng::Forget(value ? controller->ShowAsync() : controller->HideAsync());
}

// --- templates

namespace {

// Distance from one row to the next. Rows are built 16 lower than this, at 172, which leaves the
// gap between them.
constexpr float RowPitch = 188;
// Rows made once per list and reused while scrolling. The viewport holds 7 at a time, so the pool
// has to stay above that with some to spare for rows that are partly visible.
constexpr int PoolRows = 15;
const eng::Vec2 ViewportSize{1040, RowPitch * 7};
// Centre of the controls above the list. At 96 high they span 537 to 633, between the tab bar,
// which ends at 645, and the list, which begins at 535.
constexpr float ToolbarY = 585;
// The centre that puts the list's top edge at 535: the height is 188 * 7 = 1316, half of it 658,
// so the centre is 535 - 658 = -123. Changing RowPitch keeps the top edge where it is.
constexpr float ViewportY = 535 - RowPitch * 7 / 2;
constexpr eng::Color Clear{0, 0, 0, 0};

std::shared_ptr<eng::InlineSpriteSet> CoinSprites() {
    auto set = std::make_shared<eng::InlineSpriteSet>();
    // The coin is stored under number 1, so money texts that show it have to refer to that number.
    set->Set(1, MenuArt::Current().Coins());
    return set;
}

// Attaches to an object the player states it belongs to. The returned component goes into the
// row's ButtonStates list, through which the controller reaches it.
ButtonStateObject& States(eng::SceneObject& object, std::vector<PlayerState> states) {
    auto& component = object.AddComponent<ButtonStateObject>();
    component.SetStates(std::move(states));
    return component;
}

}  // namespace

// One player's row: avatar on the left, name, level and the state line, the actions on the right.
PlayerElementController& FriendsScreen::BuildPlayerRow(eng::SceneObject& parent, const std::string& name) {
    // Anchored at the top centre of the content, as the list places its rows from the top. The
    // alpha group sits on the row itself and the visible parts in an inner container, so the two
    // can be changed separately.
    auto& row = Element(parent, name, {0.5f, 1}, {0.5f, 1}, {0, 0}, {1000, RowPitch - 16}).GetObject();
    PlayerElementView view;
    view.CanvasGroup = &row.AddComponent<eng::AlphaGroup>();
    auto& container =
        Panel(row, "Content", MenuArt::Current().RaisedPanel(), {0, 0}, {1000, RowPitch - 16}).GetObject();
    view.ElementContainer = &container;
    // Until a record brings its own, the avatar is the plain player figure.
    auto& frame = Panel(container, "AvatarFrame", MenuArt::Current().DarkPanel(), {-420, 0}, {136, 136});
    auto& avatar =
        Panel(frame.GetObject(), "Avatar", MenuArt::Current().Get("ui/friend.svg", 0, 108, 108), {0, 0}, {108, 108});
    view.AvatarFrame = &frame;
    view.Avatar = &avatar;
    view.AvatarButton = &frame.GetObject().AddComponent<eng::Button>();
    auto& online =
        Panel(frame.GetObject(), "Online", MenuArt::Current().Get("ui/online.svg", 0, 48, 48), {48, -48}, {36, 36});
    view.OnlineIndicator = &online.GetObject();
    auto& level =
        Panel(container, "LevelBadge", MenuArt::Current().Button(ButtonStyle::Secondary), {-362, 52}, {64, 48});
    view.Level = &Label(level.GetObject(), "Level", "", 30, TextOnDark, {0, 0}, {60, 44});
    view.Name = &Label(container, "Name", "", 44, TextOnDark, {-130, 32}, {420, 60}, eng::TextAlignment::Left);
    auto& money =
        Label(container, "Money", "", 34, TextOnDarkSecondary, {-130, -34}, {420, 54}, eng::TextAlignment::Left);
    money.SetSpriteSet(CoinSprites());
    view.Money = &money;

    // A slot for one button, and half of it for two side by side.
    const eng::Vec2 wide{300, 96}, half{150, 96};
    // Puts a button inside a holder that carries the states, and records the holder in
    // ButtonStates. Holders may share a place when their states differ: Add, Collect, Send gift
    // and Remove all stand at x 320. A new action must not overlap another one of the same state.
    auto action = [&](const std::string& caption, ButtonStyle style, std::vector<PlayerState> states, eng::Vec2 at,
                      eng::Vec2 size) -> eng::Button& {
        auto& holder = Centered(container, caption + "State", at, size).GetObject();
        view.ButtonStates.emplace_back(&States(holder, std::move(states)));
        return TextButton(holder, caption, caption, style, {0, 0}, size);
    };
    view.AddFriendButton = &action("Add", ButtonStyle::Primary, {PlayerState::NonFriend}, {320, 0}, wide);
    // Accept and Reject belong to the same state and so need separate places: they span 170 to 320
    // and 330 to 480.
    view.AcceptFriendButton = &action("Accept", ButtonStyle::Primary, {PlayerState::IncomingRequest}, {245, 0}, half);
    view.RejectFriendButton = &action("Reject", ButtonStyle::Danger, {PlayerState::IncomingRequest}, {405, 0}, half);
    view.AcceptGiftButton = &action("Collect", ButtonStyle::Primary, {PlayerState::AcceptGift}, {320, 0}, wide);
    view.AcceptAndReturnGiftButton =
        &action("Collect & send", ButtonStyle::Primary, {PlayerState::AcceptAndReturnGift}, {290, 0}, {400, 96});
    view.SendGiftButton = &action("Send gift", ButtonStyle::Primary, {PlayerState::SendGift}, {320, 0}, wide);
    // Narrower and further right than the other actions, from 220 to 490, because the gift icon of
    // the same Friend state takes 107 to 203.
    view.ChallengeButton = &action("Challenge", ButtonStyle::Secondary, {PlayerState::Friend}, {355, 0}, {270, 96});
    view.RemoveButton = &action("Remove", ButtonStyle::Danger, {PlayerState::Remove}, {320, 0}, wide);
    // A label rather than a button, shared by two states in which the player can only wait: a
    // friend request sent and a challenge sent.
    auto& sent = Centered(container, "SentState", {320, 0}, wide).GetObject();
    view.ButtonStates.emplace_back(&States(sent, {PlayerState::OutgoingRequest, PlayerState::ChallengeSent}));
    Label(sent, "Sent", "Sent", 40, TextOnDarkSecondary, {0, 0}, wide);
    view.SentButton = &sent;
    // The free-gift icon, on friends only.
    auto& gift = Centered(container, "GiftState", {155, 0}, {96, 96}).GetObject();
    view.ButtonStates.emplace_back(&States(gift, {PlayerState::Friend, PlayerState::ChallengeSent}));
    // Both gift pictures lie on the same spot in one holder, each with its own button. The
    // template does not choose between them; the view receives both.
    auto& open = Panel(gift, "OpenGift", MenuArt::Current().Get("ui/gift-open.svg", 0, 96, 96), {0, 0}, {88, 88});
    view.OpenGiftButton = &open.GetObject().AddComponent<eng::Button>();
    auto& closed = Panel(gift, "ClosedGift", MenuArt::Current().Get("ui/gift-closed.svg", 0, 96, 96), {0, 0}, {88, 88});
    view.ClosedGiftButton = &closed.GetObject().AddComponent<eng::Button>();

    auto& controller = row.AddComponent<PlayerElementController>();
    // The view is moved away here, so it must be complete by now and must not be read afterwards.
    controller.SetView(std::move(view));
    // A pooled row has no player yet, so it stays hidden until the list gives it one.
    row.SetActive(false);
    return controller;
}

namespace {

// The scrolled area of a tab with its pool of rows; `delimiter` gets the separator graphic.
template <class TScroll>
TScroll& BuildScroll(eng::SceneObject& parent, eng::SceneObject*& viewportOut, bool delimiter) {
    // Mask, scroll view and list component all go on this one object, which is also what the
    // caller gets back to show or hide the list.
    auto& viewport = Centered(parent, "List", {0, ViewportY}, ViewportSize).GetObject();
    viewport.AddComponent<eng::RectMask2D>();
    viewport.AddComponent<eng::Image>().SetColor(Clear);
    auto& scroll = viewport.AddComponent<eng::ScrollView>();
    // Stretched over the viewport with its pivot at the top centre, so that a change of height
    // grows the content downwards and leaves the first row in place.
    auto& content = Element(viewport, "Content", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    content.SetPivot({0.5f, 1});
    content.SetAnchoredPosition({0, 0});
    scroll.SetContent(&content);
    scroll.SetViewport(&eng::RectTransform::Of(viewport));
    scroll.SetHorizontal(false);
    scroll.SetMovementType(eng::ScrollView::MovementType::Clamped);
    // Thin markers on the upper and lower edge of the viewport. They are its children and not the
    // content's, so they stay still while the rows move past them.
    auto& top = Element(viewport, "Top", {0.5f, 1}, {0.5f, 1}, {0, 0}, {10, 2});
    auto& bottom = Element(viewport, "Bottom", {0.5f, 0}, {0.5f, 0}, {0, 0}, {10, 2});
    eng::SceneObject* line = nullptr;
    if (delimiter) {
        // As large as a row, so the list can give it a row's place between the friends and the
        // suggested players. It stays hidden until then.
        line = &Centered(content.GetObject(), "Delimiter", {0, 0}, {1000, RowPitch - 16}).GetObject();
        Label(*line, "Caption", "Suggested players", 44, TextOnDarkSecondary, {0, 0}, {900, 80});
        line->SetActive(false);
    }
    typename RecycledPlayerScroll::Parts parts;
    parts.topElement = &top;
    parts.bottomElement = &bottom;
    parts.scrollRect = &scroll;
    parts.content = &content;
    for (int i = 0; i < PoolRows; ++i)
        parts.playerElements.push_back(&FriendsScreen::BuildPlayerRow(content.GetObject(), "Row" + std::to_string(i)));
    auto& list = viewport.AddComponent<TScroll>();
    list.SetParts(parts);
    // Only the friends list takes a separator, and the branch is chosen at compile time because
    // InboxScroll need not have SetDelimiter. The line is null unless the caller passed true, so
    // flag and list type have to be chosen together.
    if constexpr (std::is_same_v<TScroll, ChallengeScroll>) list.SetDelimiter(line);
    viewportOut = &viewport;
    return list;
}

// Starts hidden and is returned as an object, since the tab switches it on and off. The messages
// of the friends tab share one place, so showing two at once would print one over the other.
eng::SceneObject& Message(eng::SceneObject& parent, const std::string& name, const std::string& text) {
    auto& label = Label(parent, name, text, 48, TextOnDarkSecondary, {0, 100}, {900, 260});
    label.SetWrapping(true);
    label.GetObject().SetActive(false);
    return label.GetObject();
}

ChallengeTabController& BuildChallengeTab(eng::SceneObject& page) {
    ChallengeTabView view;
    auto& box = Panel(page, "FilterBox", MenuArt::Current().DarkPanel(), {-190, ToolbarY}, {600, 96});
    auto& text = Label(box.GetObject(), "Text", "", 40, TextOnDark, {-40, 0}, {480, 80}, eng::TextAlignment::Left);
    // Typed text and placeholder cover the same area, from -280 to 200 inside the box, so
    // SearchPanel gets the placeholder as an object it can switch. The clear button takes the free
    // part from 212 to 288.
    auto& placeholder = Label(box.GetObject(), "Placeholder", "Search friends", 40, TextOnDarkSecondary, {-40, 0},
                              {480, 80}, eng::TextAlignment::Left);
    auto& field = box.GetObject().AddComponent<eng::InputField>();
    field.SetTextComponent(&text);
    field.SetCharacterLimit(24);
    auto& clear = TextButton(box.GetObject(), "Clear", "x", ButtonStyle::Danger, {250, 0}, {76, 76});
    auto& panel = box.GetObject().AddComponent<SearchPanel>();
    panel.SetParts(&placeholder.GetObject(), &clear, &field);
    view.SearchPanel = &panel;
    // The toolbar is one line without overlaps: the search box ends at 110, Edit spans 135 to 335
    // and Add 345 to 515.
    view.EditButton = &TextButton(page, "Edit", "Edit", ButtonStyle::Secondary, {235, ToolbarY}, {200, 96});
    view.AddFriendButton = &TextButton(page, "AddFriend", "Add", ButtonStyle::Primary, {430, ToolbarY}, {170, 96});
    eng::SceneObject* viewport = nullptr;
    // The list and its viewport are two entries of the view: the first to fill, the second to hide
    // when a message takes its place.
    view.ChallengeScroll = &BuildScroll<ChallengeScroll>(page, viewport, true);
    view.ChallengeContainer = viewport;
    view.ConnectionMessage =
        &Message(page, "ConnectionMessage", "No connection. Your friends show once the server answers.");
    view.NoFriendsMessage = &Message(page, "NoFriendsMessage", "No friends yet. Add players to play with them.");
    view.NoFriendsFoundMessage = &Message(page, "NoFriendsFoundMessage", "No friend matches your search.");
    auto& controller = page.AddComponent<ChallengeTabController>();
    // The view is given away whole, so a new widget of this tab has to be put into it before this
    // line.
    controller.SetView(std::move(view));
    return controller;
}

GiftsTabController& BuildGiftsTab(eng::SceneObject& page) {
    // Left empty here; the controller receives the label with the two buttons and writes the text
    // itself.
    auto& info = Label(page, "Info", "", 52, TextOnDark, {0, 320}, {900, 320});
    info.SetWrapping(true);
    Panel(page, "Gift", MenuArt::Current().Get("ui/gift-open.svg", 0, 256, 256), {0, 0}, {240, 240});
    auto& send = TextButton(page, "SendGifts", "Send gifts", ButtonStyle::Primary, {0, -250}, {560, 140});
    auto& request = TextButton(page, "RequestGifts", "Request gifts", ButtonStyle::Secondary, {0, -430}, {560, 140});
    auto& controller = page.AddComponent<GiftsTabController>();
    controller.SetView(&send, &request, &info);
    return controller;
}

// Makes two halves that stand on the same area: Collect with the counters, the button and the
// list, and Info with the messages for an empty inbox. Info starts switched off, so the two do not
// cover each other at the start.
InboxTabController& BuildInboxTab(eng::SceneObject& page) {
    InboxTabView view;
    auto& collect = Centered(page, "Collect", {0, 0}, {1080, 1430}).GetObject();
    view.CollectContainer = &collect;
    auto& friendsCount = Centered(collect, "Requests", {-400, ToolbarY}, {220, 96}).GetObject();
    Panel(friendsCount, "Icon", MenuArt::Current().Get("ui/friend.svg", 0, 96, 96), {-60, 0}, {80, 80});
    view.FriendsText = &Label(friendsCount, "Count", "", 40, TextOnDark, {50, 0}, {130, 80}, eng::TextAlignment::Left);
    view.FriendsContainer = &friendsCount;
    auto& giftsCount = Centered(collect, "Coins", {-140, ToolbarY}, {260, 96}).GetObject();
    Panel(giftsCount, "Icon", MenuArt::Current().Coins(), {-80, 0}, {80, 80});
    view.GiftsText = &Label(giftsCount, "Count", "", 40, TextOnDark, {50, 0}, {170, 80}, eng::TextAlignment::Left);
    view.GiftContainer = &giftsCount;
    view.AcceptAllButton =
        &TextButton(collect, "AcceptAll", "Accept all", ButtonStyle::Primary, {350, ToolbarY}, {300, 96});
    eng::SceneObject* viewport = nullptr;
    view.InboxScroll = &BuildScroll<InboxScroll>(collect, viewport, false);

    auto& info = Centered(page, "Info", {0, 0}, {1080, 1430}).GetObject();
    view.InfoContainer = &info;
    auto& empty = Centered(info, "EmptyInbox", {0, 150}, {900, 300}).GetObject();
    Label(empty, "Text", "Your inbox is empty. Gifts and friend requests show here.", 50, TextOnDarkSecondary, {0, 0},
          {900, 300})
        .SetWrapping(true);
    view.EmptyInboxContainer = &empty;
    // Takes the same place as the empty-inbox message, so one of the two should be on at a time.
    // The button below is a child of Info and not of this message, and has its own entry in the
    // view.
    auto& request = Centered(info, "RequestMessage", {0, 150}, {900, 300}).GetObject();
    Label(request, "Text", "Your inbox is empty. Ask your friends for a free gift!", 50, TextOnDarkSecondary, {0, 0},
          {900, 300})
        .SetWrapping(true);
    view.RequestContainer = &request;
    view.RequestButton =
        &TextButton(info, "RequestGifts", "Request gifts", ButtonStyle::Primary, {0, -150}, {560, 140});
    info.SetActive(false);

    // Over everything of the tab while a row slides out.
    auto& blocker = Element(page, "Blocker", {0, 0}, {1, 1}, {0, 0}, {0, 0}).GetObject();
    // The image is invisible, yet gives the blocker a surface for touches to land on.
    blocker.AddComponent<eng::Image>().SetColor(Clear);
    blocker.SetActive(false);
    view.Blocker = &blocker;
    auto& controller = page.AddComponent<InboxTabController>();
    controller.SetView(std::move(view));

    // A taken gift's coins fly to the menu's coin balance, which stands above the page's top left.
    auto& target = Centered(page, "CoinsTarget", {-370, 860}, {10, 10}).GetObject();
    auto& flight = Centered(page, "CoinsFlight", {0, 0}, {10, 10}).GetObject();
    auto& icons = Centered(flight, "Container", {0, 0}, {10, 10}).GetObject();
    std::vector<eng::Ref<eng::SceneObject>> coins;
    // Lays six coins in two lines of three, 30 apart, around the container's centre. Coin 0 is at
    // (-30, -15); coin 4 has 4 % 3 = 1 and 4 / 3 = 1, which gives (0, 15).
    for (int i = 0; i < 6; ++i)
        coins.emplace_back(
            Panel(icons, "Coin", MenuArt::Current().Coins(), {float(i % 3) * 30 - 30, float(i / 3) * 30 - 15}, {56, 56})
                .GetObject());
    auto& prize = flight.AddComponent<CardPrize>();
    prize.SetContainer(icons);
    prize.SetObjectsToMove(std::move(coins));
    // The sound is optional: when none is found the prize simply gets no audio model.
    if (auto sound = road_kit::Sound("coins")) prize.SetCollectionAudioModel(*sound);
    // Called last, once the container, the coins and the sound are in place.
    prize.Initialize();
    controller.SetPrize(&prize, &target);
    return controller;
}

// The dimmed screen, the ivory panel, its title and its close button.
template <class TPopup>
TPopup& PopupFrame(eng::SceneObject* parent, eng::Vec2 size, eng::SceneObject*& panelOut, eng::Text*& titleOut) {
    // The root is named after the popup's class and switched off before the popup component is
    // added. Callers set the parts after this function returns, and the popups bind those parts in
    // OnCreated, so OnCreated must not run before then.
    eng::SceneObject& root = eng::SceneObject::Create(PopupController::ClassName<TPopup>(), parent);
    root.SetActive(false);
    eng::RectTransform::Of(root).Stretch();
    root.AddComponent<eng::Image>().SetColor(Backdrop);
    auto& group = root.AddComponent<eng::AlphaGroup>();
    auto& popup = root.AddComponent<TPopup>();
    view_layout::AddFades(root, group, 0.2f, popup);
    auto& panel = Panel(root, "Panel", MenuArt::Current().LightPanel(), {0, 0}, size).GetObject();
    // Sits 100 below the panel's top edge and is 220 narrower than the panel, which keeps it clear
    // of the close button. For a width of 940 the title spans -360 to 360 and the button is
    // centred at 430.
    titleOut = &Label(panel, "Title", "", 64, TextOnLight, {0, size.y / 2 - 100}, {size.x - 220, 110});
    popup.SetTitleText(titleOut);
    popup.AddCloseButton(CloseButton(panel, {size.x / 2 - 40, size.y / 2 - 40}));
    panelOut = &panel;
    return popup;
}

// The function given to the catalog builds a new row at each Instantiate call. Skin info and
// services are not set here; GiftsPopup::MakeRows injects them into the finished row.
void RegisterGiftElement(eng::AssetCatalog& catalog) {
    catalog.RegisterTemplate(GiftsPopup::GiftElementKey, [](eng::SceneObject* parent) -> eng::SceneObject& {
        auto& row = eng::SceneObject::Create("GiftElement", parent);
        auto& rect = eng::RectTransform::Of(row);
        rect.SetAnchors({0.5f, 1}, {0.5f, 1});
        // The pivot at the top edge makes the offsets from MakeRows count from the top of a row.
        // The height of 136 must stay below the step of 150 used there.
        rect.SetPivot({0.5f, 1});
        rect.SetSizeDelta({820, 136});
        Panel(row, "Background", MenuArt::Current().RaisedPanel(), {0, 0}, {820, 136});
        GiftElementController::View view;
        auto& frame = Panel(row, "AvatarFrame", MenuArt::Current().DarkPanel(), {-330, 0}, {116, 116});
        view.AvatarFrame = &frame;
        view.Avatar =
            &Panel(frame.GetObject(), "Avatar", MenuArt::Current().Get("ui/friend.svg", 0, 92, 92), {0, 0}, {92, 92});
        view.AvatarButton = &frame.GetObject().AddComponent<eng::Button>();
        view.Name = &Label(row, "Name", "", 44, TextOnDark, {-20, 0}, {460, 70}, eng::TextAlignment::Left);
        // Shows the switched-off picture, as this button stands for an unticked row and ticks it.
        // Its counterpart lies on the same spot, and SetButtons shows one of them at a time.
        view.CheckButton =
            &eng::RectTransform::Of(
                 Panel(row, "Check", MenuArt::Current().Get("ui/toggle-off.svg", 0, 96, 96), {320, 0}, {88, 88})
                     .GetObject())
                 .GetObject()
                 .AddComponent<eng::Button>();
        view.UncheckButton =
            &Panel(row, "Uncheck", MenuArt::Current().Get("ui/toggle-on.svg", 0, 96, 96), {320, 0}, {88, 88})
                 .GetObject()
                 .AddComponent<eng::Button>();
        row.AddComponent<GiftElementController>().SetView(std::move(view));
        return row;
    });
}

void RegisterGiftsPopup(eng::AssetCatalog& catalog) {
    catalog.RegisterTemplate(GamePopups::KeyOf("GiftsPopup"), [](eng::SceneObject* parent) -> eng::SceneObject& {
        eng::SceneObject* panel = nullptr;
        eng::Text* title = nullptr;
        auto& popup = PopupFrame<GiftsPopup>(parent, {940, 1400}, panel, title);
        GiftsPopup::Parts parts;
        // The frame's title doubles as the header, into which Initialize writes the text for
        // sending or requesting.
        parts.header = title;
        parts.checkButton =
            &TextButton(*panel, "CheckAll", "Tick all", ButtonStyle::Secondary, {-210, -580}, {380, 120});
        // Same place and size as the button that ticks all rows; the popup swaps the two in
        // SetAll.
        parts.uncheckButton =
            &TextButton(*panel, "UncheckAll", "Clear all", ButtonStyle::Secondary, {-210, -580}, {380, 120});
        parts.sendButton = &TextButton(*panel, "Send", "Send", ButtonStyle::Primary, {210, -580}, {380, 120});
        auto& list = Centered(*panel, "Rows", {0, 10}, {840, 1000}).GetObject();
        auto& content = Element(list, "Content", {0.5f, 1}, {0.5f, 1}, {0, 0}, {840, 10});
        // Hangs from the top edge of the list area, so the first row starts there and the others
        // follow below.
        content.SetPivot({0.5f, 1});
        parts.content = &content.GetObject();
        popup.SetParts(parts);
        return popup.GetObject();
    });
}

void RegisterRemovePlayerPopup(eng::AssetCatalog& catalog) {
    catalog.RegisterTemplate(GamePopups::KeyOf("RemovePlayerPopup"), [](eng::SceneObject* parent) -> eng::SceneObject& {
        eng::SceneObject* panel = nullptr;
        eng::Text* title = nullptr;
        auto& popup = PopupFrame<RemovePlayerPopup>(parent, {900, 640}, panel, title);
        title->SetText("Remove friend");
        // Empty until Initialize fills in the friend's name, and wrapped because a long name can
        // push the question over one line.
        auto& message = Label(*panel, "Message", "", 46, TextOnLightSecondary, {0, 20}, {780, 240});
        message.SetWrapping(true);
        popup.SetMessage(&message);
        auto& no = TextButton(*panel, "No", "Keep", ButtonStyle::Secondary, {-190, -210}, {320, 130});
        // The buttons carry the answer as a popup result. Nothing here removes the friend; that is
        // left to whoever opened the popup.
        popup.AddPopupButton(no.GetObject().AddComponent<PopupButton>(PopupResult::No));
        auto& yes = TextButton(*panel, "Yes", "Remove", ButtonStyle::Danger, {190, -210}, {320, 130});
        popup.AddPopupButton(yes.GetObject().AddComponent<PopupButton>(PopupResult::Yes));
        return popup.GetObject();
    });
}

// One builder for both sides of the challenge. What differs is the place and, later in
// ChallengePopup::Initialize, the source: the save for the player, the record for the opponent.
friends::AvatarView& ChallengeAvatar(eng::SceneObject& panel, const std::string& name, float x) {
    auto& holder = Centered(panel, name, {x, 420}, {300, 300}).GetObject();
    auto& frame = Panel(holder, "AvatarFrame", MenuArt::Current().DarkPanel(), {0, 40}, {180, 180});
    auto& avatar =
        Panel(frame.GetObject(), "Avatar", MenuArt::Current().Get("ui/friend.svg", 0, 144, 144), {0, 0}, {144, 144});
    auto& label = Label(holder, "Name", "", 40, TextOnLight, {0, -90}, {300, 60});
    auto& level = Label(holder, "Level", "", 32, TextOnLightSecondary, {0, -140}, {300, 50});
    auto& view = holder.AddComponent<friends::AvatarView>();
    view.SetParts(&avatar, &frame, &label, &level);
    return view;
}

void RegisterChallengePopup(eng::AssetCatalog& catalog) {
    catalog.RegisterTemplate(GamePopups::KeyOf("ChallengePopup"), [](eng::SceneObject* parent) -> eng::SceneObject& {
        eng::SceneObject* panel = nullptr;
        eng::Text* title = nullptr;
        auto& popup = PopupFrame<ChallengePopup>(parent, {1000, 1560}, panel, title);
        title->SetText("Challenge");
        eng::RectTransform::Of(title->GetObject()).SetAnchoredPosition({0, 680});
        ChallengePopup::Parts parts;
        parts.playerAvatarView = &ChallengeAvatar(*panel, "Player", -250);
        parts.opponentAvatarView = &ChallengeAvatar(*panel, "Opponent", 250);
        Label(*panel, "Versus", "vs", 60, TextOnLight, {0, 460}, {120, 80});
        // The modes.
        auto& modes = Centered(*panel, "Modes", {0, 190}, {800, 110}).GetObject();
        auto& panelTabs = modes.AddComponent<GameModeTabPanel>();
        const std::pair<const char*, GameMode> modeList[] = {{"Classic", GameMode::Classic},
                                                             {"Freestyle", GameMode::Freestyle}};
        // Tabs stand at -200 and 200, and being 380 wide leave 20 between them. A third mode would
        // land at 600, off the panel, so adding one means new widths and steps.
        float x = -200;
        for (auto [caption, mode] : modeList) {
            auto& tab = Centered(modes, caption, {x, 0}, {380, 100}).GetObject();
            tab.AddComponent<eng::Image>().SetColor(Clear);
            tab.AddComponent<eng::Button>();
            auto& on = Panel(tab, "Selected", MenuArt::Current().Button(ButtonStyle::Primary), {0, 0}, {370, 96});
            auto& off = Panel(tab, "Default", MenuArt::Current().Button(ButtonStyle::Secondary), {0, 0}, {370, 96});
            Label(tab, "Caption", caption, 40, TextOnDark, {0, 0}, {360, 60});
            auto& button = tab.AddComponent<GameModeButton>();
            // Mode and state pictures are set before the panel gets the button, so a selection
            // from then on raises the right mode and has both pictures to switch.
            button.SetGameMode(mode);
            button.SetSelectedStateObject(&on.GetObject());
            button.SetDefaultStateObject(&off.GetObject());
            panelTabs.AddModeButton(button);
            x += 400;
        }
        parts.gameModePanel = &panelTabs;
        // The league cards, one page each, in a list that snaps to one card at a time.
        auto& viewport = Centered(*panel, "Leagues", {0, -310}, {660, 820}).GetObject();
        viewport.AddComponent<eng::RectMask2D>();
        viewport.AddComponent<eng::Image>().SetColor(Clear);
        auto& scroll = viewport.AddComponent<eng::ScrollView>();
        // Anchored to the left edge over the full height, so the content gets its width from the
        // pages and grows to the right.
        auto& content = Element(viewport, "Content", {0, 0}, {0, 1}, {0, 0}, {0, 0});
        scroll.SetContent(&content);
        scroll.SetViewport(&eng::RectTransform::Of(viewport));
        auto& paged = viewport.AddComponent<eng::ScrollSnap>();
        // A template function is handed just a parent, so the leagues come from the project's
        // container. Without a config the count is zero and the popup opens without cards.
        auto leagues = eng::Engine::Current().Service<eng::ProjectContext>().GetContainer().TryGet<LeagueConfig>();
        size_t count = leagues ? leagues->Leagues().size() : 0;
        for (size_t i = 0; i < count; ++i) {
            const auto& league = leagues->Leagues()[i];
            // The page is the list's to place; the card stands in its middle.
            auto& card = eng::SceneObject::Create("League" + std::to_string(i), &content.GetObject());
            paged.AddToBack(card);
            Panel(card, "Background", MenuArt::Current().RaisedPanel(), {0, 0}, {600, 800});
            Label(card, "Title", league->Title(), 56, TextOnDark, {0, 320}, {560, 90});
            LeagueButton::Parts card_;
            card_.rulesText = &Label(card, "Rules", "", 36, TextOnDarkSecondary, {-60, 200}, {400, 60});
            Label(card, "FeeCaption", "Entry", 36, TextOnDarkSecondary, {-120, 90}, {220, 70});
            card_.entryFeeText = &Label(card, "Fee", "", 44, TextOnDark, {100, 90}, {260, 70});
            Label(card, "PrizeCaption", "Prize", 36, TextOnDarkSecondary, {-120, 10}, {220, 70});
            card_.prizeText = &Label(card, "Prize", "", 44, TextOnDark, {100, 10}, {260, 70});
            // Under the rules line, over the fee and the prize, clear of the challenge button.
            LeagueButton::BuildRules(card, card_, {{0, -10}, {560, 350}, {225, 200}});
            // Two holders on the same spot, one for an open league and one for a locked one. The
            // card starts as open, and Setup gets the lock state from ChallengePopup::Initialize.
            auto& available = Centered(card, "Available", {0, -260}, {460, 140}).GetObject();
            card_.button = &TextButton(available, "Challenge", "Challenge", ButtonStyle::Primary, {0, 0}, {440, 130});
            auto& locked = Centered(card, "Locked", {0, -260}, {460, 140}).GetObject();
            auto& lockButton = TextButton(locked, "Challenge", "Level " + std::to_string(league->MinLevel()),
                                          ButtonStyle::Secondary, {0, 0}, {440, 130});
            locked.SetActive(false);
            card_.availableState = &available;
            card_.lockState = &locked;
            auto& button = card.AddComponent<LeagueButton>();
            button.SetInfo(league);
            button.SetParts(card_);
            // The parts have a single button, so the one on a locked card is wired by hand to
            // raise the same event. The popup then finds the level too low and says which one is
            // needed. The captured card component belongs to the same card as this button.
            lockButton.OnClick().AddListener([&button] { button.OnClick.Raise(button.Info()); });
            // The order has to match that of AddToBack, since the popup uses the index of the
            // centred page to find the card whose rules it folds.
            parts.leagueButtons.push_back(&button);
        }
        parts.pagedScroll = &paged;
        parts.scrollRect = &scroll;
        parts.prevButton = &TextButton(*panel, "Prev", "<", ButtonStyle::Secondary, {-410, -310}, {110, 160});
        parts.nextButton = &TextButton(*panel, "Next", ">", ButtonStyle::Secondary, {410, -310}, {110, 160});
        // The scroll gets the arrows to turn pages, and the popup gets the same two in its parts
        // to fold the rules and hide an arrow at either end.
        paged.SetPreviousButton(parts.prevButton);
        paged.SetNextButton(parts.nextButton);
        // The close button was made by PopupFrame and is found again by its name. If it is not
        // there the part stays null, which ButtonListeners::Add skips.
        if (auto* close = panel->FindChild("Close")) parts.backButton = close->GetComponent<eng::Button>();
        popup.SetSwitchSound(road_kit::Sound("league_switch"));
        popup.SetParts(std::move(parts));
        return popup.GetObject();
    });
}

void RegisterFailPopup(eng::AssetCatalog& catalog) {
    catalog.RegisterTemplate(GamePopups::KeyOf("FailPopup"), [](eng::SceneObject* parent) -> eng::SceneObject& {
        eng::SceneObject* panel = nullptr;
        eng::Text* title = nullptr;
        auto& popup = PopupFrame<FailPopup>(parent, {900, 640}, panel, title);
        title->SetText("Something went wrong");
        auto& text = Label(*panel, "Description", "Please try again in a moment.", 48, TextOnLightSecondary, {0, 20},
                           {780, 200});
        text.SetWrapping(true);
        // The single button reports Yes, so the result tells the caller no more than that the
        // message was confirmed.
        auto& ok = TextButton(*panel, "OK", "OK", ButtonStyle::Primary, {0, -210}, {380, 130});
        popup.AddPopupButton(ok.GetObject().AddComponent<PopupButton>(PopupResult::Yes));
        return popup.GetObject();
    });
}

}  // namespace

// Can be called repeatedly, as both AddPopups and BuildPage do. The gifts popup stands for the
// whole set: once its template exists nothing further is registered, so a new template belongs
// after that test. FailPopup has a test of its own, which keeps a template registered for it
// before.
void FriendsScreen::RegisterTemplates() {
    auto& catalog = eng::AssetCatalog::Current();
    if (catalog.HasTemplate(GamePopups::KeyOf("GiftsPopup"))) return;
    RegisterGiftElement(catalog);
    RegisterGiftsPopup(catalog);
    RegisterRemovePlayerPopup(catalog);
    RegisterChallengePopup(catalog);
    if (!catalog.HasTemplate(GamePopups::KeyOf("FailPopup"))) RegisterFailPopup(catalog);
}

void FriendsScreen::AddPopups(PopupController& popupController) {
    RegisterTemplates();
    // These names have to equal the ones the templates were registered under, as both sides form
    // the key with KeyOf. The gift row is left out because it is a part of a popup and not one
    // itself.
    for (const char* name : {"GiftsPopup", "RemovePlayerPopup", "ChallengePopup", "FailPopup"})
        popupController.AddPopup(name, GamePopups::KeyOf(name));
}

eng::SceneObject& FriendsScreen::BuildPage(eng::Scene& scene) {
    RegisterTemplates();
    auto& page = eng::SceneObject::Create("FriendsPage", scene);
    // The canvas starts disabled, so the page is not drawn merely because it was built.
    page.AddComponent<eng::Canvas>().SetEnabled(false);
    auto& friendsPage = page.AddComponent<FriendsPage>();
    auto& root = Centered(page, "FriendsScreen", {0, 0}, {1080, 1920}).GetObject();
    auto& view = root.AddComponent<FriendsView>();

    // The three tabs along the top; the inbox's lights up while something waits there.
    auto& bar = Centered(root, "FriendsTabs", {0, 705}, {1080, 120}).GetObject();
    auto& tabs = bar.AddComponent<TabPanel>();
    auto& area = Centered(root, "FriendsArea", {0, 0}, {1080, 1430}).GetObject();
    const char* captions[] = {"Friends", "Gifts", "Inbox"};
    const char* names[] = {"ChallengeTab", "GiftsTab", "InboxTab"};
    FriendsController::Parts parts;
    parts.view = &view;
    // The index ties a tab together: caption, object name, place and the branch below that builds
    // its page. The tabs stand at -350, 0 and 350 and are 340 wide, which leaves 10 between them.
    for (int i = 0; i < 3; ++i) {
        auto& tab = Centered(bar, names[i], {-350 + 350.0f * float(i), 0}, {340, 110}).GetObject();
        tab.AddComponent<eng::Image>().SetColor(Clear);
        tab.AddComponent<eng::Button>();
        auto& on = Panel(tab, "Selected", MenuArt::Current().Button(ButtonStyle::Primary), {0, 0}, {330, 100});
        auto& off = Panel(tab, "Default", MenuArt::Current().Button(ButtonStyle::Secondary), {0, 0}, {330, 100});
        Label(tab, "Caption", captions[i], 44, TextOnDark, {0, 0}, {320, 60});
        auto& tabPage = Centered(area, std::string(names[i]) + "Page", {0, 0}, {1080, 1430}).GetObject();
        // The inbox uses a button class of its own, so the branches hand over a common base
        // pointer and the setup after them serves all three tabs.
        TabButton* button = nullptr;
        if (i == 0) {
            auto& controller = BuildChallengeTab(tabPage);
            auto& challengePage = tabPage.AddComponent<ChallengeTabPage>();
            challengePage.SetController(&controller);
            parts.challengeTabController = &controller;
            parts.challengeTabPage = &challengePage;
            button = &tab.AddComponent<TabButton>();
            button->SetPage(&challengePage);
        } else if (i == 1) {
            auto& controller = BuildGiftsTab(tabPage);
            auto& giftsPage = tabPage.AddComponent<GiftsTabPage>();
            giftsPage.SetController(&controller);
            parts.giftsTabController = &controller;
            button = &tab.AddComponent<TabButton>();
            button->SetPage(&giftsPage);
        } else {
            auto& controller = BuildInboxTab(tabPage);
            auto& inboxPage = tabPage.AddComponent<InboxTabPage>();
            inboxPage.SetController(&controller);
            parts.inboxTabController = &controller;
            auto& inboxButton = tab.AddComponent<InboxTabButton>();
            auto& dot =
                Panel(tab, "Indicator", MenuArt::Current().Get("ui/online.svg", 0, 48, 48), {140, 34}, {40, 40});
            // Off until the button's Refresh decides whether something is waiting.
            dot.GetObject().SetActive(false);
            inboxButton.SetGreenIndicator(&dot.GetObject());
            inboxButton.SetPage(&inboxPage);
            parts.inboxTabButton = &inboxButton;
            button = &inboxButton;
        }
        // Pages start switched off and are turned on through their tabs.
        // FriendsController::Refresh relies on this, since it redraws just the tabs that are
        // active.
        tabPage.SetActive(false);
        button->SetSelectedStateObject(&on.GetObject());
        button->SetDefaultStateObject(&off.GetObject());
        // Added last, when the button already has its page and both state pictures, because the
        // panel may select it from here on.
        tabs.AddButton(*button);
    }
    auto& controller = root.AddComponent<FriendsController>();
    // The parts are complete only after the loop, as each pass fills in its own tab's entries. The
    // page then gets the controller, and from there switching the page on or off shows or hides
    // the screen.
    controller.SetParts(parts);
    friendsPage.SetController(&controller);
    return page;
}

}  // namespace carrom
