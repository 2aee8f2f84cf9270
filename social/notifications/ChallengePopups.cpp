/*
 * Builds the challenge toasts as templates and fills them with a player's data. A template first
 * makes an inactive frame with the popup component on it, then adds the labels, avatar and button,
 * and hands these to the popup through SetParts. Later the popup receives its services in
 * Construct and one challenge in Initialize. For an accepted or a received challenge, a tap on the
 * button turns the stored data into a match session and moves on to the pre-game scene.
 */
#include "social/notifications/ChallengePopups.h"

#include "engine/core/SceneObject.h"
#include "engine/di/Resolver.h"
#include "engine/log/Log.h"
#include "engine/render/AlphaGroup.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/PopupController.h"
#include "match/flow/GameSessionData.h"
#include "match/flow/SessionDataController.h"
#include "match/ui/ViewLayout.h"
#include "menus/look/MenuLook.h"
#include "menus/navigation/SceneNavigator.h"
#include "menus/popups/GamePopups.h"
#include "season/leagues/LeagueConfig.h"
#include "social/friends/ui/FriendsPopups.h"

namespace carrom {

using namespace menu_look;

void ChallengeRejectedPopup::SetParts(eng::Text* text, friends::AvatarView* avatarView) {
    message = text;
    _avatarView = avatarView;
}

// The name was chosen by another player, so it is set as plain text: any tags in it appear as
// typed and do not style the toast.
void ChallengeRejectedPopup::Initialize(const PlayerDto& player) {
    if (auto* view = _avatarView.Get()) view->SetAvatar(player);
    if (auto* text = message.Get()) text->SetPlainText(player.UserName);
}

// The services are optional at this point. One that is not registered stays null, and
// OnPlayButtonListener checks for that at the tap.
void ChallengeAcceptedPopup::Construct(eng::Resolver& resolver) {
    ToastPopup::Construct(resolver);
    _leagueConfig = resolver.TryGet<LeagueConfig>();
    _sessionDataController = resolver.TryGet<SessionDataController>();
    _sceneNavigator = resolver.TryGet<SceneNavigator>();
}

void ChallengeAcceptedPopup::SetParts(eng::Text* nameText, eng::Text* leagueText, friends::AvatarView* avatarView,
                                      eng::Button* playNow) {
    name = nameText;
    league = leagueText;
    _avatarView = avatarView;
    _playNowButton = playNow;
}

void ChallengeAcceptedPopup::OnCreated() {
    // The listener holds a Ref and not the bare pointer, so a click that arrives after the popup
    // is gone finds nothing and does nothing.
    eng::Ref<ChallengeAcceptedPopup> self(this);
    _listeners.Add(_playNowButton.Get(), [self] {
        if (auto* popup = self.Get()) popup->OnPlayButtonListener();
    });
    ToastPopup::OnCreated();
}

void ChallengeAcceptedPopup::OnDestroyed() {
    _listeners.Clear();
    ToastPopup::OnDestroyed();
}

void ChallengeAcceptedPopup::Initialize(const ChallengeAcceptedPopupData& data) {
    // Keeps a copy because the tap comes long after the caller's reference may have ended. The
    // popup is reused, so every call replaces the copy and the button acts on the challenge now on
    // screen. It is null until the first call.
    _data = std::make_unique<ChallengeAcceptedPopupData>(data);
    if (auto* view = _avatarView.Get()) view->SetAvatar(data.PlayerDto);
    if (auto* text = name.Get()) text->SetPlainText(data.PlayerDto.UserName);
    // The mark is added to the label only: a league titled "Gold" reads "Gold!", while the stored
    // title stays "Gold" and can still be looked up.
    if (auto* text = league.Get()) text->SetPlainText(data.League + "!");
}

// Tells whether a session was set up. Everything that can be missing is checked before the session
// is touched, and the league is looked up before CreateData, so an unknown league leaves no new
// session behind.
bool ChallengeAcceptedPopup::OnPlayButtonListener() {
    if (!_data || !_sessionDataController || !_leagueConfig) return false;
    auto leagueInfo = _leagueConfig->GetLeagueInfo(_data->League);
    // A challenge in a league the game does not have cannot be played; better no match than a wrong one.
    if (!leagueInfo) {
        eng::EngineLog::Error("A challenge names the league \"" + _data->League + "\", which the game does not have");
        return false;
    }
    auto session = _sessionDataController->CreateData(_data->PlayerDto);
    if (!session) return false;
    session->SetupLeague(leagueInfo);
    session->GameMode = _data->GameMode;
    // Comes last, so that league and mode are in place before the scene changes. Without a
    // navigator the session is still prepared and the result is still true.
    if (_sceneNavigator) _sceneNavigator->ToPreGame();
    return true;
}

namespace {

// Makes the part that all challenge toasts share and returns the popup component. The panel comes
// back through panelOut because the callers hang their content on it, not on the root.
template <class TPopup>
TPopup& ToastFrame(eng::SceneObject* parent, eng::SceneObject*& panelOut) {
    eng::SceneObject& root = eng::SceneObject::Create(PopupController::ClassName<TPopup>(), parent);
    // Switched off before any component is added, so a half-built toast is not seen.
    root.SetActive(false);
    auto& rect = eng::RectTransform::Of(root);
    // Both anchors are the same point, the middle of the bottom edge, so the size delta below is
    // the full size of the toast and its position is counted from that edge, 360 units up.
    rect.SetAnchors({0.5f, 0}, {0.5f, 0});
    rect.SetAnchoredPosition({0, 360});
    rect.SetSizeDelta({980, 250});
    auto& group = root.AddComponent<eng::AlphaGroup>();
    auto& popup = root.AddComponent<TPopup>();
    view_layout::AddFades(root, group, 0.2f, popup);
    panelOut = &Panel(root, "Panel", MenuArt::Current().RaisedPanel(), {0, 0}, {980, 250}).GetObject();
    return popup;
}

// The picture is 136 wide in a frame of 170, which leaves a rim of 17 units on each side.
friends::AvatarView& ToastAvatar(eng::SceneObject& panel) {
    auto& frame = Panel(panel, "AvatarFrame", MenuArt::Current().DarkPanel(), {-380, 0}, {170, 170});
    auto& avatar =
        Panel(frame.GetObject(), "Avatar", MenuArt::Current().Get("ui/friend.svg", 0, 136, 136), {0, 0}, {136, 136});
    auto& view = frame.GetObject().AddComponent<friends::AvatarView>();
    view.SetParts(&avatar, &frame, nullptr, nullptr);
    return view;
}

// One builder for both classes that offer a match: the class decides the catalogue key and the
// component, the caption is the only visible difference. The lambda captures the caption by value
// because it runs whenever the catalogue makes a toast, long after this function has returned.
template <class TPopup>
void RegisterAccepted(eng::AssetCatalog& catalog, std::string caption) {
    catalog.RegisterTemplate(
        GamePopups::KeyOf(PopupController::ClassName<TPopup>()),
        [caption](eng::SceneObject* parent) -> eng::SceneObject& {
            eng::SceneObject* panel = nullptr;
            auto& popup = ToastFrame<TPopup>(parent, panel);
            auto& view = ToastAvatar(*panel);
            auto& nameText = Label(*panel, "Name", "", 44, TextOnDark, {-40, 60}, {460, 60}, eng::TextAlignment::Left);
            Label(*panel, "Caption", caption, 34, TextOnDarkSecondary, {-40, 5}, {460, 50}, eng::TextAlignment::Left);
            auto& leagueText =
                Label(*panel, "League", "", 40, TextOnDark, {-40, -55}, {460, 60}, eng::TextAlignment::Left);
            // Positions are centres: the labels span -270 to 190 and the button 200 to 460, so
            // they stay 10 units apart inside a panel that ends at 490.
            auto& play = TextButton(*panel, "PlayNow", "Play now", ButtonStyle::Primary, {330, 0}, {260, 120});
            popup.SetParts(&nameText, &leagueText, &view, &play);
            return popup.GetObject();
        });
}

}  // namespace

// The keys must be those that FriendsNotificationsEngine::DefaultPopups lists, since the engine
// asks the catalogue by them. The three templates are registered together, and the engine relies
// on that when it checks for just one.
void RegisterChallengeToasts(eng::AssetCatalog& catalog) {
    catalog.RegisterTemplate(
        GamePopups::KeyOf("ChallengeRejectedPopup"), [](eng::SceneObject* parent) -> eng::SceneObject& {
            eng::SceneObject* panel = nullptr;
            auto& popup = ToastFrame<ChallengeRejectedPopup>(parent, panel);
            auto& view = ToastAvatar(*panel);
            auto& text = Label(*panel, "Message", "", 44, TextOnDark, {90, 30}, {700, 60}, eng::TextAlignment::Left);
            Label(*panel, "Caption", "turned your challenge down.", 38, TextOnDarkSecondary, {90, -35}, {700, 60},
                  eng::TextAlignment::Left);
            popup.SetParts(&text, &view);
            return popup.GetObject();
        });
    RegisterAccepted<ChallengeAcceptedPopup>(catalog, "took your challenge up in");
    // Needs a template of its own although it behaves alike: the engine matches its made popups by
    // exact class.
    RegisterAccepted<ChallengeRecievedPopup>(catalog, "challenges you in");
}

}  // namespace carrom
