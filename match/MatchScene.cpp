#include "match/scene/MatchScene.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/Template.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/di/ProjectContext.h"
#include "engine/di/SceneContext.h"
#include "engine/json/PlainJson.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/game/ConfigAsset.h"
#include "match/flow/GameCycleController.h"
#include "match/flow/GameLeaveTracker.h"
#include "match/flow/GameSessionData.h"
#include "match/flow/PhysicsFramePlayerReplay.h"
#include "match/flow/SessionDataController.h"
#include "match/gameplay/CarromClassicController.h"
#include "match/gameplay/CarromFreestyleController.h"
#include "match/gameplay/ClientPlayerController.h"
#include "match/gameplay/ServerPlayerController.h"
#include "match/gameplay/StrikerControllerAdapter.h"
#include "match/gameplay/TableControllerGameTable.h"
#include "match/gameplay/TurnTimerController.h"
#include "match/opponent/AiPredictionController.h"
#include "match/scene/CarromGameBaseInstaller.h"
#include "match/scene/CarromGameFullInstaller.h"
#include "match/scene/CarromSceneRoot.h"
#include "match/scene/MatchStandIns.h"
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

namespace carrom {
namespace {

constexpr eng::Color Felt{0.05f, 0.36f, 0.23f, 1};
constexpr eng::Color Ivory{0.98f, 0.94f, 0.84f, 1};
// The camera shows 4.8 world units above and below the board's centre.
// Half the view height in world units: the whole board (8 units with its frame) fits across a portrait screen.
constexpr float CameraSize = 7.4f;

// A configuration document over the defaults; a missing or broken document leaves the defaults.
// A picture of the match from assets/art/match; none (and a warning) when it cannot be read.
std::shared_ptr<eng::Sprite> LoadArt(const char* fileName) {
    auto file = eng::Engine::Current().Service<eng::AssetCatalog>().Root() / "art" / "match" / fileName;
    try {
        if (auto texture = eng::Texture::FromFile(file)) return eng::Sprite::Create(texture);
    } catch (const std::exception& e) {
        eng::EngineLog::Warning(std::string("The match is drawn without ") + fileName + ": " + e.what());
        return nullptr;
    }
    eng::EngineLog::Warning(std::string("The match is drawn without ") + fileName);
    return nullptr;
}

PieceArt LoadPieceArt() {
    auto white = LoadArt("white.svg"), black = LoadArt("black.svg"), queen = LoadArt("queen.svg");
    auto striker = LoadArt("striker.svg");
    PieceArt art;
    art.faceSprite = [=](PuckType type) -> std::shared_ptr<eng::Sprite> {
        switch (type) {
            case PuckType::White:
                return white;
            case PuckType::Black:
                return black;
            case PuckType::Queen:
                return queen;
            case PuckType::Striker:
                return striker;
            default:
                return nullptr;
        }
    };
    return art;
}

template <class T>
T ReadConfig(const char* fileName) {
    T config;
    try {
        eng::PlainJson::FromJsonOverwrite(config, ConfigAsset::ReadText(fileName));
    } catch (const std::exception& e) {
        eng::EngineLog::Warning(std::string("The match keeps its built-in ") + fileName + ": " + e.what());
    }
    return config;
}

// One line of text on the canvas at a height of the screen (0 bottom, 1 top).
eng::Text& Label(eng::SceneObject& canvas, const char* name, float height, int fontSize) {
    auto& object = eng::SceneObject::Create(name, &canvas);
    auto& rect = eng::RectTransform::Of(object);
    rect.SetAnchors({0, height}, {1, height});
    rect.SetSizeDelta({0, static_cast<float>(fontSize) * 1.6f});
    auto& text = object.AddComponent<eng::Text>();
    text.SetFontSize(fontSize);
    text.SetColor(Ivory);
    text.SetAlignment(eng::TextAlignment::Center);
    text.SetRaycastTarget(false);
    return text;
}

template <class T>
std::shared_ptr<T> Labelled(eng::SceneObject& canvas, const char* name, float height, int fontSize) {
    auto view = std::make_shared<T>();
    view->SetLabel(&Label(canvas, name, height, fontSize));
    return view;
}

// The project's item look-ups, asked at each use because the project may start after the scene is built;
// every striker at its first level in a project that binds none.
class ProjectItemLookups final : public IItemDataProvider {
public:
    StrikerParameters GetStrikerParams(const std::string& strikerSkin, const std::string& powerSkin) const override {
        auto* project = eng::Engine::Current().FindService<eng::ProjectContext>();
        if (auto items = project ? project->GetContainer().TryGet<IItemDataProvider>() : nullptr)
            return items->GetStrikerParams(strikerSkin, powerSkin);
        return FirstLevelItems().GetStrikerParams(strikerSkin, powerSkin);
    }
};

std::shared_ptr<const IItemDataProvider> ProjectItems() {
    return std::make_shared<ProjectItemLookups>();
}

}  // namespace

void MatchScene::Register(eng::Engine& engine) {
    engine.Scenes().Register(Name, &MatchScene::Build);
}

void MatchScene::Build(eng::Scene& scene) {
    auto& cameraObject = eng::SceneObject::Create("Main Camera", scene);
    cameraObject.SetTag(std::string(eng::Camera::MainCameraTag));
    auto& camera = cameraObject.AddComponent<eng::Camera>();
    camera.SetOrthographicSize(CameraSize);
    camera.SetBackgroundColor(Felt);

    auto& canvas = eng::SceneObject::Create("Canvas", scene);
    canvas.AddComponent<eng::Canvas>();

    const auto tableConfig = ReadConfig<TableConfig>("Table.json");
    const auto arrangements = ReadConfig<ArrangementsConfig>("Arrangements.json");
    auto strikerConfig = std::make_shared<StrikerGameConfig>();

    // The board, its pockets and walls, the shot recorder and player.
    TableAssets assets;
    assets.tableSprite = LoadArt("board.svg");
    const PieceArt pieceArt = LoadPieceArt();
    TableParts parts = TableBuilder::Build(tableConfig, assets);
    TableController& table = *parts.tableController;

    // The strikers, their lines and the human side's slider.
    StrikerArt strikerArt;
    strikerArt.piece = pieceArt;
    StrikerBuilder strikers(StrikerSceneConfig{}, strikerConfig, parts.strikerBody, strikerArt);
    StrikerLine& playerLine = strikers.BuildStrikerLine(nullptr, PlayerType::Player);
    StrikerLine& opponentLine = strikers.BuildStrikerLine(nullptr, PlayerType::Opponent);
    SliderView& slider = strikers.BuildSliderView(canvas);
    PlayerStrikerController& playerStriker = strikers.BuildPlayerStriker(nullptr, parts.recorder);
    OpponentStrikerController& opponentStriker = strikers.BuildOpponentStriker(nullptr, parts.recorder);

    // The arrangement templates; the session picks one by name.
    auto templates = std::make_shared<std::vector<eng::Template>>();
    std::vector<ArrangementData> layouts;
    PieceBuilder pieces(parts.pieceBody, parts.strikerBody, pieceArt);
    for (const auto& arrangement : arrangements.arrangements) {
        templates->push_back(pieces.MakeArrangementTemplate(arrangement));
        ArrangementData layout;
        layout.id = arrangement.id;
        layouts.push_back(std::move(layout));
    }

    // The two sides: the human one sends its shots, the opponent's comes through the communicator.
    auto skins = std::make_shared<PlainSkinInfo>();
    auto items = ProjectItems();
    auto& human = eng::SceneObject::Create("PlayerController", scene).AddComponent<ClientPlayerController>();
    human.SetPlayerType(PlayerType::Player);
    human.SetStrikerController(std::make_shared<StrikerControllerAdapter>(eng::Ref<StrikerController>(&playerStriker)));
    auto& opponent = eng::SceneObject::Create("OpponentController", scene).AddComponent<ServerPlayerController>();
    opponent.SetPlayerType(PlayerType::Opponent);
    opponent.SetStrikerController(
        std::make_shared<StrikerControllerAdapter>(eng::Ref<StrikerController>(&opponentStriker)));
    for (PlayerController* side : {static_cast<PlayerController*>(&human), static_cast<PlayerController*>(&opponent)}) {
        side->SetSkinInfo(skins);
        side->SetItemDataProvider(items);
    }
    auto humanView = Labelled<TextPlayerView>(canvas, "PlayerView", 0.06f, 36);
    humanView->SetAvatarPosition({0, -CameraSize + 0.6f, 0});
    auto opponentView = Labelled<TextPlayerView>(canvas, "OpponentView", 0.94f, 36);
    opponentView->SetAvatarPosition({0, CameraSize - 0.6f, 0});

    // The screen's messages, scores and hints.
    auto texts = std::make_shared<MatchTexts>();
    auto startMessage = Labelled<TextMessagePopup>(canvas, "StartMessage", 0.5f, 48);
    auto foulMessage = Labelled<TextMessagePopup>(canvas, "FoulMessage", 0.56f, 48);
    auto winMessage = Labelled<TextMessagePopup>(canvas, "WinMessage", 0.5f, 64);
    auto leavePopups = Labelled<TextLeavePopups>(canvas, "LeavePopup", 0.44f, 40);
    auto hints = Labelled<TextHintBubbles>(canvas, "HintBubble", 0.16f, 32);
    auto playerScore = Labelled<TextClassicScoreView>(canvas, "PlayerScore", 0.11f, 32);
    auto opponentScore = Labelled<TextClassicScoreView>(canvas, "OpponentScore", 0.89f, 32);
    auto playerPoints = Labelled<TextFreestyleScoreView>(canvas, "PlayerPoints", 0.11f, 32);
    auto opponentPoints = Labelled<TextFreestyleScoreView>(canvas, "OpponentPoints", 0.89f, 32);

    // The rule sets; the session's mode picks one.
    auto gameTable = std::make_shared<TableControllerGameTable>(eng::Ref<TableController>(&table));
    auto& classic = eng::SceneObject::Create("CarromClassicController", scene).AddComponent<CarromClassicController>();
    classic.SetScoreViews({{PlayerType::Player, playerScore}, {PlayerType::Opponent, opponentScore}});
    classic.SetSkinInfo(skins);
    auto& freestyle =
        eng::SceneObject::Create("CarromFreestyleController", scene).AddComponent<CarromFreestyleController>();
    freestyle.SetPlayerScoreView(playerPoints);
    freestyle.SetOpponentScoreView(opponentPoints);
    for (CarromGameController* rules :
         {static_cast<CarromGameController*>(&classic), static_cast<CarromGameController*>(&freestyle)}) {
        rules->SetTableController(gameTable);
        rules->SetStartGameMessage(startMessage);
    }

    auto& timer = eng::SceneObject::Create("TurnTimerController", scene).AddComponent<TurnTimerController>();
    timer.SetTimer(std::make_shared<GameTimeCountdown>());
    timer.SetStrikerGameConfig(strikerConfig);

    auto& ai = eng::SceneObject::Create("AiPredictionController", scene).AddComponent<AiPredictionController>();
    ai.SetStrikerController(opponentStriker);
    ai.SetTableController(table);
    ai.SetTurnTimerController(timer);
    ai.SetStrikerGameConfig(strikerConfig);

    auto& cycle = eng::SceneObject::Create("GameCycleController", scene).AddComponent<GameCycleController>();
    cycle.SetPhysicsFramePlayer(std::make_shared<PhysicsFramePlayerReplay>(*parts.player));
    cycle.SetFoulMessagePopup(foulMessage);
    cycle.SetWinPopup(winMessage);
    cycle.SetPopups(leavePopups);

    // A player away from the application for too long is taken out of the match.
    auto& leaveTracker = eng::SceneObject::Create("GameLeaveTracker", scene).AddComponent<GameLeaveTracker>();
    leaveTracker.SetPopups(leavePopups);

    // The session holder of a project that keeps none of its own.
    auto& sessions = eng::SceneObject::Create("SessionDataController", scene).AddComponent<SessionDataController>();

    auto& context = eng::SceneObject::Create("SceneContext", scene).AddComponent<eng::SceneContext>();
    CarromGameBaseInstaller::Fields base;
    base.playerControllers = {eng::Ref<PlayerController>(&human), eng::Ref<PlayerController>(&opponent)};
    base.playerSceneDataArray = {
        {PlayerType::Player, humanView, eng::Ref<StrikerLine>(&playerLine), eng::Ref<SliderView>(&slider)},
        {PlayerType::Opponent, opponentView, eng::Ref<StrikerLine>(&opponentLine), {}}};
    base.tableController = eng::Ref<TableController>(&table);
    base.physicsFrameRecorder = eng::Ref<PhysicsFrameRecorder>(parts.recorder);
    base.physicsFramePlayer = eng::Ref<PhysicsFramePlayer>(parts.player);
    base.strikerGameConfig = strikerConfig;
    context.AddInstaller<CarromGameBaseInstaller>(std::move(base));

    CarromGameFullInstaller::Fields full;
    full.gameControllersDict = {{GameMode::Classic, eng::Ref<CarromGameController>(&classic)},
                                {GameMode::Freestyle, eng::Ref<CarromGameController>(&freestyle)}};
    full.gameCycleController = eng::Ref<GameCycleController>(&cycle);
    full.turnTimerController = eng::Ref<TurnTimerController>(&timer);
    full.hintBubbleController = hints;
    full.aiPredictionController = eng::Ref<AiPredictionController>(&ai);
    full.gameTextConfig = texts;
    full.hintTextConfig = texts;
    full.flowTextConfig = texts;
    full.playerControllers = {eng::Ref<PlayerController>(&human), eng::Ref<PlayerController>(&opponent)};
    full.clientPlayer = eng::Ref<ClientPlayerController>(&human);
    full.serverPlayer = eng::Ref<ServerPlayerController>(&opponent);
    full.pucksAnimator = eng::Ref<PucksAnimator>(parts.pucksAnimator);
    full.gameLeaveTracker = eng::Ref<GameLeaveTracker>(&leaveTracker);
    full.sessionDataController = eng::Ref<SessionDataController>(&sessions);
    context.AddInstaller<CarromGameFullInstaller>(std::move(full));

    auto& root = eng::SceneObject::Create("SceneRoot", scene).AddComponent<CarromSceneRoot>();
    root.SetScene(Name);
    leaveTracker.SetSceneRoot(eng::Ref<SceneRoot>(&root));
    root.SetTableSetup([templates, layouts, board = assets.tableSprite](TableController& tableController,
                                                                        std::shared_ptr<GameSessionData> session) {
        MatchTableSession tableSession(std::move(session), templates.get(), layouts, board);
        tableController.SetupGameSessionData(tableSession);
    });
}

}  // namespace carrom
