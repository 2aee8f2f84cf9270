/*
 * Assembles the whole match scene in code: board, strikers, screen, the two sides, two rule sets,
 * the turn timer, the AI, the game cycle and the context with its installers. Parts are created
 * before the parts that take them, so moving a block up can leave something it needs unmade. No
 * particular session is assumed: both rule sets and a template for each arrangement are prepared,
 * and the callback given to the scene root at the end sets up the table once a session arrives.
 * Builds without NDEBUG also get a tuning window.
 */
#include "match/scene/MatchScene.h"

#include <memory>
#include <string>
#include <vector>

#include <map>

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/Template.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/di/ProjectContext.h"
#include "engine/di/SceneContext.h"
#include "engine/json/PlainJson.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/game/ConfigAsset.h"
#include "framework/sound/AudioModel.h"
#include "framework/ui/PopupController.h"
#include "framework/ui/PopupControllerInstaller.h"
#include "match/chat/ChatBubbleController.h"
#include "match/chat/ChatConfig.h"
#include "match/chat/HintBubbleController.h"
#include "match/flow/GameCycleController.h"
#include "match/flow/GameLeaveTracker.h"
#include "match/flow/GameSessionData.h"
#include "match/flow/PhysicsFramePlayerReplay.h"
#include "match/flow/SessionDataController.h"
#include "match/gameplay/CarromClassicController.h"
#include "match/gameplay/CarromFreestyleController.h"
#include "match/gameplay/ClientPlayerController.h"
#include "match/gameplay/FirstLevelItems.h"
#include "match/gameplay/PucksHighlightController.h"
#include "match/gameplay/ServerPlayerController.h"
#include "match/gameplay/StrikerControllerAdapter.h"
#include "match/gameplay/TableControllerGameTable.h"
#include "match/gameplay/TurnTimerController.h"
#include "match/opponent/AiPredictionController.h"
#include "match/scene/Borrowed.h"
#include "match/scene/CarromGameBaseInstaller.h"
#include "match/scene/CarromGameFullInstaller.h"
#include "match/scene/CarromSceneRoot.h"
#include "match/scene/DebugController.h"
#include "match/scene/MatchAssets.h"
#include "match/scene/MatchBoard.h"
#include "match/scene/MatchScreenBuilder.h"
#include "match/scene/MatchTableSession.h"
#include "match/striker/OpponentStrikerController.h"
#include "match/striker/PlayerStrikerController.h"
#include "match/striker/SliderView.h"
#include "match/striker/StrikerBuilder.h"
#include "match/striker/StrikerGameConfig.h"
#include "match/striker/StrikerLine.h"
#include "match/table/ArrangementConfig.h"
#include "match/table/PhysicsFramePlayer.h"
#include "match/table/PhysicsFrameRecorder.h"
#include "match/table/PieceBuilder.h"
#include "match/table/PucksAnimator.h"
#include "match/table/TableBuilder.h"
#include "match/table/TableConfig.h"
#include "match/table/TableController.h"
#include "match/ui/AdBannerPanelAnimator.h"
#include "match/ui/ClassicScoreView.h"
#include "match/ui/FreestyleScoreView.h"
#include "match/ui/GameLeavePopups.h"
#include "match/ui/GameMessagePopup.h"
#include "match/ui/GameTextConfig.h"
#include "match/ui/ISettingsOverlay.h"
#include "match/ui/HintTextConfig.h"
#include "match/ui/MatchPalette.h"
#include "match/ui/OptionController.h"
#include "match/ui/PlayerView.h"
#include "match/ui/StartGameMessage.h"
#include "match/ui/TurnSecondsView.h"
#include "match/ui/ViewLayout.h"
#include "menus/popups/GamePopups.h"
#include "menus/settings/PlaceStrikerSettingUpdater.h"
#include "menus/tabs/SpriteHighlightAnimation.h"
#include "menus/timers/TimerListeners.h"
#include "menus/timers/TimerObject.h"

namespace carrom {
namespace {

using namespace match_assets;

// The match's texts, as a designer sets them on the text assets.
struct MatchTexts {
    GameTextConfig game;
    HintTextConfig hints;
    std::vector<std::string> chatLines;

    // Each name is the key of a value in MatchTexts.json, through which the member is filled; a
    // renamed key has to change in both places.
    template <class V>
    void Fields(V& v) {
        v("game", game);
        v("hints", hints);
        v("chatLines", chatLines);
    }
};

// A panel or button picture, cut so that its rounded corners keep their size however it is stretched.
std::shared_ptr<eng::Sprite> Sliced(std::shared_ptr<eng::Sprite> sprite, float border) {
    // A null sprite is passed on as null. The border, equal on all four sides, is set on the given
    // sprite itself and not on a copy, so other holders of that sprite get it too.
    if (sprite) sprite->SetBorder({border, border, border, border});
    return sprite;
}

MatchScreenArt LoadScreenArt() {
    MatchScreenArt art;
    art.panel = Sliced(LoadArt("panel.svg"), 30);
    art.button = Sliced(LoadArt("button.svg"), 22);
    art.bubble = Sliced(LoadArt("bubble.svg"), 34);
    art.timerRing = Sliced(LoadArt("turn-ring.svg"), 50);
    art.queen = LoadArt("queen.svg");
    art.optionsIcon = LoadArt("options.svg");
    art.chatIcon = LoadArt("chat.svg");
    return art;
}

std::vector<EmojiSpriteConfig> LoadEmoji() {
    const std::vector<std::pair<EmojiType, const char*>> files{
        {EmojiType::Smiley, "emoji-smiley.svg"},   {EmojiType::Winky, "emoji-winky.svg"},
        {EmojiType::Flushed, "emoji-flushed.svg"}, {EmojiType::Crying, "emoji-crying.svg"},
        {EmojiType::Triumph, "emoji-triumph.svg"}, {EmojiType::Horns, "emoji-horns.svg"}};
    std::vector<EmojiSpriteConfig> emoji;
    for (const auto& [type, file] : files) emoji.emplace_back(type, LoadArt(file));
    return emoji;
}

#ifndef NDEBUG
eng::Button& DebugButton(eng::SceneObject& parent, const std::string& name, const std::string& caption,
                         eng::Vec2 position, eng::Vec2 size) {
    auto& object = view_layout::CenteredChild(parent, name, position, size).GetObject();
    object.AddComponent<eng::Image>().SetColor(palette::Secondary);
    auto& button = object.AddComponent<eng::Button>();
    view_layout::CenteredLabel(object, "Caption", {0, 0}, size, 34).SetText(caption);
    return button;
}

eng::InputField& DebugField(eng::SceneObject& panel, const std::string& name, const std::string& caption, float y) {
    // Caption and field are both 300 wide and stand at -170 and 170, so they cover -320 to -20 and
    // 20 to 320: a gap of 40 between them, and room left inside the 760 wide window.
    view_layout::CenteredLabel(panel, name + "Caption", {-170, y}, {300, 60}, 32).SetText(caption);
    auto& object = view_layout::CenteredChild(panel, name, {170, y}, {300, 70}).GetObject();
    object.AddComponent<eng::Image>().SetColor(palette::LightPanel);
    auto& text = view_layout::CenteredLabel(object, "Text", {0, 0}, {280, 60}, 32);
    text.SetColor(palette::TextOnLight);
    auto& field = object.AddComponent<eng::InputField>();
    field.SetTextComponent(&text);
    return field;
}

// The tuning window of a debug build: a small button at the top opens it.
DebugController& BuildDebugWindow(eng::SceneObject& canvas, std::shared_ptr<eng::PhysicsMaterial2D> walls) {
    auto& root = eng::SceneObject::Create("Debug", &canvas);
    eng::RectTransform::Of(root).Stretch();
    auto& open = DebugButton(root, "OpenDebug", "dbg", {250, 880}, {90, 60});
    auto& window = view_layout::CenteredChild(root, "DebugWindow", {0, 0}, {760, 520}).GetObject();
    window.AddComponent<eng::Image>().SetColor(palette::Panel);
    auto& force = DebugField(window, "ForceMultiplier", "Force", 150);
    auto& bounciness = DebugField(window, "WallBounciness", "Walls", 40);
    auto& reset = DebugButton(window, "Reset", "Reset", {-170, -160}, {260, 90});
    auto& close = DebugButton(window, "Close", "Close", {170, -160}, {260, 90});
    // The window starts hidden. The controller goes on the root, which stays active, so it can
    // still hear the open button while the window is off.
    window.SetActive(false);
    auto& debug = root.AddComponent<DebugController>();
    debug.SetDebugWindow(&window);
    debug.SetButtons(&open, &close, &reset);
    debug.SetForceMultiplierField(&force);
    debug.SetWallBouncinessField(&bounciness);
    // The board's own wall material is passed on, not a copy, so a change made to it is a change
    // to the board's walls.
    debug.SetWallPhysicsMaterial(std::move(walls));
    return debug;
}
#endif

}  // namespace

void MatchScene::Register(eng::Engine& engine) {
    engine.Scenes().Register(Name, &MatchScene::Build);
}

// The references held below are to components that belong to objects in the scene and so remain
// after this function returns; its plain locals do not. Whatever a callback needs later is
// therefore captured by value or kept by a shared pointer, as the halo template and the table
// setup do.
void MatchScene::Build(eng::Scene& scene) {
    // The canvas keeps the reference's whole height on a screen wider than it, so that the bands above
    // and below the board stay on it as they stand on a phone.
    auto& canvas = CameraAndCanvas(scene);

    const auto arrangements = ReadConfig<ArrangementsConfig>("Arrangements.json");

    // The board, its pockets and walls, the shot recorder and player.
    MatchBoard matchBoard = BuildBoard();
    auto& strikerConfig = matchBoard.strikerConfig;
    auto& assets = matchBoard.assets;
    auto& parts = matchBoard.parts;
    TableController& table = *parts.tableController;

    // The strikers, their lines and the human side's slider.
    const StrikerBuilder& strikers = matchBoard.strikers;
    StrikerLine& playerLine = strikers.BuildStrikerLine(nullptr, PlayerType::Player);
    StrikerLine& opponentLine = strikers.BuildStrikerLine(nullptr, PlayerType::Opponent);
    SliderView& slider = strikers.BuildSliderView(canvas);
    // Both strikers get the board's single recorder, so whichever side shoots, the shot goes to
    // one place. Only the player's side has a slider; the opponent's entry in the scene data below
    // leaves that field empty.
    PlayerStrikerController& playerStriker = strikers.BuildPlayerStriker(nullptr, parts.recorder);
    OpponentStrikerController& opponentStriker = strikers.BuildOpponentStriker(nullptr, parts.recorder);

    // The arrangement templates; the session picks one by name.
    auto templates = std::make_shared<std::vector<eng::Template>>();
    std::vector<ArrangementData> layouts;
    const PieceBuilder& pieces = matchBoard.pieces;
    for (const auto& arrangement : arrangements.arrangements) {
        // The two lists are filled in step, so the same index means the same arrangement in both.
        // The layout entry is given only the id here; the pieces are carried by the template.
        templates->push_back(pieces.MakeArrangementTemplate(arrangement));
        ArrangementData layout;
        layout.id = arrangement.id;
        layouts.push_back(std::move(layout));
    }

    const auto texts = ReadConfig<MatchTexts>("MatchTexts.json");
    auto chatConfig = std::make_shared<ChatConfig>(texts.chatLines, LoadEmoji());
    MatchScreen screen = MatchScreenBuilder::Build(canvas, LoadScreenArt(), chatConfig);
    // One popup's key stands for the whole set: when ExitMatchPopup is already in the catalog
    // nothing is registered, so building the scene again with the same catalog does not register
    // the templates twice.
    if (auto& catalog = eng::AssetCatalog::Current(); !catalog.HasTemplate(GamePopups::KeyOf("ExitMatchPopup")))
        GamePopups::RegisterTemplates(catalog);
    GamePopups::AddTo(*screen.popups, {"ExitMatchPopup", "GameLeavePopup", "GameLeaveOpponentPopup"});
    screen.popups->AddPopup("MissionNotificationPopup", GamePopups::KeyOf("MissionNotificationPopup"));
    auto popups = std::make_shared<GameLeavePopups>(screen.popups);

    // The settings over the match, opened from its options menu; the slider takes taps as they say.
    if (auto* project = eng::Engine::Current().FindService<eng::ProjectContext>())
        if (auto settings = project->GetContainer().TryGet<ISettingsOverlay>())
            screen.options->SetSettingsOpener(settings->BuildInto(scene));
    slider.GetObject().AddComponent<PlaceStrikerSettingUpdater>().SetSliderImage(
        slider.GetObject().GetComponent<eng::Image>());

    // The two sides: the human one sends its shots, the opponent's comes through the communicator.
    auto items = ProjectItems();
    auto& human = eng::SceneObject::Create("PlayerController", scene).AddComponent<ClientPlayerController>();
    human.SetPlayerType(PlayerType::Player);
    // The adapter is given a Ref to the striker, whose owner stays the scene object; the shared
    // pointer here keeps only the adapter alive.
    human.SetStrikerController(std::make_shared<StrikerControllerAdapter>(eng::Ref<StrikerController>(&playerStriker)));
    auto& opponent = eng::SceneObject::Create("OpponentController", scene).AddComponent<ServerPlayerController>();
    opponent.SetPlayerType(PlayerType::Opponent);
    opponent.SetStrikerController(
        std::make_shared<StrikerControllerAdapter>(eng::Ref<StrikerController>(&opponentStriker)));
    // The casts give both list elements one type; with two different pointer types the loop could
    // not deduce its list. Both sides get the same item provider.
    for (PlayerController* side : {static_cast<PlayerController*>(&human), static_cast<PlayerController*>(&opponent)})
        side->SetItemDataProvider(items);

    // The rule sets; the session's mode picks one.
    auto gameTable = std::make_shared<TableControllerGameTable>(eng::Ref<TableController>(&table));
    auto& classic = eng::SceneObject::Create("CarromClassicController", scene).AddComponent<CarromClassicController>();
    classic.SetScoreViews(
        {{PlayerType::Player, Borrowed(*screen.playerScore)}, {PlayerType::Opponent, Borrowed(*screen.opponentScore)}});
    auto& freestyle =
        eng::SceneObject::Create("CarromFreestyleController", scene).AddComponent<CarromFreestyleController>();
    freestyle.SetPlayerScoreView(Borrowed(*screen.playerPoints));
    freestyle.SetOpponentScoreView(Borrowed(*screen.opponentPoints));
    // While a classic side aims, a halo pulses round its own pieces: the colour it was dealt.
    auto& highlightObject = eng::SceneObject::Create("PucksHighlightController", scene);
    // Switched off until its table and halo template are set, so the component does not come alive
    // half configured; it is switched on again below.
    highlightObject.SetActive(false);
    auto& highlight = highlightObject.AddComponent<PucksHighlightController>();
    highlight.SetTableController(gameTable);
    // The ring is 1.4 times the piece's diameter, so it reaches past the edge by a fifth of the
    // diameter on each side. Without a piece body the diameter is taken as 0.54, which gives
    // 0.756.
    const float haloSize = (parts.pieceBody ? parts.pieceBody->Radius() * 2 : 0.54f) * 1.4f;
    // May run long after Build, so it keeps the size and the shared sprite by value. The picture
    // is loaded a single time, when the lambda is made, and each call adds a new child under the
    // given parent.
    highlight.SetHighlightTemplate([halo = LoadArt("target-ring.svg"), haloSize](eng::SceneObject& parent) {
        auto& object = eng::SceneObject::Create("Halo", &parent);
        auto& renderer = object.AddComponent<eng::SpriteRenderer>();
        renderer.SetSprite(halo);
        renderer.SetSize({haloSize, haloSize});
        renderer.SetColor(palette::Coins);
        // Above the board, under the pieces' shadows.
        renderer.SetSortingOrder(-1);
        auto& glow = object.AddComponent<SpriteHighlightAnimation>();
        glow.SetSpriteRenderer(&renderer);
        glow.SetAlphaRange({0, 0.9f});
        glow.SetDuration(0.35f);
        return std::static_pointer_cast<IHighlightSprite>(Borrowed(glow));
    });
    highlightObject.SetActive(true);
    classic.SetPucksHighlightController(eng::Ref<PucksHighlightController>(&highlight));
    // Table adapter and start message are common to both rule sets and are set through the base
    // type, so whichever rules are in force act on the same board.
    for (CarromGameController* rules :
         {static_cast<CarromGameController*>(&classic), static_cast<CarromGameController*>(&freestyle)}) {
        rules->SetTableController(gameTable);
        rules->SetStartGameMessage(Borrowed(*screen.startMessage));
    }

    // The turn's countdown, on the game clock, drains the time image of the side whose turn it is.
    auto& timer = eng::SceneObject::Create("TurnTimerController", scene).AddComponent<TurnTimerController>();
    // There is one countdown for both sides. The time images and second labels of both listen to
    // it, as does the sound when there is one; the turn timer reaches it through a handle.
    auto& countdown = eng::SceneObject::Create("TurnCountdown", scene).AddComponent<TimerObject>();
    countdown.SetTimerType(TimerType::GameTime);
    for (TimerImage* image : screen.turnTimers) countdown.AddListener(*image);
    for (TurnSecondsView* seconds : screen.turnSeconds) countdown.AddListener(*seconds);
    // A tick a second through the turn's last seconds.
    if (auto tick = assets.sound("turn_tick")) {
        // The tick is optional: when the assets hold no such sound, this block is skipped and the
        // countdown runs without it. The source takes the sound's output along with its clip, so
        // both settings come from the same entry.
        auto& warning = countdown.GetObject().AddComponent<TimerAudioListener>();
        auto& source = countdown.GetObject().AddComponent<eng::AudioSource>();
        source.SetClip(tick->Clip());
        source.SetOutput(tick->Output());
        warning.SetAudioSource(&source);
        // Derived from the seconds view's default, so that the sound moves along when the warning
        // length is changed there. If that default were 6, this would pass 5.
        warning.SetPlayAudioTimeLeftInSeconds(TurnSecondsView::DefaultWarningSeconds - 1);
        countdown.AddListener(warning);
    }
    timer.SetTimer(std::make_shared<TimerObjectHandle>(countdown));
    timer.SetStrikerGameConfig(strikerConfig);

    auto& ai = eng::SceneObject::Create("AiPredictionController", scene).AddComponent<AiPredictionController>();
    ai.SetStrikerController(opponentStriker);
    ai.SetTableController(table);
    ai.SetTurnTimerController(timer);
    ai.SetStrikerGameConfig(strikerConfig);

    auto& cycle = eng::SceneObject::Create("GameCycleController", scene).AddComponent<GameCycleController>();
    // The replay wraps the board's own frame player, the one the base installer is also given, so
    // both lead to the same playback.
    cycle.SetPhysicsFramePlayer(std::make_shared<PhysicsFramePlayerReplay>(*parts.player));
    cycle.SetFoulMessagePopup(Borrowed(*screen.foulMessage));
    cycle.SetWinPopup(Borrowed(*screen.winMessage));
    cycle.SetSounds(assets.sound("foul"), assets.sound("win"), assets.sound("lose"));
    cycle.SetPopups(popups);

    // A player away from the application for too long is taken out of the match.
    auto& leaveTracker = eng::SceneObject::Create("GameLeaveTracker", scene).AddComponent<GameLeaveTracker>();
    leaveTracker.SetPopups(popups);

    // The session holder of a project that keeps none of its own.
    auto& sessions = eng::SceneObject::Create("SessionDataController", scene).AddComponent<SessionDataController>();

    auto& context = eng::SceneObject::Create("SceneContext", scene).AddComponent<eng::SceneContext>();
    // The scene's popups, and the back key's stack over them, for everything the installers bind.
    auto& popupInstaller = context.GetObject().AddComponent<PopupControllerInstaller>();
    popupInstaller.SetPopupController(screen.popups);
    // Installers go in the order popups, base, full. The latter two are built from field sets that
    // are moved in, so a set must be complete before its AddInstaller call and is not to be used
    // after it.
    context.AddInstallerComponent(popupInstaller);
    CarromGameBaseInstaller::Fields base;
    base.playerControllers = {eng::Ref<PlayerController>(&human), eng::Ref<PlayerController>(&opponent)};
    // One entry per side joins its view, striker line and slider. The opponent's slider is left
    // empty, so readers of this field have to allow for that.
    base.playerSceneDataArray = {
        {PlayerType::Player, Borrowed(*screen.playerView), eng::Ref<StrikerLine>(&playerLine),
         eng::Ref<SliderView>(&slider)},
        {PlayerType::Opponent, Borrowed(*screen.opponentView), eng::Ref<StrikerLine>(&opponentLine), {}}};
    base.tableController = eng::Ref<TableController>(&table);
    base.physicsFrameRecorder = eng::Ref<PhysicsFrameRecorder>(parts.recorder);
    base.physicsFramePlayer = eng::Ref<PhysicsFramePlayer>(parts.player);
    base.strikerGameConfig = strikerConfig;
    context.AddInstaller<CarromGameBaseInstaller>(std::move(base));

    CarromGameFullInstaller::Fields full;
    // The rule set is found by the session's mode, so a new mode needs an entry here as well as
    // its controller.
    full.gameControllersDict = {{GameMode::Classic, eng::Ref<CarromGameController>(&classic)},
                                {GameMode::Freestyle, eng::Ref<CarromGameController>(&freestyle)}};
    full.gameCycleController = eng::Ref<GameCycleController>(&cycle);
    full.turnTimerController = eng::Ref<TurnTimerController>(&timer);
    full.hintBubbleController = Borrowed<IHintBubbleController>(*screen.hints);
    full.chatBubbleController = eng::Ref<ChatBubbleController>(screen.chatBubbles);
    full.optionController = eng::Ref<OptionController>(screen.options);
    full.bannerPanel = eng::Ref<AdBannerPanelAnimator>(screen.banner);
    full.popupController = eng::Ref<PopupController>(screen.popups);
    full.chatConfig = chatConfig;
    full.aiPredictionController = eng::Ref<AiPredictionController>(&ai);
    // The texts read above are local to this function, so the installer gets copies in shared
    // objects. The game and flow fields point to the same object, so the two cannot differ.
    auto gameTexts = std::make_shared<GameTextConfig>(texts.game);
    full.gameTextConfig = gameTexts;
    full.hintTextConfig = std::make_shared<HintTextConfig>(texts.hints);
    full.flowTextConfig = gameTexts;
    full.playerControllers = {eng::Ref<PlayerController>(&human), eng::Ref<PlayerController>(&opponent)};
    full.clientPlayer = eng::Ref<ClientPlayerController>(&human);
    full.serverPlayer = eng::Ref<ServerPlayerController>(&opponent);
    full.pucksAnimator = eng::Ref<PucksAnimator>(parts.pucksAnimator);
    full.gameLeaveTracker = eng::Ref<GameLeaveTracker>(&leaveTracker);
    full.sessionDataController = eng::Ref<SessionDataController>(&sessions);
    context.AddInstaller<CarromGameFullInstaller>(std::move(full));

    auto& root = eng::SceneObject::Create("SceneRoot", scene).AddComponent<CarromSceneRoot>();
    root.SetScene(Name);
#ifndef NDEBUG
    root.SetDebugController(&BuildDebugWindow(canvas, parts.wallMaterial));
#endif
    // Set only now because the tracker was created before the root existed.
    leaveTracker.SetSceneRoot(eng::Ref<SceneRoot>(&root));
    // This callback runs with a session in hand, when Build's locals may be gone. Capturing the
    // shared pointer keeps the templates alive, which matters because the table session takes them
    // as a raw pointer; the list of layouts is copied into the callback.
    root.SetTableSetup([templates, layouts, board = assets.tableSprite](TableController& tableController,
                                                                        std::shared_ptr<GameSessionData> session) {
        MatchTableSession tableSession(std::move(session), templates.get(), layouts, board);
        // The table session is a local of this call, so the table controller has to take what it
        // needs from it before returning.
        tableController.SetupGameSessionData(tableSession);
    });
}

}  // namespace carrom
