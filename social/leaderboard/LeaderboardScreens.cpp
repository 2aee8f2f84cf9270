/*
 * Builds the leaderboard screen, two weekly popups and the home page's buttons in code.
 * RegisterTemplates only hands builder functions to the catalog, while AddToHome adds to the home
 * page straight away. The builders share one pattern: create the objects, collect pointers to them
 * in a Parts struct, give that to a view, then give the view to its controller. BuildLeaderBoard
 * makes the popups before the tabs, because each tab takes pointers to its popups, and passes the
 * whole set to LeaderboardsController. Texts that depend on data start empty.
 */
#include "social/leaderboard/LeaderboardScreens.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollView.h"
#include "menus/heavy/HeavyFeatureLoader.h"
#include "menus/look/MenuLook.h"
#include "menus/popups/GamePopups.h"
#include "menus/popups/PopupLook.h"
#include "menus/tabs/TabButton.h"
#include "menus/tabs/TabPage.h"
#include "social/SocialScreens.h"
#include "social/leaderboard/LeaderBoard.h"
#include "social/leaderboard/WeekCompetition.h"

namespace carrom::leaderboard_screens {

using namespace menu_look;

// The order of the two sprites is a contract with leaderboard_texts::BandValue, which writes
// <sprite=0> after an amount of gems and <sprite=1> after coins. Swapping them here would show the
// wrong currency beside the right number. Each call makes a new set from the current art.
std::shared_ptr<eng::InlineSpriteSet> CurrencySprites() {
    return std::make_shared<eng::InlineSpriteSet>(
        std::vector<std::shared_ptr<eng::Sprite>>{MenuArt::Current().Gems(), MenuArt::Current().Coins()});
}

// The image comes back without a sprite; the caller sets one, as for the medals, or passes the
// image on in a Parts struct to be filled later.
eng::Image& Picture(eng::SceneObject& parent, const std::string& name, eng::Vec2 at, eng::Vec2 size) {
    auto& image = Centered(parent, name, at, size).GetObject().AddComponent<eng::Image>();
    image.SetPreserveAspect(true);
    return image;
}

namespace {

// Vertical step from one row to the next. A row is drawn 12 units shorter, 188 - 12 = 176, which
// leaves the gap between neighbours. The pinned rows and the viewport's height are worked out from
// it too.
constexpr float Pitch = 188;

// A label for texts that carry <sprite=n> marks. The marks refer to the sprite set given here, so
// a reward amount put in a plain Label would have no such set to draw its currency from.
eng::Text& RewardLabel(eng::SceneObject& parent, const std::string& name, float size, eng::Color color, eng::Vec2 at,
                       eng::Vec2 box) {
    auto& text = Label(parent, name, "", size, color, at, box);
    text.SetSpriteSet(CurrencySprites());
    return text;
}

// A board's row; `anchoredTop` rows hang from the top edge of their parent, as the list lays them out.
// `scale` draws the whole row smaller (popups), laid out anew rather than shrunk as a picture.
LeaderboardsElementController& Row(eng::SceneObject& parent, const std::string& name, bool anchoredTop,
                                   float scale = 1) {
    // Positions and sizes both go through this, and the label helper below scales the font too, so
    // the proportions hold. At a scale of 0.88 the 130-unit avatar becomes 114.4 and a 44-point
    // name 38.72. A new part has to use these helpers, or it will stay full size in the popups.
    auto at = [scale](float x, float y) { return eng::Vec2{x * scale, y * scale}; };
    const eng::Vec2 box = at(RowWidth, Pitch - 12);
    // A hanging row has its centre half a pitch, 94 units, below the parent's top edge, which is
    // the first place in a list. A centred row starts at the middle, and PopupRow then moves it.
    auto& rect = anchoredTop ? Element(parent, name, {0.5f, 1}, {0.5f, 1}, {0, -Pitch / 2}, box)
                             : Centered(parent, name, {0, 0}, box);
    auto& row = rect.GetObject();
    auto label = [&](const std::string& part, const std::string& text, float size, eng::Color color, eng::Vec2 where,
                     eng::Vec2 extent, eng::TextAlignment align = eng::TextAlignment::Center) -> eng::Text& {
        return Label(row, part, text, size * scale, color, where, extent, align);
    };
    LeaderboardsElementView::Parts parts;
    // The two backgrounds cover the same box and are created before the other parts, since later
    // children are drawn over earlier ones.
    parts.defaultContainer = &Panel(row, "Default", MenuArt::Current().RaisedPanel(), {0, 0}, box).GetObject();
    parts.playerContainer =
        &Panel(row, "Player", MenuArt::Current().Get("social/row-player.svg", 24), {0, 0}, box).GetObject();
    // The place number lies under the medals, which cover it for the first three.
    parts.place = &label("Place", "", 44, TextOnDark, at(-440, 0), at(100, 70));
    // The three medals share one spot, so at most one should be active at a time.
    parts.goldMedal = &Picture(row, "GoldMedal", at(-440, 0), at(96, 96)).GetObject();
    parts.silverMedal = &Picture(row, "SilverMedal", at(-440, 0), at(96, 96)).GetObject();
    parts.bronzeMedal = &Picture(row, "BronzeMedal", at(-440, 0), at(96, 96)).GetObject();
    parts.goldMedal->GetComponent<eng::Image>()->SetSprite(MenuArt::Current().Get("social/medal-gold.svg"));
    parts.silverMedal->GetComponent<eng::Image>()->SetSprite(MenuArt::Current().Get("social/medal-silver.svg"));
    parts.bronzeMedal->GetComponent<eng::Image>()->SetSprite(MenuArt::Current().Get("social/medal-bronze.svg"));
    parts.avatar = &Picture(row, "Avatar", at(-320, 0), at(130, 130));
    parts.avatarFrame = &Picture(row, "Frame", at(-320, 0), at(150, 150));
    // The button goes on the frame, not the avatar: the frame is larger, 150 against 130, and lies
    // on top.
    parts.avatarButton = &parts.avatarFrame->GetObject().AddComponent<eng::Button>();
    parts.name = &label("Name", "", 44, TextOnDark, at(-40, 24), at(380, 64), eng::TextAlignment::Left);
    parts.rank = &label("Rank", "", 32, TextOnDarkSecondary, at(-40, -30), at(380, 50), eng::TextAlignment::Left);
    // This caption and the coin further down are the same in every row, so they are not kept in
    // the parts.
    label("LevelCaption", "Lv", 30, TextOnDarkSecondary, at(190, 24), at(90, 44));
    parts.level = &label("Level", "", 40, TextOnDark, at(190, -24), at(90, 60));
    parts.flag = &Picture(row, "Flag", at(290, 0), at(80, 60));
    Panel(row, "Coin", MenuArt::Current().Coins(), at(345, 0), at(52, 52));
    parts.money = &label("Money", "", 40, TextOnDark, at(440, 0), at(110, 60), eng::TextAlignment::Left);
    // The view has its parts before the controller gets the view. Callers receive the controller,
    // which is what the lists and popups store.
    auto& view = row.AddComponent<LeaderboardsElementView>();
    view.SetParts(parts);
    auto& controller = row.AddComponent<LeaderboardsElementController>();
    controller.SetView(&view);
    return controller;
}

// Makes one board's page: a head with its own view and controller, a list with its own pair, and a
// container controller joining the two. On the 1920-high page the head spans 695 to 395 and the
// seven-row list 358 to -958, so there is little spare height: a larger pitch or one more visible
// row would run off the bottom.
LeaderboardsContainerController& Tab(eng::SceneObject& parent, const std::string& name, PopupView<>* infoPopup,
                                     PopupView<>* resultsPopup) {
    auto& page = Element(parent, name + "Tab", {0, 0}, {1, 1}, {0, 0}, {0, 0}).GetObject();
    // BuildLeaderBoard looks this component up on the page to link the tab's button to it, so it
    // has to sit on the same object as the container controller.
    page.AddComponent<TabPage>();

    // The head: flag, league, time left, the reward bands and the two popup buttons.
    auto& head = Panel(page, "Info", MenuArt::Current().DarkPanel(), {0, 545}, {1020, 300}).GetObject();
    InfoSectionView::Parts info;
    info.flag = &Picture(head, "Flag", {-430, 80}, {100, 74});
    info.leagueIcon = &Picture(head, "LeagueIcon", {-300, 80}, {100, 100});
    info.leagueName = &Label(head, "LeagueName", "", 40, TextOnDark, {-60, 80}, {360, 60}, eng::TextAlignment::Left);
    info.timer = &Label(head, "Timer", "", 40, TextOnDarkSecondary, {300, 80}, {380, 60});
    // Four reward bands in columns at x = -375, -125, 125 and 375, each 230 wide with 20 between
    // them. Places and values are pushed together, so the same index in both lists means the same
    // band.
    for (int i = 0; i < 4; ++i) {
        float x = -375 + float(i) * 250;
        info.places.push_back(
            &Label(head, "Place" + std::to_string(i), "", 36, TextOnDarkSecondary, {x, -10}, {230, 50}));
        info.values.push_back(&RewardLabel(head, "Value" + std::to_string(i), 38, TextOnDark, {x, -60}, {230, 56}));
    }
    info.infoButton = &TextButton(head, "InfoButton", "?", ButtonStyle::Secondary, {-430, -110}, {90, 70});
    info.resultButton = &TextButton(head, "ResultButton", "Last week", ButtonStyle::Secondary, {330, -110}, {300, 70});
    // Both popups exist already and belong to the screen's Popups object; the head only points to
    // them. The info popup is shared by all four tabs, while each tab has its own results popup.
    info.infoPopup = infoPopup;
    info.resultsPopup = resultsPopup;
    auto& infoView = head.AddComponent<InfoSectionView>();
    infoView.SetParts(info);
    auto& infoController = head.AddComponent<InfoSectionController>();
    infoController.SetView(&infoView);

    // The list: a viewport of seven rows, the pool in its content, the two pins over it.
    auto& viewport = Centered(page, "List", {0, -300}, {RowWidth + 40, Pitch * ScrollView::VisibleRows}).GetObject();
    viewport.AddComponent<eng::Image>().SetColor({0, 0, 0, 0.01f});
    // Clips the rows to the viewport, so those scrolled past its edges do not show over the head.
    viewport.AddComponent<eng::RectMask2D>();
    auto& scroll = viewport.AddComponent<eng::ScrollView>();
    scroll.SetHorizontal(false);
    auto& content = Element(viewport, "Content", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    // With the pivot on the top edge, a change of the content's height leaves its top where it is
    // and extends the list downwards.
    content.SetPivot({0.5f, 1});
    scroll.SetContent(&content);
    ScrollView::Parts list;
    list.scrollRect = &scroll;
    list.content = &content;
    // A fixed pool of rows, all hidden until the list has something to show in them. The list is
    // given these rows and is not tied to one object for each player.
    for (int i = 0; i < SocialScreens::PoolRows; ++i) {
        auto& row = Row(content.GetObject(), "Row" + std::to_string(i), true);
        row.GetObject().SetActive(false);
        list.leaderBoardElements.push_back(&row);
    }
    // The pins are children of the viewport, not of the content, so they stay still while the list
    // scrolls. Made after the content, they are drawn over its rows.
    auto& top = Row(viewport, "PlayerTop", true);
    auto& bottom = Row(viewport, "PlayerBottom", true);
    // The centre of the last visible slot: with seven rows, 188 * 6.5 = 1222 units below the top
    // edge, which puts it half a pitch above the viewport's lower edge.
    eng::RectTransform::Of(bottom.GetObject()).SetAnchoredPosition({0, -Pitch * (ScrollView::VisibleRows - 0.5f)});
    top.GetObject().SetActive(false);
    bottom.GetObject().SetActive(false);
    list.playerTopElement = &top;
    list.playerBottomElement = &bottom;
    auto& noResult = Centered(page, "NoResult", {0, -200}, {900, 300}).GetObject();
    Label(noResult, "Text", "Play a match this week to get on this board!", 48, TextOnDark, {0, 0}, {900, 200})
        .SetWrapping(true);
    // Hidden at first, so that the message is not seen before it is known whether the board has a
    // result.
    noResult.SetActive(false);
    list.noResultMessage = &noResult;
    auto& scrollView = viewport.AddComponent<ScrollView>();
    scrollView.SetParts(list);
    auto& scrollController = viewport.AddComponent<ScrollController>();
    scrollController.SetView(&scrollView);

    page.AddComponent<LeaderboardsContainerView>();
    auto& container = page.AddComponent<LeaderboardsContainerController>();
    // The container passes a board's values on to both of these, the list first and then the head.
    container.SetParts(&infoController, &scrollController);
    // Every page starts hidden, and they all fill the same area.
    // LeaderboardsController::InitiateContext selects the tab to show once the data is there.
    page.SetActive(false);
    return container;
}

// A row inside a popup's panel, smaller, so that it keeps clear of the panel's edges.
LeaderboardsElementController& PopupRow(eng::SceneObject& panel, const std::string& name, float y) {
    // Scaled down, the row is 880 wide, so a panel of 1000 keeps 60 free on each side. The height
    // becomes about 155.
    auto& row = Row(panel, name, false, 0.88f);
    eng::RectTransform::Of(row.GetObject()).SetAnchoredPosition({0, y});
    return row;
}

// Builds a last-week popup of the wanted view type and returns that view rather than the popup's
// object. BuildPopup has to run the callback before it returns, since the callback sets the
// pointer dereferenced at the end and refers to local variables.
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
        // The top three sit a full pitch apart, at 220, 32 and -156. Being scaled, they have about
        // 33 units between them, and the player's own row stands further off at -380.
        for (int i = 0; i < 3; ++i) top.push_back(&PopupRow(panel, "Top" + std::to_string(i), 220 - float(i) * Pitch));
        popup.SetParts(places, values, &PopupRow(panel, "Player", -380), top);
        // Only the country and league views get a header. The check is made at compile time, so
        // LastWeekResultsView does not need a SetHeaderText at all.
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
        // Winnings fall by 100 with each place, so the order agrees with the places: first has
        // 4100, second 4000, third 3900.
        p.GoldWeeklyWinnings = 4200 - place * 100;
        p.Avatar.Id = "MaleAvatar 1";
        p.Avatar.FrameId = "FrameGold";
        return p;
    };
    LeaderboardsSampleData data;
    LeaderboardItemDto country;
    // The country result has just the player, with empty lists of rewards and leaders. The friends
    // result below also lists three leaders, the player among them in second place with the same
    // values.
    country.LastWeekResult = LastWeekResultDto{player(2, "You"), std::vector<RewardInfo>{}, std::vector<PlayerDto>{}};
    LeaderboardItemDto friends;
    friends.LastWeekResult =
        LastWeekResultDto{player(2, "You"), std::vector<RewardInfo>{},
                          std::vector<PlayerDto>{player(1, "Ravi"), player(2, "You"), player(3, "Meera")}};
    data.LeaderboardResponse.Country = country;
    data.LeaderboardResponse.Friends = friends;
    return data;
}

// Country names by code, handed to the country results popup only.
CodeCountryInfo Countries() {
    return {{{"DE", "Germany"}, {"FR", "France"}, {"IN", "India"}, {"IT", "Italy"}, {"NG", "Nigeria"}}};
}

// The root is inactive while its children and components are added and is switched on as the last
// step, so it is never active half built. The screen, with its canvas and controller, is a child;
// the LeaderBoard feature sits on the root and points to that controller.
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
    // The tabs take the popup's component, while the leagues overview further down is built into
    // the panel of the same popup's object.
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
    // Moved up to make room for the leagues: at 440 and 300 high, the text ends at 290, and the
    // first section begins at 240.
    description.SetAnchoredPosition({0, 440});
    description.SetSizeDelta({780, 300});
    auto& overview = infoPanel.AddComponent<LeaguesOverview>();
    std::vector<LeaguesOverviewSection*> sections;
    // Four sections, 120 high and 130 apart, centred at 180, 50, -80 and -210. They are stored
    // from top to bottom, so that order is the one in which the overview receives them.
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
    // The two arrays go together by index: the button named by one opens the page of the other.
    // Their order is also the tabs' order, on which the Select(1) in
    // LeaderboardsController::InitiateContext depends, so change all three together.
    const char* names[] = {"Friends", "World", "Country", "League"};
    LeaderboardsContainerController* containers[] = {parts.friends, parts.world, parts.country, parts.leagues};
    for (int i = 0; i < 4; ++i) {
        // Tabs 250 wide at x = -390, -130, 130 and 390 leave gaps of 10 and just fit the bar's
        // 1040.
        auto& tab = Centered(bar, std::string(names[i]) + "Button", {-390 + float(i) * 260, 0}, {250, 100}).GetObject();
        tab.AddComponent<eng::Image>().SetColor({0, 0, 0, 0});
        tab.AddComponent<eng::Button>();
        // Both looks lie on the same spot, one for each state of the tab, and the caption is made
        // after them so that it is drawn on top of either.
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
    // The canvas is off before the root is activated below, so building the screen does not put it
    // on display.
    screen.GetComponent<eng::Canvas>()->SetEnabled(false);

    auto& feature = root.AddComponent<LeaderBoard>();
    feature.SetController(&controller);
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
    // Coin and gem share one place beside the amount. The gem starts hidden, so the two do not
    // overlap before the popup has its reward.
    parts.coinIcon = &Panel(panel, "CoinIcon", MenuArt::Current().Coins(), {200, -40}, {64, 64}).GetObject();
    parts.gemIcon = &Panel(panel, "GemIcon", MenuArt::Current().Gems(), {200, -40}, {64, 64}).GetObject();
    parts.gemIcon->SetActive(false);
    parts.leaderboardsButton =
        &TextButton(panel, "Leaderboards", "Leaderboards", ButtonStyle::Primary, {0, -210}, {440, 120});
    popup.SetParts(parts);
}

// The two rows lie 180 apart and are about 155 high, which leaves some 25 units between player and
// opponent. The text above may wrap, within a box that ends at 160, clear of the player's row,
// whose top is near 127.
void BuildWeekly(WeeklyCompetitionPopup& popup, eng::SceneObject& panel) {
    auto& info = Label(panel, "Info", "", 44, TextOnLight, {0, 220}, {860, 120});
    info.SetWrapping(true);
    popup.SetParts(&info, &PopupRow(panel, "Player", 50), &PopupRow(panel, "Opponent", -130));
}

}  // namespace

// Nothing is built here: each builder runs when its template is instantiated. The keys come from
// the same helpers as the loader's and the popups' own, so use those helpers rather than writing a
// key by hand.
void RegisterTemplates(eng::AssetCatalog& catalog) {
    catalog.RegisterTemplate(HeavyFeatureLoader::AssetKey<LeaderBoard>("heavy/"), &BuildLeaderBoard);
    catalog.RegisterTemplate(GamePopups::KeyOf("CountryWeekPopup"), [](eng::SceneObject* parent) -> eng::SceneObject& {
        // No buttons in the look, because BuildCountryWeek adds the popup's own button, the one
        // leading to the boards.
        PopupLook look{"Last week", "", {}, true, {1000, 760}};
        return BuildPopup<CountryWeekPopup>(parent, "CountryWeekPopup", look, &BuildCountryWeek);
    });
    catalog.RegisterTemplate(
        GamePopups::KeyOf("WeeklyCompetitionPopup"), [](eng::SceneObject* parent) -> eng::SceneObject& {
            PopupLook look{"Well played!", "", {{"OK", PopupResult::Yes, ButtonStyle::Primary}}, true, {1000, 960}};
            return BuildPopup<WeeklyCompetitionPopup>(parent, "WeeklyCompetitionPopup", look, &BuildWeekly);
        });
}

namespace {

// Three buttons share the row: smaller captions keep clear of their edges.
eng::Button& HomeButton(eng::SceneObject& home, const std::string& name, const std::string& caption, float x) {
    // Buttons 330 wide placed 355 apart keep 25 units between them. The label is found by the name
    // Caption, which TextButton has to give it.
    auto& button = TextButton(home, name, caption, ButtonStyle::Secondary, {x, -735}, {330, 100});
    button.GetObject().FindChild("Caption")->GetComponent<eng::Text>()->SetFontSize(40);
    return button;
}

}  // namespace

void AddToHome(eng::SceneObject& home, bool serverIsEnabled) {
    auto& boards = HomeButton(home, "LeaderboardsButton", "Leaderboards", -355);
    // Without a server the one button gets the coming-soon component, which finds the button on
    // its own object. The competition controller and the friends button are then not created.
    if (!serverIsEnabled) {
        boards.GetObject().AddComponent<TapLeaderBoardButton>();
        return;
    }
    auto& week = home.AddComponent<WeekCompetitionController>();
    week.SetSampleData(SampleBoards());
    // The click handlers hold this reference instead of a plain pointer, so a click after the
    // controller is gone finds null and does nothing.
    eng::Ref<WeekCompetitionController> weekRef(&week);
    boards.OnClick().AddListener([weekRef] {
        if (auto* w = weekRef.Get()) w->ShowWeekCountryCompetitionResultsOnClick();
    });
    auto& friends = HomeButton(home, "FriendsWeekButton", "Friends week", 0);
    friends.OnClick().AddListener([weekRef] {
        if (auto* w = weekRef.Get()) w->ShowWeeklyCompetitionResultsOnClick();
    });
}

}  // namespace carrom::leaderboard_screens
