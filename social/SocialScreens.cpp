/*
 * Builds the player search screen and the profile popup in code and offers them, with the login
 * popup, to the asset catalogue as templates. The two larger builders collect pointers to the
 * widgets they make in a local Parts record and pass it on complete, which is how the view and the
 * popup reach their texts, images and buttons. Registration stores builder functions under keys;
 * the objects come into being when a builder is run. AddToMainMenu joins the steps in order:
 * templates, popup names in the controller, then the home page's buttons. Popup names become keys
 * through GamePopups::KeyOf both when registered and when listed, so the two sides agree.
 */
#include "social/SocialScreens.h"

#include "engine/core/Engine.h"
#include "engine/di/ProjectContext.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "foundation/game/RemoteGlobalConfig.h"
#include "menus/heavy/HeavyFeatureLoader.h"
#include "menus/inventory/StrikerPropertiesView.h"
#include "menus/look/MenuLook.h"
#include "menus/popups/GamePopups.h"
#include "menus/popups/PopupLook.h"
#include "server/facebook/FacebookController.h"
#include "server/facebook/FacebookPopup.h"
#include "social/friends/ui/FriendsScreen.h"
#include "social/leaderboard/LeaderBoard.h"
#include "social/leaderboard/LeaderboardScreens.h"
#include "social/profile/ProfilePopup.h"
#include "social/search/FriendsSearch.h"

namespace carrom {

using namespace menu_look;

namespace {

using leaderboard_screens::CurrencySprites;
using leaderboard_screens::Picture;
using leaderboard_screens::RowWidth;

// A result row: the friends screens' player row, placed once; the search fills it with a found player.
PlayerElementController& SearchRow(eng::SceneObject& content, int index) {
    // The index makes the object name unique among its siblings: Player0, Player1 and so on.
    auto& row = FriendsScreen::BuildPlayerRow(content, "Player" + std::to_string(index));
    // Rows are 180 apart with the first centre half a pitch down: row 0 sits at -90, row 1 at -270
    // and row 7 at -1350. The same 180 sizes the scroll content in BuildFriendsSearch, so both
    // must change together.
    row.GetObject().GetTransform().SetLocalPosition({0, -90 - float(index) * 180, 0});
    return row;
}

// Makes the whole search screen under an inactive root, wires view and controller, and activates
// the root last. The returned root carries FriendsSearch, while the canvas, view and controller
// sit on its child "Search".
eng::SceneObject& BuildFriendsSearch(eng::SceneObject* parent) {
    auto& root = eng::SceneObject::Create("FriendsSearch", parent);
    // Kept inactive while the tree is incomplete, so nothing below it is active before its parts
    // and references are set.
    root.SetActive(false);
    eng::RectTransform::Of(root).Stretch();
    auto& screen = Element(root, "Search", {0, 0}, {1, 1}, {0, 0}, {0, 0}).GetObject();
    screen.AddComponent<eng::Canvas>().SetSortingOrder(15);
    screen.AddComponent<eng::Image>().SetColor(ScreenBackground);
    Label(screen, "Title", "Find players", 72, TextOnDark, {0, 860}, {800, 110});
    auto& back = TextButton(screen, "Back", "Back", ButtonStyle::Secondary, {-400, 860}, {220, 100});

    FriendsSearchView::Parts parts;
    parts.yourUserId = &Label(screen, "YourUserId", "", 40, TextOnDarkSecondary, {0, 740}, {1000, 60});
    auto& box = Panel(screen, "SearchBox", MenuArt::Current().LightPanel(), {-110, 610}, {800, 130}).GetObject();
    auto& fieldObject = Centered(box, "SearchField", {-30, 0}, {680, 100}).GetObject();
    // Fully transparent: the light panel of the surrounding box is what shows behind the typed
    // text.
    fieldObject.AddComponent<eng::Image>().SetColor({0, 0, 0, 0});
    auto& fieldText = Label(fieldObject, "Text", "", 48, TextOnLight, {0, 0}, {660, 90}, eng::TextAlignment::Left);
    auto& field = fieldObject.AddComponent<eng::InputField>();
    // The input field writes into this label, so the label has to exist first. The placeholder is
    // a separate label on the box, handed to SearchPanel below together with the clear button.
    field.SetTextComponent(&fieldText);
    field.SetCharacterLimit(32);
    auto& placeholder = Label(box, "Placeholder", "Type a player's name", 44, TextOnLightSecondary, {-30, 0}, {660, 90},
                              eng::TextAlignment::Left);
    auto& clear = TextButton(box, "Clear", "x", ButtonStyle::Danger, {350, 0}, {80, 80});
    auto& panel = box.AddComponent<SearchPanel>();
    panel.SetParts(&placeholder.GetObject(), &clear, &field);
    parts.searchPanel = &panel;
    // The caption is empty because the button shows an icon, added as its child on the next line.
    parts.searchButton = &TextButton(screen, "SearchButton", "", ButtonStyle::Primary, {410, 610}, {180, 130});
    Panel(parts.searchButton->GetObject(), "Icon", MenuArt::Current().Get("social/search.svg"), {0, 0}, {80, 80});

    auto& tooltip = Panel(screen, "Tooltip", MenuArt::Current().RaisedPanel(), {0, 470}, {900, 110}).GetObject();
    Label(tooltip, "Text", "Search by name or by username", 40, TextOnDark, {0, 0}, {860, 80});
    parts.tooltip = &tooltip;

    auto& viewport = Centered(screen, "Results", {0, -230}, {RowWidth + 40, 1440}).GetObject();
    viewport.AddComponent<eng::Image>().SetColor({0, 0, 0, 0.01f});
    viewport.AddComponent<eng::RectMask2D>();
    auto& scroll = viewport.AddComponent<eng::ScrollView>();
    scroll.SetHorizontal(false);
    // Anchored to the viewport's top edge and stretched across its width. The height is 180 * 8 =
    // 1440, the same as the viewport's, so all the rows fit without scrolling; a larger SearchRows
    // makes the content taller than the view.
    auto& content = Element(viewport, "Content", {0, 1}, {1, 1}, {0, 0}, {0, 180.0f * SocialScreens::SearchRows});
    // With the pivot on the top edge, the content hangs down from there, which is what the
    // negative row offsets in SearchRow count on.
    content.SetPivot({0.5f, 1});
    scroll.SetContent(&content);
    parts.scrollRect = &scroll;
    // The rows are made once, here, and their order in the list is their order from top to bottom.
    // A search can therefore show at most SearchRows players at a time.
    for (int i = 0; i < SocialScreens::SearchRows; ++i) parts.players.push_back(&SearchRow(content.GetObject(), i));

    auto& info = Centered(screen, "Info", {0, 100}, {900, 300}).GetObject();
    Label(info, "Text", "Find friends by their name and play together!", 48, TextOnDark, {0, 0}, {900, 200})
        .SetWrapping(true);
    parts.info = &info;
    auto& noUsers = Centered(screen, "NoUsers", {0, 100}, {900, 300}).GetObject();
    Label(noUsers, "Text", "Nobody found by that name.", 48, TextOnDark, {0, 0}, {900, 200}).SetWrapping(true);
    // The info, the "nobody found" text and the notice share the same place at the middle of the
    // screen. Of the three, the info alone starts active, so the screen opens with the hint.
    noUsers.SetActive(false);
    parts.noUsers = &noUsers;
    auto& notice = Panel(screen, "Notice", MenuArt::Current().RaisedPanel(), {0, 100}, {920, 520}).GetObject();
    parts.noticeText = &Label(notice, "Text", "", 46, TextOnDark, {0, 70}, {840, 300});
    parts.noticeText->SetWrapping(true);
    parts.noticeButton = &TextButton(notice, "OK", "OK", ButtonStyle::Primary, {0, -170}, {300, 120});
    notice.SetActive(false);
    parts.notice = &notice;
    parts.inviteFriendsButton =
        &TextButton(screen, "InviteFriendsButton", "Invite friends", ButtonStyle::Primary, {0, -860}, {560, 130});

    // The view receives its parts before the controller receives the view, so the controller is
    // never given a view without widgets.
    auto& view = screen.AddComponent<FriendsSearchView>();
    view.SetParts(parts);
    auto& controller = screen.AddComponent<FriendsSearchController>();
    controller.SetView(&view);
    // The back button's transition carries no target.
    controller.AddTransition({&back, nullptr});
    // The canvas is switched off before the root is activated below, so building the screen does
    // not yet display it.
    screen.GetComponent<eng::Canvas>()->SetEnabled(false);
    root.AddComponent<FriendsSearch>().SetController(&controller);
    root.SetActive(true);
    return root;
}

// Lays out the profile on the popup's panel. Texts that depend on the player start empty and
// pictures start without a player's image; the popup fills them through the pointers in Parts.
void BuildProfile(ProfilePopup& popup, eng::SceneObject& panel) {
    ProfilePopup::Parts parts;
    parts.avatarImage = &Picture(panel, "Avatar", {-320, 530}, {200, 200});
    // Shares the avatar's centre and is added after it. At 230 against 200 it reaches 15 units
    // past the picture on each side.
    parts.frameImage = &Picture(panel, "Frame", {-320, 530}, {230, 230});
    parts.flagImage = &Picture(panel, "Flag", {-400, 365}, {70, 52});
    parts.nameText = &Label(panel, "Name", "", 54, TextOnLight, {80, 560}, {520, 76}, eng::TextAlignment::Left);
    parts.idText = &Label(panel, "Id", "", 36, TextOnLightSecondary, {80, 500}, {520, 50}, eng::TextAlignment::Left);
    parts.rankText =
        &Label(panel, "Rank", "", 38, TextOnLightSecondary, {80, 450}, {520, 50}, eng::TextAlignment::Left);
    Label(panel, "LevelCaption", "Lv", 32, TextOnLightSecondary, {-310, 365}, {60, 50});
    parts.levelText = &Label(panel, "Level", "", 40, TextOnLight, {-250, 365}, {80, 56});
    auto& bar = Panel(panel, "LevelBar", MenuArt::Current().DarkPanel(), {120, 370}, {560, 40}).GetObject();
    auto& fill = Element(bar, "Fill", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    fill.GetObject().AddComponent<eng::Image>().SetSprite(MenuArt::Current().Button(ButtonStyle::Primary));
    auto& slider = bar.AddComponent<eng::Slider>();
    slider.SetFillRect(&fill);
    // The slider serves as a progress bar for the level, so the player must not be able to drag
    // it.
    slider.SetInteractable(false);
    auto& xp = Label(panel, "LevelXp", "", 30, TextOnLightSecondary, {120, 322}, {560, 36});
    parts.levelInfoView = &bar.AddComponent<LevelInfoView>();
    // The pattern has two places for numbers, {0} and {1}, for LevelInfoView to fill in.
    parts.levelInfoView->SetParts(&slider, &xp, "{0} / {1} XP");
    auto& winnings = Label(panel, "Winnings", "", 44, TextOnLight, {0, 265}, {700, 64});
    // The currency sprite set lets this text show currency icons among its characters.
    winnings.SetSpriteSet(CurrencySprites());
    parts.totalWinningsText = &winnings;
    parts.strikerImage = &Picture(panel, "Striker", {-300, 150}, {150, 150});
    parts.powerImage = &Picture(panel, "Power", {-150, 150}, {100, 100});
    parts.strikerNameText =
        &Label(panel, "StrikerName", "", 40, TextOnLight, {160, 180}, {460, 56}, eng::TextAlignment::Left);
    parts.strikerRarityText =
        &Label(panel, "StrikerRarity", "", 34, TextOnLightSecondary, {160, 126}, {460, 50}, eng::TextAlignment::Left);
    // The property lines are drawn for a dark ground.
    auto& strip = Panel(panel, "StrikerProperties", MenuArt::Current().DarkPanel(), {0, 0}, {860, 140}).GetObject();
    parts.strikerPropertiesView = &BuildStrikerProperties(strip, {0, 0}, 800, 40);
    parts.images.push_back(&Picture(panel, "PuckA", {-330, -140}, {90, 90}));
    parts.images.push_back(&Picture(panel, "PuckB", {-250, -140}, {90, 90}));
    parts.pucksNameText =
        &Label(panel, "PucksName", "", 40, TextOnLight, {160, -115}, {460, 56}, eng::TextAlignment::Left);
    parts.pucksRarityText =
        &Label(panel, "PucksRarity", "", 34, TextOnLightSecondary, {160, -168}, {460, 50}, eng::TextAlignment::Left);
    // Pairs a caption with the address of the Parts pointer that its value label belongs to, so
    // one loop can build the lines and still fill differently named members.
    struct Stat {
        const char* caption;
        eng::Text** text;
    } stats[] = {{"Games won", &parts.gameWonText},
                 {"Win rate", &parts.winRateText},
                 {"Win streak", &parts.currentWinStreakText},
                 {"Best streak", &parts.bestWinStreakText},
                 {"World record", &parts.worldRankRecordText},
                 {"Country record", &parts.countryRankRecordText}};
    // The bound has to match the table above. Lines go down by 60 from -250, so the sixth ends up
    // at -550, above the button at -660. Captions span -400 to 0 and values 40 to 400, so the
    // columns do not overlap.
    for (int i = 0; i < 6; ++i) {
        float y = -250 - float(i) * 60;
        Label(panel, std::string(stats[i].caption) + "Caption", stats[i].caption, 36, TextOnLightSecondary, {-200, y},
              {400, 56}, eng::TextAlignment::Left);
        *stats[i].text = &Label(panel, std::string(stats[i].caption), "", 38, TextOnLight, {220, y}, {360, 56},
                                eng::TextAlignment::Right);
    }
    parts.addFriendButton = &TextButton(panel, "AddFriend", "Add friend", ButtonStyle::Primary, {0, -660}, {440, 120});
    // Comes last because the stat loop and the button above still write into parts.
    popup.SetParts(parts);
}

}  // namespace

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference.
const std::vector<std::string>& SocialScreens::PopupClassNames() {
    static const std::vector<std::string> names{"ProfilePopup", "FacebookPopup", "CountryWeekPopup",
                                                "WeeklyCompetitionPopup"};
    return names;
}

void SocialScreens::AddPopupsTo(PopupController& controller) {
    for (const auto& name : PopupClassNames()) controller.AddPopup(name, GamePopups::KeyOf(name));
}

// Expects the home page to be a fresh one: each call adds another login button and another
// FacebookController to it.
void SocialScreens::AddToMainMenu(eng::SceneObject& home, PopupController& popups, RewardController& rewards) {
    auto& catalog = eng::AssetCatalog::Current();
    // The leaderboard's key stands for the whole set: once it is in the catalogue, none of the
    // templates are registered again when the menu is built anew. A catalogue holding that key but
    // lacking the others would not be completed here.
    if (!catalog.HasTemplate(HeavyFeatureLoader::AssetKey<LeaderBoard>("heavy/"))) RegisterTemplates(catalog);
    AddPopupsTo(popups);
    // The config may be absent from the container. The leaderboard entry is then added with false,
    // just as when the config says that the server is disabled.
    auto config = eng::Engine::Current().Service<eng::ProjectContext>().GetContainer().TryGet<RemoteGlobalConfig>();
    leaderboard_screens::AddToHome(home, config && config->Data().ServerCommunicatorConfig.ServerIsEnabled);
    auto& login = TextButton(home, "LoginButton", "Log in", ButtonStyle::Primary, {355, -735}, {330, 100});
    auto& facebook = home.AddComponent<FacebookController>();
    facebook.SetLoginButton(&login);
    facebook.SetRewardController(&rewards);
}

void SocialScreens::RegisterTemplates(eng::AssetCatalog& catalog) {
    leaderboard_screens::RegisterTemplates(catalog);
    // Uses the type-based key with the "heavy/" prefix, not a popup key, since this is a full
    // screen and not a popup.
    catalog.RegisterTemplate(HeavyFeatureLoader::AssetKey<FriendsSearch>("heavy/"), &BuildFriendsSearch);
    catalog.RegisterTemplate(GamePopups::KeyOf("ProfilePopup"), [](eng::SceneObject* parent) -> eng::SceneObject& {
        // Title, message and button list are left empty because BuildProfile draws its own
        // content, including the Add friend button. The offsets there are measured for this 1000
        // by 1560 panel.
        PopupLook look{"", "", {}, true, {1000, 1560}};
        return BuildPopup<ProfilePopup>(parent, "ProfilePopup", look, [](ProfilePopup& popup, eng::SceneObject& panel) {
            BuildProfile(popup, panel);
        });
    });
    catalog.RegisterTemplate(GamePopups::KeyOf("FacebookPopup"), [](eng::SceneObject* parent) -> eng::SceneObject& {
        // Needs no content callback: the title, message and single button, which answers Yes, are
        // the entire popup.
        PopupLook look{"Log in",
                       "Log in with your social account to keep your progress safe and play with your friends.",
                       {{"Log in", PopupResult::Yes, ButtonStyle::Primary}}};
        return BuildPopup<FacebookPopup>(parent, "FacebookPopup", look);
    });
}

}  // namespace carrom
