#include "social/SocialScreens.h"

#include "engine/render/InlineSpriteSet.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollView.h"
#include "menus/heavy/HeavyFeatureLoader.h"
#include "menus/look/MenuLook.h"
#include "menus/popups/GamePopups.h"
#include "menus/popups/PopupLook.h"
#include "menus/tabs/TabButton.h"
#include "menus/tabs/TabPage.h"
#include "server/facebook/FacebookController.h"
#include "server/facebook/FacebookPopup.h"
#include "social/leaderboard/LeaderBoard.h"
#include "social/leaderboard/WeekCompetition.h"
#include "social/profile/ProfilePopup.h"
#include "social/search/FriendsSearch.h"

namespace carrom {

using namespace menu_look;

namespace {

constexpr float Pitch = 188;
constexpr float RowWidth = 1000;

std::shared_ptr<eng::InlineSpriteSet> CurrencySprites() {
    // The rich-text sheet of rewards: sprite 0 is the gem, sprite 1 the coin.
    return std::make_shared<eng::InlineSpriteSet>(
        std::vector<std::shared_ptr<eng::Sprite>>{MenuArt::Current().Gems(), MenuArt::Current().Coins()});
}

eng::Text& RewardLabel(eng::SceneObject& parent, const std::string& name, float size, eng::Color color, eng::Vec2 at,
                       eng::Vec2 box) {
    auto& text = Label(parent, name, "", size, color, at, box);
    text.SetSpriteSet(CurrencySprites());
    return text;
}

eng::Image& Picture(eng::SceneObject& parent, const std::string& name, eng::Vec2 at, eng::Vec2 size) {
    auto& image = Centered(parent, name, at, size).GetObject().AddComponent<eng::Image>();
    image.SetPreserveAspect(true);
    return image;
}

// A board's row; `anchoredTop` rows hang from the top edge of their parent, as the list lays them out.
LeaderboardsElementController& Row(eng::SceneObject& parent, const std::string& name, bool anchoredTop) {
    auto& rect = anchoredTop ? Element(parent, name, {0.5f, 1}, {0.5f, 1}, {0, -Pitch / 2}, {RowWidth, Pitch - 12})
                             : Centered(parent, name, {0, 0}, {RowWidth, Pitch - 12});
    auto& row = rect.GetObject();
    LeaderboardsElementView::Parts parts;
    parts.defaultContainer =
        &Panel(row, "Default", MenuArt::Current().RaisedPanel(), {0, 0}, {RowWidth, Pitch - 12}).GetObject();
    parts.playerContainer =
        &Panel(row, "Player", MenuArt::Current().Get("social/row-player.svg", 24), {0, 0}, {RowWidth, Pitch - 12})
             .GetObject();
    // The place number lies under the medals, which cover it for the first three.
    parts.place = &Label(row, "Place", "", 44, TextOnDark, {-440, 0}, {100, 70});
    parts.goldMedal = &Picture(row, "GoldMedal", {-440, 0}, {96, 96}).GetObject();
    parts.silverMedal = &Picture(row, "SilverMedal", {-440, 0}, {96, 96}).GetObject();
    parts.bronzeMedal = &Picture(row, "BronzeMedal", {-440, 0}, {96, 96}).GetObject();
    parts.goldMedal->GetComponent<eng::Image>()->SetSprite(MenuArt::Current().Get("social/medal-gold.svg"));
    parts.silverMedal->GetComponent<eng::Image>()->SetSprite(MenuArt::Current().Get("social/medal-silver.svg"));
    parts.bronzeMedal->GetComponent<eng::Image>()->SetSprite(MenuArt::Current().Get("social/medal-bronze.svg"));
    parts.avatar = &Picture(row, "Avatar", {-320, 0}, {130, 130});
    parts.avatarFrame = &Picture(row, "Frame", {-320, 0}, {150, 150});
    parts.avatarButton = &parts.avatarFrame->GetObject().AddComponent<eng::Button>();
    parts.name = &Label(row, "Name", "", 44, TextOnDark, {-40, 24}, {380, 64}, eng::TextAlignment::Left);
    parts.rank = &Label(row, "Rank", "", 32, TextOnDarkSecondary, {-40, -30}, {380, 50}, eng::TextAlignment::Left);
    Label(row, "LevelCaption", "Lv", 30, TextOnDarkSecondary, {190, 24}, {90, 44});
    parts.level = &Label(row, "Level", "", 40, TextOnDark, {190, -24}, {90, 60});
    parts.flag = &Picture(row, "Flag", {290, 0}, {80, 60});
    Panel(row, "Coin", MenuArt::Current().Coins(), {345, 0}, {52, 52});
    parts.money = &Label(row, "Money", "", 40, TextOnDark, {440, 0}, {110, 60}, eng::TextAlignment::Left);
    auto& view = row.AddComponent<LeaderboardsElementView>();
    view.SetParts(parts);
    auto& controller = row.AddComponent<LeaderboardsElementController>();
    controller.SetView(&view);
    return controller;
}

struct TabParts {
    LeaderboardsContainerController* container = nullptr;
};

LeaderboardsContainerController& Tab(eng::SceneObject& parent, const std::string& name, PopupView<>* infoPopup,
                                     PopupView<>* resultsPopup) {
    auto& page = Element(parent, name + "Tab", {0, 0}, {1, 1}, {0, 0}, {0, 0}).GetObject();
    page.AddComponent<TabPage>();

    // The head: flag, league, time left, the reward bands and the two popup buttons.
    auto& head = Panel(page, "Info", MenuArt::Current().DarkPanel(), {0, 545}, {1020, 300}).GetObject();
    InfoSectionView::Parts info;
    info.flag = &Picture(head, "Flag", {-430, 80}, {100, 74});
    info.leagueIcon = &Picture(head, "LeagueIcon", {-300, 80}, {100, 100});
    info.leagueName = &Label(head, "LeagueName", "", 40, TextOnDark, {-60, 80}, {360, 60}, eng::TextAlignment::Left);
    info.timer = &Label(head, "Timer", "", 40, TextOnDarkSecondary, {300, 80}, {380, 60});
    for (int i = 0; i < 4; ++i) {
        float x = -375 + float(i) * 250;
        info.places.push_back(
            &Label(head, "Place" + std::to_string(i), "", 36, TextOnDarkSecondary, {x, -10}, {230, 50}));
        info.values.push_back(&RewardLabel(head, "Value" + std::to_string(i), 38, TextOnDark, {x, -60}, {230, 56}));
    }
    info.infoButton = &TextButton(head, "InfoButton", "?", ButtonStyle::Secondary, {-430, -110}, {90, 70});
    info.resultButton = &TextButton(head, "ResultButton", "Last week", ButtonStyle::Secondary, {330, -110}, {300, 70});
    info.infoPopup = infoPopup;
    info.resultsPopup = resultsPopup;
    auto& infoView = head.AddComponent<InfoSectionView>();
    infoView.SetParts(info);
    auto& infoController = head.AddComponent<InfoSectionController>();
    infoController.SetView(&infoView);

    // The list: a viewport of seven rows, the pool in its content, the two pins over it.
    auto& viewport = Centered(page, "List", {0, -300}, {RowWidth + 40, Pitch * ScrollView::VisibleRows}).GetObject();
    viewport.AddComponent<eng::Image>().SetColor({0, 0, 0, 0.01f});
    viewport.AddComponent<eng::RectMask2D>();
    auto& scroll = viewport.AddComponent<eng::ScrollView>();
    scroll.SetHorizontal(false);
    auto& content = Element(viewport, "Content", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    content.SetPivot({0.5f, 1});
    scroll.SetContent(&content);
    ScrollView::Parts list;
    list.scrollRect = &scroll;
    list.content = &content;
    for (int i = 0; i < SocialScreens::PoolRows; ++i) {
        auto& row = Row(content.GetObject(), "Row" + std::to_string(i), true);
        row.GetObject().SetActive(false);
        list.leaderBoardElements.push_back(&row);
    }
    auto& top = Row(viewport, "PlayerTop", true);
    auto& bottom = Row(viewport, "PlayerBottom", true);
    eng::RectTransform::Of(bottom.GetObject()).SetAnchoredPosition({0, -Pitch * (ScrollView::VisibleRows - 0.5f)});
    top.GetObject().SetActive(false);
    bottom.GetObject().SetActive(false);
    list.playerTopElement = &top;
    list.playerBottomElement = &bottom;
    auto& noResult = Centered(page, "NoResult", {0, -200}, {900, 300}).GetObject();
    Label(noResult, "Text", "Play a match this week to get on this board!", 48, TextOnDark, {0, 0}, {900, 200})
        .SetWrapping(true);
    noResult.SetActive(false);
    list.noResultMessage = &noResult;
    auto& scrollView = viewport.AddComponent<ScrollView>();
    scrollView.SetParts(list);
    auto& scrollController = viewport.AddComponent<ScrollController>();
    scrollController.SetView(&scrollView);

    auto& container = page.AddComponent<LeaderboardsContainerController>();
    container.SetParts(&infoController, &scrollController);
    page.SetActive(false);
    return container;
}

template <class TView>
TView& ResultsPopup(eng::SceneObject& parent, const std::string& name, const std::string& title) {
    PopupLook look{title, "", {}, true, {1000, 1400}};
    TView* made = nullptr;
    BuildPopup<TView>(&parent, name, look, [&made](TView& popup, eng::SceneObject& panel) {
        made = &popup;
        std::vector<eng::Text*> places, values;
        for (int i = 0; i < 3; ++i) {
            float x = -300 + float(i) * 300;
            places.push_back(
                &Label(panel, "Place" + std::to_string(i), "", 38, TextOnLightSecondary, {x, 440}, {280, 56}));
            values.push_back(&RewardLabel(panel, "Value" + std::to_string(i), 40, TextOnLight, {x, 390}, {280, 56}));
        }
        std::vector<LeaderboardsElementController*> top;
        for (int i = 0; i < 3; ++i) {
            auto& row = Row(panel, "Top" + std::to_string(i), false);
            eng::RectTransform::Of(row.GetObject()).SetSizeDelta({900, Pitch - 12});
            eng::RectTransform::Of(row.GetObject()).SetAnchoredPosition({0, 220 - float(i) * Pitch});
            top.push_back(&row);
        }
        auto& player = Row(panel, "Player", false);
        eng::RectTransform::Of(player.GetObject()).SetAnchoredPosition({0, -380});
        popup.SetParts(places, values, &player, top);
        if constexpr (!std::is_same_v<TView, LastWeekResultsView>)
            popup.SetHeaderText(&Label(panel, "Header", "", 44, TextOnLightSecondary, {0, 530}, {800, 60}));
    });
    return *made;
}

// The weekly popups' demonstration: the player's last week in the country and a friend passed.
LeaderboardsSampleData SampleBoards() {
    auto player = [](int place, std::string name) {
        PlayerDto p;
        p.Place = place;
        p.UserName = std::move(name);
        p.Level = 8;
        p.CountryCode = "IN";
        p.GoldWeeklyWinnings = 4200 - place * 100;
        p.Avatar.Id = "MaleAvatar 1";
        p.Avatar.FrameId = "FrameGold";
        return p;
    };
    LeaderboardsSampleData data;
    LeaderboardItemDto country;
    country.LastWeekResult = LastWeekResultDto{player(2, "You"), std::vector<RewardInfo>{}, std::vector<PlayerDto>{}};
    LeaderboardItemDto friends;
    friends.LastWeekResult =
        LastWeekResultDto{player(2, "You"), std::vector<RewardInfo>{},
                          std::vector<PlayerDto>{player(1, "Ravi"), player(2, "You"), player(3, "Meera")}};
    data.LeaderboardResponse.Country = country;
    data.LeaderboardResponse.Friends = friends;
    return data;
}

CodeCountryInfo Countries() {
    return {{{"DE", "Germany"}, {"FR", "France"}, {"IN", "India"}, {"IT", "Italy"}, {"NG", "Nigeria"}}};
}

eng::SceneObject& BuildLeaderBoard(eng::SceneObject* parent) {
    auto& root = eng::SceneObject::Create("LeaderBoard", parent);
    root.SetActive(false);
    eng::RectTransform::Of(root).Stretch();
    auto& screen = Element(root, "Leaderboards", {0, 0}, {1, 1}, {0, 0}, {0, 0}).GetObject();
    screen.AddComponent<eng::Canvas>().SetSortingOrder(15);
    screen.AddComponent<eng::Image>().SetColor(ScreenBackground);
    Label(screen, "Title", "Leaderboards", 72, TextOnDark, {0, 860}, {800, 110});
    auto& back = TextButton(screen, "Back", "Back", ButtonStyle::Secondary, {-400, 860}, {220, 100});

    auto& pages = Centered(screen, "Pages", {0, 0}, {1080, 1920}).GetObject();
    auto& popups = Element(screen, "Popups", {0, 0}, {1, 1}, {0, 0}, {0, 0}).GetObject();
    auto& infoPopup =
        BuildPopup<LeaderboradPopup>(&popups, "LeaderboardInfoPopup",
                                     {"Weekly leaderboards",
                                      "Win coins in matches to climb. The best places win rewards when the week ends.",
                                      {{"OK", PopupResult::Yes, ButtonStyle::Primary}},
                                      true,
                                      {900, 1500}});
    auto* info = infoPopup.GetComponent<LeaderboradPopup>();
    auto& world = ResultsPopup<LastWeekResultsView>(popups, "WorldResults", "World: last week");
    auto& country = ResultsPopup<LastWeekResultsCountry>(popups, "CountryResults", "Country: last week");
    country.SetCodeCountryInfo(Countries());
    auto& leagues = ResultsPopup<LastWeekResultsLeagues>(popups, "LeagueResults", "League: last week");
    auto& friends = ResultsPopup<LastWeekResultsView>(popups, "FriendsResults", "Friends: last week");

    LeaderboardsController::Parts parts;
    parts.friends = &Tab(pages, "Friends", info, &friends);
    parts.world = &Tab(pages, "World", info, &world);
    parts.country = &Tab(pages, "Country", info, &country);
    parts.leagues = &Tab(pages, "League", info, &leagues);
    parts.resultsWorld = &world;
    parts.resultsCountry = &country;
    parts.resultsLeagues = &leagues;
    parts.resultsFriends = &friends;

    // The leagues overview sits behind the info popup's text, one section per league of the game.
    auto& infoPanel = *infoPopup.FindChild("Panel");
    // The explanation above the leagues.
    auto& description = eng::RectTransform::Of(*infoPanel.FindChild("Description"));
    description.SetAnchoredPosition({0, 440});
    description.SetSizeDelta({780, 300});
    auto& overview = infoPanel.AddComponent<LeaguesOverview>();
    std::vector<LeaguesOverviewSection*> sections;
    for (int i = 0; i < 4; ++i) {
        auto& section = Panel(infoPanel, "League" + std::to_string(i), MenuArt::Current().RaisedPanel(),
                              {0, 180 - float(i) * 130}, {800, 120})
                            .GetObject();
        auto& s = section.AddComponent<LeaguesOverviewSection>();
        s.SetParts(&Label(section, "Name", "", 40, TextOnDark, {-250, 0}, {280, 60}, eng::TextAlignment::Left),
                   &Label(section, "Places", "", 36, TextOnDarkSecondary, {40, 0}, {280, 60}),
                   &RewardLabel(section, "Value", 38, TextOnDark, {290, 0}, {200, 60}));
        sections.push_back(&s);
    }
    overview.SetSections(sections);
    parts.leaguesOverview = &overview;

    auto& bar = Centered(screen, "TabBar", {0, 740}, {1040, 110}).GetObject();
    auto& tabs = bar.AddComponent<LeaderboardsTabPanel>();
    const char* names[] = {"Friends", "World", "Country", "League"};
    LeaderboardsContainerController* containers[] = {parts.friends, parts.world, parts.country, parts.leagues};
    for (int i = 0; i < 4; ++i) {
        auto& tab = Centered(bar, std::string(names[i]) + "Button", {-390 + float(i) * 260, 0}, {250, 100}).GetObject();
        tab.AddComponent<eng::Image>().SetColor({0, 0, 0, 0});
        tab.AddComponent<eng::Button>();
        auto& selected = Panel(tab, "Selected", MenuArt::Current().Button(ButtonStyle::Primary), {0, 0}, {240, 96});
        auto& unselected = Panel(tab, "Default", MenuArt::Current().Button(ButtonStyle::Secondary), {0, 0}, {240, 96});
        Label(tab, "Caption", names[i], 38, TextOnDark, {0, 0}, {240, 60});
        auto& button = tab.AddComponent<TabButton>();
        button.SetPage(containers[i]->GetObject().GetComponent<TabPage>());
        button.SetSelectedStateObject(&selected.GetObject());
        button.SetDefaultStateObject(&unselected.GetObject());
        tabs.AddButton(button);
    }
    parts.tabPanel = &tabs;

    // The popups come over the tabs and their bar.
    popups.SetSiblingIndex(int(screen.Children().size()) - 1);
    screen.AddComponent<LeaderboardsView>();
    auto& controller = screen.AddComponent<LeaderboardsController>();
    controller.SetView(screen.GetComponent<LeaderboardsView>());
    controller.SetParts(parts);
    controller.AddTransition({&back, nullptr});
    screen.GetComponent<eng::Canvas>()->SetEnabled(false);

    auto& feature = root.AddComponent<LeaderBoard>();
    feature.SetController(&controller);
    root.SetActive(true);
    return root;
}

SearchPlayerRow& SearchRow(eng::SceneObject& content, int index) {
    auto& row = Element(content, "Player" + std::to_string(index), {0.5f, 1}, {0.5f, 1}, {0, -90 - float(index) * 180},
                        {RowWidth, 168})
                    .GetObject();
    Panel(row, "Background", MenuArt::Current().RaisedPanel(), {0, 0}, {RowWidth, 168});
    SearchPlayerRow::Parts parts;
    parts.avatar = &Picture(row, "Avatar", {-400, 0}, {124, 124});
    parts.frame = &Picture(row, "Frame", {-400, 0}, {144, 144});
    parts.avatarButton = &parts.frame->GetObject().AddComponent<eng::Button>();
    parts.name = &Label(row, "Name", "", 46, TextOnDark, {-80, 28}, {440, 64}, eng::TextAlignment::Left);
    parts.uniqueName =
        &Label(row, "UniqueName", "", 32, TextOnDarkSecondary, {-80, -30}, {440, 50}, eng::TextAlignment::Left);
    parts.level = &Label(row, "Level", "", 36, TextOnDark, {200, 0}, {160, 60});
    parts.addButton = &TextButton(row, "Add", "Add", ButtonStyle::Primary, {380, 0}, {200, 110});
    parts.state = &Label(row, "State", "", 36, TextOnDarkSecondary, {380, 0}, {200, 60});
    auto& component = row.AddComponent<SearchPlayerRow>();
    component.SetParts(parts);
    row.SetActive(false);
    return component;
}

eng::SceneObject& BuildFriendsSearch(eng::SceneObject* parent) {
    auto& root = eng::SceneObject::Create("FriendsSearch", parent);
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
    fieldObject.AddComponent<eng::Image>().SetColor({0, 0, 0, 0});
    auto& fieldText = Label(fieldObject, "Text", "", 48, TextOnLight, {0, 0}, {660, 90}, eng::TextAlignment::Left);
    auto& field = fieldObject.AddComponent<eng::InputField>();
    field.SetTextComponent(&fieldText);
    field.SetCharacterLimit(32);
    auto& placeholder = Label(box, "Placeholder", "Type a player's name", 44, TextOnLightSecondary, {-30, 0}, {660, 90},
                              eng::TextAlignment::Left);
    auto& clear = TextButton(box, "Clear", "x", ButtonStyle::Danger, {350, 0}, {80, 80});
    auto& panel = box.AddComponent<SearchPanel>();
    panel.SetParts(&placeholder.GetObject(), &clear, &field);
    parts.searchPanel = &panel;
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
    auto& content = Element(viewport, "Content", {0, 1}, {1, 1}, {0, 0}, {0, 180.0f * SocialScreens::SearchRows});
    content.SetPivot({0.5f, 1});
    scroll.SetContent(&content);
    parts.scrollRect = &scroll;
    for (int i = 0; i < SocialScreens::SearchRows; ++i) parts.players.push_back(&SearchRow(content.GetObject(), i));

    auto& info = Centered(screen, "Info", {0, 100}, {900, 300}).GetObject();
    Label(info, "Text", "Find friends by their name and play together!", 48, TextOnDark, {0, 0}, {900, 200})
        .SetWrapping(true);
    parts.info = &info;
    auto& noUsers = Centered(screen, "NoUsers", {0, 100}, {900, 300}).GetObject();
    Label(noUsers, "Text", "Nobody found by that name.", 48, TextOnDark, {0, 0}, {900, 200}).SetWrapping(true);
    noUsers.SetActive(false);
    parts.noUsers = &noUsers;
    parts.inviteFriendsButton =
        &TextButton(screen, "InviteFriendsButton", "Invite friends", ButtonStyle::Primary, {0, -860}, {560, 130});

    auto& view = screen.AddComponent<FriendsSearchView>();
    view.SetParts(parts);
    auto& controller = screen.AddComponent<FriendsSearchController>();
    controller.SetView(&view);
    controller.AddTransition({&back, nullptr});
    screen.GetComponent<eng::Canvas>()->SetEnabled(false);
    // The invitation's share sheet comes with the screen that offers it.
    controller.SetShareService(&root.AddComponent<ShareService>());
    root.AddComponent<FriendsSearch>().SetController(&controller);
    root.SetActive(true);
    return root;
}

void BuildCountryWeek(CountryWeekPopup& popup, eng::SceneObject& panel) {
    CountryWeekPopup::Parts parts;
    parts.avatar = &Picture(panel, "Avatar", {-250, 120}, {180, 180});
    parts.avatarFrame = &Picture(panel, "Frame", {-250, 120}, {210, 210});
    parts.place = &Label(panel, "Place", "", 48, TextOnLight, {-420, 120}, {100, 70});
    parts.goldMedal = &Picture(panel, "GoldMedal", {-420, 120}, {110, 110}).GetObject();
    parts.silverMedal = &Picture(panel, "SilverMedal", {-420, 120}, {110, 110}).GetObject();
    parts.bronzeMedal = &Picture(panel, "BronzeMedal", {-420, 120}, {110, 110}).GetObject();
    parts.goldMedal->GetComponent<eng::Image>()->SetSprite(MenuArt::Current().Get("social/medal-gold.svg"));
    parts.silverMedal->GetComponent<eng::Image>()->SetSprite(MenuArt::Current().Get("social/medal-silver.svg"));
    parts.bronzeMedal->GetComponent<eng::Image>()->SetSprite(MenuArt::Current().Get("social/medal-bronze.svg"));
    parts.flag = &Picture(panel, "Flag", {-40, 170}, {90, 66});
    Label(panel, "LevelCaption", "Level", 36, TextOnLightSecondary, {120, 170}, {160, 56});
    parts.level = &Label(panel, "Level", "", 44, TextOnLight, {230, 170}, {100, 60});
    parts.winnings = &Label(panel, "Winnings", "", 40, TextOnLight, {120, 80}, {520, 60});
    Label(panel, "RewardCaption", "Your reward", 38, TextOnLightSecondary, {-120, -40}, {300, 56});
    parts.rewardAmount = &Label(panel, "RewardAmount", "", 48, TextOnLight, {90, -40}, {160, 64});
    parts.coinIcon = &Panel(panel, "CoinIcon", MenuArt::Current().Coins(), {200, -40}, {64, 64}).GetObject();
    parts.gemIcon = &Panel(panel, "GemIcon", MenuArt::Current().Gems(), {200, -40}, {64, 64}).GetObject();
    parts.gemIcon->SetActive(false);
    parts.leaderboardsButton =
        &TextButton(panel, "Leaderboards", "Leaderboards", ButtonStyle::Primary, {0, -210}, {440, 120});
    popup.SetParts(parts);
}

void BuildWeekly(WeeklyCompetitionPopup& popup, eng::SceneObject& panel) {
    auto& info = Label(panel, "Info", "", 44, TextOnLight, {0, 170}, {860, 120});
    info.SetWrapping(true);
    auto& player = Row(panel, "Player", false);
    eng::RectTransform::Of(player.GetObject()).SetSizeDelta({860, Pitch - 12});
    eng::RectTransform::Of(player.GetObject()).SetAnchoredPosition({0, 10});
    auto& opponent = Row(panel, "Opponent", false);
    eng::RectTransform::Of(opponent.GetObject()).SetSizeDelta({860, Pitch - 12});
    eng::RectTransform::Of(opponent.GetObject()).SetAnchoredPosition({0, -180});
    popup.SetParts(&info, &player, &opponent);
}

void BuildProfile(ProfilePopup& popup, eng::SceneObject& panel) {
    ProfilePopup::Parts parts;
    parts.avatarImage = &Picture(panel, "Avatar", {-320, 530}, {200, 200});
    parts.frameImage = &Picture(panel, "Frame", {-320, 530}, {230, 230});
    parts.flagImage = &Picture(panel, "Flag", {-400, 365}, {70, 52});
    parts.nameText = &Label(panel, "Name", "", 54, TextOnLight, {80, 560}, {520, 76}, eng::TextAlignment::Left);
    parts.idText = &Label(panel, "Id", "", 36, TextOnLightSecondary, {80, 500}, {520, 50}, eng::TextAlignment::Left);
    parts.rankText =
        &Label(panel, "Rank", "", 38, TextOnLightSecondary, {80, 450}, {520, 50}, eng::TextAlignment::Left);
    Label(panel, "LevelCaption", "Lv", 32, TextOnLightSecondary, {-310, 365}, {60, 50});
    parts.levelText = &Label(panel, "Level", "", 40, TextOnLight, {-250, 365}, {80, 56});
    auto& bar = Panel(panel, "LevelBar", MenuArt::Current().DarkPanel(), {120, 370}, {560, 40}).GetObject();
    auto& fill = Element(bar, "Fill", {0, 0.5f}, {0, 0.5f}, {0, 0}, {560, 40});
    fill.SetPivot({0, 0.5f});
    fill.GetObject().AddComponent<eng::Image>().SetSprite(MenuArt::Current().Button(ButtonStyle::Primary));
    parts.levelBarFill = &fill;
    auto& winnings = Label(panel, "Winnings", "", 44, TextOnLight, {0, 280}, {700, 64});
    winnings.SetSpriteSet(CurrencySprites());
    parts.totalWinningsText = &winnings;
    parts.strikerImage = &Picture(panel, "Striker", {-300, 120}, {150, 150});
    parts.powerImage = &Picture(panel, "Power", {-150, 120}, {100, 100});
    parts.strikerNameText =
        &Label(panel, "StrikerName", "", 40, TextOnLight, {160, 150}, {460, 56}, eng::TextAlignment::Left);
    parts.strikerRarityText =
        &Label(panel, "StrikerRarity", "", 34, TextOnLightSecondary, {160, 96}, {460, 50}, eng::TextAlignment::Left);
    parts.images.push_back(&Picture(panel, "PuckA", {-330, -60}, {90, 90}));
    parts.images.push_back(&Picture(panel, "PuckB", {-250, -60}, {90, 90}));
    parts.pucksNameText =
        &Label(panel, "PucksName", "", 40, TextOnLight, {160, -40}, {460, 56}, eng::TextAlignment::Left);
    parts.pucksRarityText =
        &Label(panel, "PucksRarity", "", 34, TextOnLightSecondary, {160, -94}, {460, 50}, eng::TextAlignment::Left);
    struct Stat {
        const char* caption;
        eng::Text** text;
    } stats[] = {{"Games won", &parts.gameWonText},
                 {"Win rate", &parts.winRateText},
                 {"Win streak", &parts.currentWinStreakText},
                 {"Best streak", &parts.bestWinStreakText},
                 {"World record", &parts.worldRankRecordText},
                 {"Country record", &parts.countryRankRecordText}};
    for (int i = 0; i < 6; ++i) {
        float y = -190 - float(i) * 66;
        Label(panel, std::string(stats[i].caption) + "Caption", stats[i].caption, 36, TextOnLightSecondary, {-200, y},
              {400, 56}, eng::TextAlignment::Left);
        *stats[i].text = &Label(panel, std::string(stats[i].caption), "", 38, TextOnLight, {220, y}, {360, 56},
                                eng::TextAlignment::Right);
    }
    parts.addFriendButton = &TextButton(panel, "AddFriend", "Add friend", ButtonStyle::Primary, {0, -640}, {440, 120});
    popup.SetParts(parts);
}

}  // namespace

const std::vector<std::string>& SocialScreens::PopupClassNames() {
    static const std::vector<std::string> names{"ProfilePopup", "FacebookPopup", "CountryWeekPopup",
                                                "WeeklyCompetitionPopup"};
    return names;
}

void SocialScreens::AddPopupsTo(PopupController& controller) {
    for (const auto& name : PopupClassNames()) controller.AddPopup(name, GamePopups::KeyOf(name));
}

void SocialScreens::AddToMainMenu(eng::SceneObject& home, PopupController& popups, RewardController& rewards) {
    auto& catalog = eng::AssetCatalog::Current();
    if (!catalog.HasTemplate(HeavyFeatureLoader::AssetKey<LeaderBoard>("heavy/"))) RegisterTemplates(catalog);
    AddPopupsTo(popups);
    // The week's results lead to the leaderboards.
    auto& week = home.AddComponent<WeekCompetitionController>();
    week.SetSampleData(SampleBoards());
    auto& boards =
        TextButton(home, "LeaderboardsButton", "Leaderboards", ButtonStyle::Secondary, {-250, -735}, {440, 100});
    eng::Ref<WeekCompetitionController> weekRef(&week);
    boards.OnClick().AddListener([weekRef] {
        if (auto* w = weekRef.Get()) w->ShowWeekCountryCompetitionResultsOnClick();
    });
    auto& login = TextButton(home, "LoginButton", "Log in", ButtonStyle::Primary, {250, -735}, {440, 100});
    auto& facebook = home.AddComponent<FacebookController>();
    facebook.SetLoginButton(&login);
    facebook.SetRewardController(&rewards);
}

void SocialScreens::RegisterTemplates(eng::AssetCatalog& catalog) {
    catalog.RegisterTemplate(HeavyFeatureLoader::AssetKey<LeaderBoard>("heavy/"), &BuildLeaderBoard);
    catalog.RegisterTemplate(HeavyFeatureLoader::AssetKey<FriendsSearch>("heavy/"), &BuildFriendsSearch);
    catalog.RegisterTemplate(GamePopups::KeyOf("ProfilePopup"), [](eng::SceneObject* parent) -> eng::SceneObject& {
        PopupLook look{"", "", {}, true, {1000, 1560}};
        return BuildPopup<ProfilePopup>(parent, "ProfilePopup", look, [](ProfilePopup& popup, eng::SceneObject& panel) {
            BuildProfile(popup, panel);
        });
    });
    catalog.RegisterTemplate(GamePopups::KeyOf("CountryWeekPopup"), [](eng::SceneObject* parent) -> eng::SceneObject& {
        PopupLook look{"Last week", "", {}, true, {1000, 760}};
        return BuildPopup<CountryWeekPopup>(parent, "CountryWeekPopup", look, &BuildCountryWeek);
    });
    catalog.RegisterTemplate(
        GamePopups::KeyOf("WeeklyCompetitionPopup"), [](eng::SceneObject* parent) -> eng::SceneObject& {
            PopupLook look{"Well played!", "", {{"OK", PopupResult::Yes, ButtonStyle::Primary}}, true, {1000, 860}};
            return BuildPopup<WeeklyCompetitionPopup>(parent, "WeeklyCompetitionPopup", look, &BuildWeekly);
        });
    catalog.RegisterTemplate(GamePopups::KeyOf("FacebookPopup"), [](eng::SceneObject* parent) -> eng::SceneObject& {
        PopupLook look{"Log in",
                       "Log in with your social account to keep your progress safe and play with your friends.",
                       {{"Log in", PopupResult::Yes, ButtonStyle::Primary}}};
        return BuildPopup<FacebookPopup>(parent, "FacebookPopup", look);
    });
}

}  // namespace carrom
