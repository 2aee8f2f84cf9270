/*
 * Builds the lucky-shot scene in code and starts its first round. Build reads the boards from
 * JSON, turns each into a template, sets up the match's table and striker, lays out the controls
 * and popups, and hands them all to LuckyShotController. The scene context and its installers come
 * after the objects they refer to, and the scene root comes last. StartAsync then runs the
 * controller: initialize, show the elements, ask for a shot. The helpers at the top make the
 * pieces that the board, the top panel and the two play popups have in common.
 */
#include "chests/luckyshot/LuckyShotScene.h"

#include <memory>
#include <string>
#include <vector>

#include "chests/luckyshot/Arrangement.h"
#include "chests/luckyshot/LuckyShotController.h"
#include "chests/luckyshot/LuckyShotViews.h"
#include "chests/luckyshot/PurchaseController.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/di/ProjectContext.h"
#include "engine/di/SceneContext.h"
#include "engine/render/AlphaGroup.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "framework/ui/PopupButton.h"
#include "framework/ui/PopupController.h"
#include "framework/ui/PopupControllerInstaller.h"
#include "match/gameplay/ClientPlayerController.h"
#include "match/gameplay/StrikerControllerAdapter.h"
#include "match/scene/Borrowed.h"
#include "match/scene/CarromGameBaseInstaller.h"
#include "match/scene/MatchAssets.h"
#include "match/scene/MatchBoard.h"
#include "match/striker/PlayerStrikerController.h"
#include "match/striker/SliderView.h"
#include "match/striker/StrikerBuilder.h"
#include "match/striker/StrikerGameConfig.h"
#include "match/striker/StrikerLine.h"
#include "match/table/ArrangementJson.h"
#include "match/table/PhysicsFramePlayer.h"
#include "match/table/PhysicsFrameRecorder.h"
#include "match/table/PieceBuilder.h"
#include "match/table/TableBuilder.h"
#include "match/table/TableConfig.h"
#include "match/table/TableController.h"
#include "match/ui/GameMessagePopup.h"
#include "match/ui/ViewLayout.h"
#include "menus/currency/CurrencyImage.h"
#include "menus/look/MenuLook.h"
#include "menus/navigation/SceneNavigator.h"
#include "menus/popups/RewardController.h"
#include "menus/road/RoadKit.h"
#include "store/purchase/ConversionPopup.h"

namespace carrom::luckyshot {
namespace {

// The golden rim's art is 830 units across for the board's 800: in world units, the board's 8 and a
// rim of 0.15 around it, which a portrait screen's width still holds. Drawn just over the board's
// picture, under the pieces.
constexpr float GoldenRimSize = 8.3f;
// One step over the board's picture at -10 and still under the discs of three rings, the lowest of
// which is at -7. A fourth ring would put its main disc at -9 as well.
constexpr int GoldenRimSortingOrder = -9;

using namespace menu_look;
using namespace match_assets;

// The boards of the lucky shot as a designer lays them out: where the striker stands, the gold puck,
// the target's centre and its rings (tested in this order), and any further pieces in the way.
struct LuckyShotBoards {
    // A position in the arrangement root's local space, in the same units as the ring radii.
    // Fields lists the members under their keys in the JSON, as it does in the structs below.
    struct Point {
        float x = 0, y = 0;
        template <class V>
        void Fields(V& v) {
            v("x", x);
            v("y", y);
        }
    };
    // A zone is the number of a ZoneType, cast without a check, and 1 to 3 are the ones the reward
    // rows show. The range from min to max goes to the ring's view, while max alone also sets the
    // radius of the drawn disc.
    struct Ring {
        int zone = 0;
        float min = 0, max = 0;
        template <class V>
        void Fields(V& v) {
            v("zone", zone);
            v("min", min);
            v("max", max);
        }
    };
    // The id names the template and its root object, and it is also the name given to the
    // configuration's list of arrangements, so it has to tell one board from another.
    struct Board {
        std::string id;
        Point striker, goldPuck, target;
        std::vector<Ring> rings;
        std::vector<ArrangementConfig::Piece> pucks;
        template <class V>
        void Fields(V& v) {
            v("id", id);
            v("striker", striker);
            v("goldPuck", goldPuck);
            v("target", target);
            v("rings", rings);
            v("pucks", pucks);
        }
    };
    std::vector<Board> boards;
    template <class V>
    void Fields(V& v) {
        v("boards", boards);
    }
};

// The rings from the outside in, each a disc over the one before; One is the bullseye.
eng::Color RingColor(ZoneType zone) {
    // Used for the discs on the board and for the markers in the reward rows, so that a ring and
    // its price share a colour. Three falls to the default, as would a zone number outside the
    // enum.
    switch (zone) {
        case ZoneType::One:
            return Rgb(0xc8323a);
        case ZoneType::Two:
            return Rgb(0x3ec1d3);
        default:
            return Rgb(0x3f6d9a);
    }
}

// Takes a radius but sizes the sprite by its diameter: a radius of 0.5 gives a sprite 1 unit wide
// and high.
eng::SpriteRenderer& Disc(eng::SceneObject& parent, const std::string& name, const std::shared_ptr<eng::Sprite>& art,
                          float radius, eng::Color color, int order) {
    auto& object = eng::SceneObject::Create(name, &parent);
    auto& renderer = object.AddComponent<eng::SpriteRenderer>();
    renderer.SetSprite(art);
    renderer.SetSize({radius * 2, radius * 2});
    renderer.SetColor(color);
    renderer.SetSortingOrder(order);
    return renderer;
}

eng::Template BoardTemplate(const LuckyShotBoards::Board& board, const PieceBuilder& pieces,
                            std::shared_ptr<eng::Sprite> goldArt, std::shared_ptr<eng::Sprite> ringArt) {
    // Everything is captured by value because the template is kept by the controller after Build
    // has returned, when the board list and the piece builder it was made from are gone.
    return eng::Template(board.id, [board, pieces, goldArt, ringArt](eng::SceneObject* parent) -> eng::SceneObject& {
        auto& root = eng::SceneObject::Create(board.id, parent);
        root.AddComponent<ArrangementJson>();

        // The target lies on the board, under the pieces.
        auto& targetObject = eng::SceneObject::Create("Target", &root);
        // The rings are children of the target and stay at its origin, so moving the target moves
        // them all.
        targetObject.GetTransform().SetLocalPosition({board.target.x, board.target.y, 0});
        auto& target = targetObject.AddComponent<TargetView>();
        std::vector<eng::Ref<ZoneCircleView>> circles;
        for (size_t i = 0; i < board.rings.size(); ++i) {
            const auto& ring = board.rings[i];
            const auto zone = static_cast<ZoneType>(ring.zone);
            auto& ringObject = eng::SceneObject::Create("Ring" + std::to_string(ring.zone), &targetObject);
            // Over the board (-10), under the pieces (0 up); the inner discs over the outer ones, which are
            // listed after them.
            const int order = -2 - 2 * int(i);
            // Ring 0 gets orders -3 and -2, ring 1 gets -5 and -4, ring 2 gets -7 and -6. Each
            // disc is filled right up to its outer radius and only looks like a ring because the
            // smaller ones cover its middle, so the JSON must list the rings from the inside out.
            auto& main = Disc(ringObject, "Main", ringArt, ring.max, RingColor(zone), order - 1);
            // One order above its own disc, yet below the discs further in, so lighting an outer
            // ring leaves the inner ones visible. It starts inactive as well as fully transparent,
            // and needs both changed to be seen.
            auto& highlight = Disc(ringObject, "Highlight", ringArt, ring.max, Rgb(0xffffff, 0), order);
            highlight.GetObject().SetActive(false);
            auto& view = ringObject.AddComponent<ZoneCircleView>();
            view.Setup(zone, RangeFloat{ring.min, ring.max});
            view.SetSprites(&main, &highlight);
            circles.emplace_back(&view);
        }
        target.SetCircles(std::move(circles));

        // Built as a queen and only then given the gold picture, so its type stays Queen for code
        // that asks. Without a child named Face that has a renderer, it keeps the queen's look.
        auto& gold = pieces.BuildView(&root, "GoldPuck", PuckType::Queen, {board.goldPuck.x, board.goldPuck.y});
        if (auto* face = gold.GetObject().FindChild("Face"))
            if (auto* renderer = face->GetComponent<eng::SpriteRenderer>()) renderer->SetSprite(goldArt);
        for (const auto& piece : board.pucks) pieces.BuildPiece(&root, piece);

        // The guides are empty objects that only mark places: this one stays at the root's origin,
        // the next one goes where the striker stands.
        auto& boardGuide = eng::SceneObject::Create("BoardGuide", &root);
        auto& strikerGuide = eng::SceneObject::Create("StrikerGuide", &root);
        strikerGuide.GetTransform().SetLocalPosition({board.striker.x, board.striker.y, 0});
        // Done last, when the puck, the target and both guides exist. All four belong to this
        // root, so each instance of the template refers to its own parts.
        root.AddComponent<Arrangement>().SetParts(&gold, &target, &boardGuide, &strikerGuide);
        return root;
    });
}

// The gems a ring pays, beside a disc of the ring's colour.
CurrencyView& RingReward(eng::SceneObject& parent, ZoneType zone, eng::Vec2 position) {
    // The object is named after the zone's number, for example Zone1 for the bullseye.
    auto& box = Centered(parent, "Zone" + std::to_string(int(zone)), position, {280, 110}).GetObject();
    Panel(box, "Ring", MenuArt::Current().Get("match/target-ring.svg", 0, 128, 128), {-95, 0}, {70, 70})
        .SetColor(RingColor(zone));
    auto& icon = Centered(box, "Icon", {-25, 0}, {64, 64}).GetObject();
    icon.AddComponent<eng::Image>().SetPreserveAspect(true);
    auto& image = icon.AddComponent<CurrencyImage>();
    // Gems are the only currency with a picture here, matching the type set on the view below.
    image.SetSprites({{CurrencyType::Gems, MenuArt::Current().Gems()}});
    // Empty until RewardView::Setup passes the view a reward for this zone.
    auto& amount = Label(box, "Amount", "", 50, TextOnDark, {80, 0}, {150, 90}, eng::TextAlignment::Left);
    auto& view = box.AddComponent<CurrencyView>();
    view.SetCurrencyType(CurrencyType::Gems);
    view.AddImage(image);
    view.SetValueText(&amount);
    return view;
}

RewardView& RewardRow(eng::SceneObject& parent, const std::string& name, eng::Vec2 position) {
    auto& row = Centered(parent, name, position, {900, 120}).GetObject();
    std::vector<RewardView::ViewInfo> infos;
    // From the outer ring on the left to the bullseye on the right. The centres fall at -300, 0
    // and 300, so boxes 280 wide leave gaps of 20 and the row spans 880 of its 900 units.
    const ZoneType zones[] = {ZoneType::Three, ZoneType::Two, ZoneType::One};
    for (int i = 0; i < 3; ++i)
        infos.push_back({zones[i], &RingReward(row, zones[i], {-300.0f + 300.0f * float(i), 0})});
    auto& view = row.AddComponent<RewardView>();
    view.SetViewInfos(std::move(infos));
    return view;
}

// Has an entry for each status, because PlayButton::Setup leaves the old caption in place when it
// finds no match. With no shot left the same button offers a purchase instead of a game.
std::vector<PlayButton::TextInfo> PlayTexts() {
    return {{LuckyShotStatus::AvailableFree, "Play free shot"},
            {LuckyShotStatus::AvailablePremium, "Play golden shot"},
            {LuckyShotStatus::NotAvailable, "Get golden shots"}};
}

PlayButton& MakePlayButton(eng::SceneObject& parent, const std::string& name, eng::Vec2 position) {
    auto& button = TextButton(parent, name, "", ButtonStyle::Primary, position, {620, 150});
    // Depends on TextButton giving its text child the name Caption; renaming it there breaks this
    // lookup.
    auto& label = *button.GetObject().FindChild("Caption")->GetComponent<eng::Text>();
    auto& counter =
        Panel(button.GetObject(), "Counter", MenuArt::Current().Button(ButtonStyle::Danger), {290, 60}, {90, 90})
            .GetObject();
    auto& count = Label(counter, "Count", "0", 48, TextOnDark, {0, 0}, {90, 80});
    // Sits on the same object as the clickable button and only fills in the caption and the
    // counter. Until its Setup runs the caption is blank and the count reads 0.
    auto& play = button.GetObject().AddComponent<PlayButton>();
    play.SetParts(&button, &label, &counter, &count);
    play.SetTextInfos(PlayTexts());
    return play;
}

PlayPopup& MakePlayPopup(eng::SceneObject& parent, const std::string& name, const std::string& title) {
    auto& root = eng::SceneObject::Create(name, &parent);
    // Switched off before any component is added, so the popup stays hidden while the scene is put
    // together.
    root.SetActive(false);
    eng::RectTransform::Of(root).Stretch();
    // Stretched over the whole parent, this image dims what lies behind the panel.
    root.AddComponent<eng::Image>().SetColor(Backdrop);
    auto& group = root.AddComponent<eng::AlphaGroup>();
    auto& popup = root.AddComponent<PlayPopup>();
    view_layout::AddFades(root, group, 0.2f, popup);
    auto& panel = Panel(root, "Panel", MenuArt::Current().DarkPanel(), {0, 0}, {960, 720}).GetObject();
    popup.SetTitleText(&Label(panel, "Title", title, 72, TextOnDark, {0, 250}, {760, 110}));
    Label(panel, "Description", "Stop the gold puck in a ring to win gems.", 40, TextOnDarkSecondary, {0, 150},
          {880, 60});
    auto& rewards = RewardRow(panel, "Rewards", {0, 10});
    auto& play = MakePlayButton(panel, "Play", {0, -220});
    // Pressing play answers the popup with Yes. The PopupButton has to be added to the object
    // before the next line can find it there and register it; the close control is registered
    // separately.
    play.GetObject().AddComponent<PopupButton>(PopupResult::Yes);
    popup.AddPopupButton(*play.GetObject().GetComponent<PopupButton>());
    popup.AddCloseButton(CloseButton(panel, {440, 320}));
    popup.SetParts(&rewards, &play);
    return popup;
}

}  // namespace

eng::Task<> LuckyShotSceneRoot::StartAsync() {
    // Without a controller there is nothing to start, and the scene just stays as built.
    LuckyShotController* controller = _luckyShotController.Get();
    if (!controller) co_return;
    controller->Initialize();
    // Taken before the first wait, so that leaving the scene during either step cancels it.
    eng::CancellationToken ct = DestroyTokenSource().Token();
    co_await controller->ShowElements(ct);
    // The scene may have been left during the wait. The token is tested first, so a cancelled
    // start does not go on to read this component's members. The reference is then tested again
    // because the plain pointer cannot tell that its controller is gone.
    if (ct.IsCancellationRequested() || !_luckyShotController) co_return;
    co_await controller->ShowPlayPopup(ct);
}

void LuckyShotScene::Register(eng::Engine& engine) {
    engine.Scenes().Register(Name, &LuckyShotScene::Build);
}

// The order matters: objects first, then the components that take pointers to them, then the
// installers.
void LuckyShotScene::Build(eng::Scene& scene) {
    road_kit::RegisterTemplates();
    // The catalog outlives a single scene, so a template registered on an earlier visit is kept
    // and not registered twice.
    if (auto& catalog = eng::AssetCatalog::Current(); !catalog.HasTemplate(ConversionPopup::Key()))
        ConversionPopup::RegisterTemplate(catalog);
    auto& canvas = CameraAndCanvas(scene);

    // The match's board, striker and replay.
    const auto boards = ReadConfig<LuckyShotBoards>("LuckyShotBoards.json");
    // Held by value for the length of Build. The references taken from it below are valid only
    // that long, so whatever is kept for later must be a copy, as in BoardTemplate.
    MatchBoard matchBoard = BuildBoard();
    const auto& strikerConfig = matchBoard.strikerConfig;
    const TableParts& parts = matchBoard.parts;
    const StrikerBuilder& strikers = matchBoard.strikers;
    StrikerLine& line = strikers.BuildStrikerLine(nullptr, PlayerType::Player);
    SliderView& slider = strikers.BuildSliderView(canvas);
    PlayerStrikerController& striker = strikers.BuildPlayerStriker(nullptr, parts.recorder);

    // Shared so that the controller can keep the list after Build returns. It is filled in step
    // with the names: entry i of both comes from board i.
    auto templates = std::make_shared<std::vector<eng::Template>>();
    const PieceBuilder& pieces = matchBoard.pieces;
    auto goldArt = LoadArt("gold.svg"), ringArt = LoadArt("target-ring.svg");
    std::vector<std::string> names;
    for (const auto& board : boards.boards) {
        templates->push_back(BoardTemplate(board, pieces, goldArt, ringArt));
        names.push_back(board.id);
    }

    auto& player = eng::SceneObject::Create("PlayerController", scene).AddComponent<ClientPlayerController>();
    player.SetPlayerType(PlayerType::Player);
    // The adapter holds a reference to the striker's component and does not own it; the striker's
    // object belongs to the scene.
    player.SetStrikerController(std::make_shared<StrikerControllerAdapter>(eng::Ref<StrikerController>(&striker)));
    player.SetItemDataProvider(ProjectItems());

    // The golden shot gilds the table's edge, over the board's wood and never over its surface or pockets.
    auto& frame = eng::SceneObject::Create("GoldenShotBackground", parts.root);
    auto& golden = frame.AddComponent<eng::SpriteRenderer>();
    golden.SetSprite(LoadArt("golden-rim.svg"));
    golden.SetSortingOrder(GoldenRimSortingOrder);
    golden.SetSize(eng::Vec2{1, 1} * GoldenRimSize);
    // Around the board: the table of the next shot, the balances, the way back and the play button under
    // the striker's slider.
    auto& balances = road_kit::Balances(canvas, {90, 860});
    // The balances are for reading only here: a view that has a buy button gets it hidden.
    for (CurrencyView* view : balances.Views())
        if (auto* buy = view->BuyButton()) buy->GetObject().SetActive(false);
    auto& back = TextButton(canvas, "Back", "<", ButtonStyle::Secondary, {-450, 860}, {110, 110});
    Label(canvas, "Title", "Lucky Shot", 80, TextOnDark, {0, 730}, {900, 110});
    auto& topRewards = RewardRow(canvas, "TopRewardPanel", {0, 600});
    auto& playButton = MakePlayButton(canvas, "PlayButton", {0, -800});

    // The popups have a canvas of their own, so their sort order is set apart from that of the
    // controls around the board.
    auto& popupCanvas = eng::SceneObject::Create("PopupCanvas", scene);
    popupCanvas.AddComponent<eng::Canvas>().SetSortOrder(10);
    // Anchored from corner to corner with no offsets, so result messages can use the full canvas.
    auto& messages = Element(popupCanvas, "Messages", {0, 0}, {1, 1}, {0, 0}, {0, 0}).GetObject();
    auto& result = GameMessagePopup::Build(messages, "ResultPopup");
    result.SetDefaultLineColor(Rgb(0xf5c542));
    auto& playPopup = MakePlayPopup(popupCanvas, "PlayPopup", "Lucky Shot");
    auto& premiumPopup = MakePlayPopup(popupCanvas, "PremiumPlayPopup", "Golden Shot");
    auto& popups = road_kit::Popups(popupCanvas);
    auto& rewards = popupCanvas.AddComponent<RewardController>();  // given the scene's popups by injection

    auto& viewObject = eng::SceneObject::Create("LuckyShotView", scene);
    auto& view = viewObject.AddComponent<LuckyShotView>();
    // Filled by position, so the order must follow the fields of LuckyShotView::Parts. The two
    // play popups have the same type, and swapping them would still compile.
    view.SetParts({&topRewards, &playButton, &golden, &playPopup, &premiumPopup, &result, &back});
    auto& purchase = viewObject.AddComponent<PurchaseController>();
    // The button under the slider and those inside both popups, so the purchase controller covers
    // every place where a shot can be asked for.
    purchase.SetPlayButtons({&playButton, playPopup.PlayButton(), premiumPopup.PlayButton()});

    auto& controller = viewObject.AddComponent<LuckyShotController>();
    // Also filled by position, with the view and the purchase controller made just above.
    controller.SetParts({&view, &player, &striker, &purchase, &rewards, parts.tableController, parts.player});
    controller.SetArrangementTemplates(templates);
    // The boards the configuration plays in turn, unless it names its own.
    if (auto* project = eng::Engine::Current().FindService<eng::ProjectContext>())
        if (auto config = project->GetContainer().TryGet<LuckyShotConfig>();
            config && config->GetArrangement(0).empty())
            config->SetArrangements(names);

    // Captures nothing and looks the navigator up at the click. Without a project context or a
    // navigator the click does nothing.
    back.OnClick().AddListener([] {
        auto* project = eng::Engine::Current().FindService<eng::ProjectContext>();
        if (auto navigator = project ? project->GetContainer().TryGet<SceneNavigator>() : nullptr)
            navigator->ToMainMenu();
    });

    auto& context = eng::SceneObject::Create("SceneContext", scene).AddComponent<eng::SceneContext>();
    auto& popupInstaller = context.GetObject().AddComponent<PopupControllerInstaller>();
    popupInstaller.SetPopupController(&popups);
    context.AddInstallerComponent(popupInstaller);
    // The match's installer also serves this scene, here with a single player: one controller and
    // one entry of scene data, both for PlayerType::Player.
    CarromGameBaseInstaller::Fields base;
    base.playerControllers = {eng::Ref<PlayerController>(&player)};
    base.playerSceneDataArray = {
        {PlayerType::Player, nullptr, eng::Ref<StrikerLine>(&line), eng::Ref<SliderView>(&slider)}};
    base.tableController = eng::Ref<TableController>(parts.tableController);
    base.physicsFrameRecorder = eng::Ref<PhysicsFrameRecorder>(parts.recorder);
    base.physicsFramePlayer = eng::Ref<PhysicsFramePlayer>(parts.player);
    base.strikerGameConfig = strikerConfig;
    context.AddInstaller<CarromGameBaseInstaller>(std::move(base));

    // Made once the rest is in place. The controller must be set before StartAsync runs, which
    // otherwise returns at once.
    auto& root = eng::SceneObject::Create("SceneRoot", scene).AddComponent<LuckyShotSceneRoot>();
    root.SetScene(Name);
    root.SetLuckyShotController(&controller);
}

}  // namespace carrom::luckyshot
