/*
 * Builds the whole tutorial scene in code: the match's own board, striker and slider, then the
 * hint pictures and texts, the popups, the four steps, the injection context and the scene root.
 * Parts are made before the steps that use them, and the steps receive them through setters,
 * mostly as weak references. Hints start hidden and wait for their step to show them. Work that
 * needs the player's profile, such as laying out the pieces, is left to a callback handed to the
 * root at the end.
 */
#include "menus/tutorial/TutorialScene.h"

#include <memory>
#include <vector>

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/Template.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/di/ProjectContext.h"
#include "engine/di/SceneContext.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/PopupController.h"
#include "framework/ui/PopupControllerInstaller.h"
#include "match/gameplay/ISkinInfo.h"
#include "match/gameplay/PlayerController.h"
#include "match/gameplay/StrikerControllerAdapter.h"
#include "match/scene/CarromGameBaseInstaller.h"
#include "match/scene/MatchAssets.h"
#include "match/scene/MatchBoard.h"
#include "match/striker/AimController.h"
#include "match/striker/PlayerInputModule.h"
#include "match/striker/PlayerStrikerController.h"
#include "match/striker/SliderView.h"
#include "match/striker/StrikerBuilder.h"
#include "match/striker/StrikerGameConfig.h"
#include "match/striker/StrikerLine.h"
#include "match/striker/StrikerView.h"
#include "match/table/ArrangementConfig.h"
#include "match/table/PhysicsFramePlayer.h"
#include "match/table/PhysicsFrameRecorder.h"
#include "match/table/TableBuilder.h"
#include "match/table/TableConfig.h"
#include "match/table/TableController.h"
#include "match/ui/MatchPalette.h"
#include "menus/look/MenuLook.h"
#include "menus/popups/GamePopups.h"
#include "menus/tutorial/AimStep.h"
#include "menus/tutorial/PopupSteps.h"
#include "menus/tutorial/SliderStep.h"
#include "menus/tutorial/TutorialElements.h"
#include "menus/tutorial/TutorialSceneRoot.h"
#include "store/purchase/ConversionPopup.h"
#include "store/purchase/InGamePurchaseController.h"

namespace carrom {

using namespace menu_look;
using namespace match_assets;

namespace {

// Where the hint texts stand: above the board, clear of it and of the slider.
constexpr eng::Vec2 HintPosition{0, 700};
constexpr eng::Vec2 HintSize{960, 200};
// The fingertip of the hand picture, as a share of its width and height from the bottom left.
constexpr eng::Vec2 Fingertip{0.36f, 0.94f};
// Above the striker (20..30) and its guides.
constexpr int HandSortingOrder = 60;
// Under the striker, over the pieces.
constexpr int GlowSortingOrder = 15;

// One hint line on a dark panel at the top of the screen, hidden until its step shows it.
eng::SceneObject& Hint(eng::SceneObject& canvas, const std::string& name, const std::string& text) {
    auto& panel = Panel(canvas, name, MenuArt::Current().DarkPanel(), HintPosition, HintSize).GetObject();
    // The text box is 80 narrower and 40 lower than the panel, 880 by 160, which leaves a margin
    // of 40 at the sides and 20 above and below.
    Label(panel, "Text", text, 52, TextOnDark, {0, 0}, {HintSize.x - 80, HintSize.y - 40}).SetWrapping(true);
    panel.SetActive(false);
    return panel;
}

// The hint that changes its line after a miss: the first line by default, the second once switched.
SwitchElement& SwitchHint(eng::SceneObject& canvas, const std::string& name, const std::string& text,
                          const std::string& switchedText) {
    auto& panel = Panel(canvas, name, MenuArt::Current().DarkPanel(), HintPosition, HintSize).GetObject();
    auto& first = Label(panel, "Text", text, 52, TextOnDark, {0, 0}, {HintSize.x - 80, HintSize.y - 40});
    auto& second =
        Label(panel, "SwitchedText", switchedText, 52, TextOnDark, {0, 0}, {HintSize.x - 80, HintSize.y - 40});
    first.SetWrapping(true);
    second.SetWrapping(true);
    // Hidden by hand because a new SwitchElement already counts as unswitched, and SetValue(false)
    // would return without touching the objects.
    second.GetObject().SetActive(false);
    auto& element = panel.AddComponent<SwitchElement>();
    element.SetObjects({&first.GetObject()}, {&second.GetObject()});
    // This hides the panel as a whole, apart from which line is chosen. The aim step shows and
    // hides the panel through the element's object and picks the line with SetValue.
    panel.SetActive(false);
    return element;
}

// A tutorial popup from the catalogue, placed in the scene and shown by its step.
PopupView<>& PlacedPopup(eng::SceneObject& parent, const std::string& className) {
    auto& object = eng::AssetCatalog::Current().Instantiate(GamePopups::KeyOf(className), &parent);
    auto* popup = object.GetComponent<PopupView<>>();
    // A template without a popup component stops the build here, with the name of the template,
    // rather than leaving a step with nothing to show.
    if (!popup) throw std::logic_error("The popup template " + className + " has no popup");
    return *popup;
}

std::shared_ptr<eng::Sprite> PivotedAt(const std::shared_ptr<eng::Sprite>& sprite, eng::Vec2 pivot) {
    if (!sprite) return nullptr;
    // A new sprite over the same texture and rectangle, so the one passed in keeps its own pivot
    // for other users. The size in the world is unchanged because the pixels per unit are carried
    // over.
    return eng::Sprite::Create(sprite->GetTexture(), sprite->TextureRect(), pivot, sprite->PixelsPerUnit());
}

}  // namespace

void TutorialScene::Register(eng::Engine& engine) {
    // Only the builder function is handed over here; the objects come into being when Build is
    // called with a scene.
    engine.Scenes().Register(TutorialSceneRoot::SceneName, &TutorialScene::Build);
}

void TutorialScene::Build(eng::Scene& scene) {
    auto& canvas = CameraAndCanvas(scene);

    // The match's board, striker and slider, as the match lays them out.
    const auto arrangements = ReadConfig<ArrangementsConfig>("TutorialArrangement.json");
    // Checked before `front()` below, which is undefined on an empty vector. Only the first
    // arrangement is used, whatever else the file lists.
    if (arrangements.arrangements.empty()) throw std::logic_error("The tutorial has no arrangement");
    MatchBoard matchBoard = BuildBoard();
    const auto& strikerConfig = matchBoard.strikerConfig;
    const TableParts& parts = matchBoard.parts;
    TableController& table = *parts.tableController;
    // Held by a shared pointer because the prepare callback keeps it after Build has returned.
    auto arrangement =
        std::make_shared<eng::Template>(matchBoard.pieces.MakeArrangementTemplate(arrangements.arrangements.front()));

    const StrikerBuilder& strikers = matchBoard.strikers;
    StrikerLine& line = strikers.BuildStrikerLine(nullptr, PlayerType::Player);
    // The slider's glow is drawn first, so the slider stands on it.
    const eng::Vec2 sliderAt{StrikerSceneConfig{}.sliderPosition.x, StrikerSceneConfig{}.sliderPosition.y - 960};
    auto& sliderGlow = Centered(canvas, "SliderGlow", sliderAt, {900, 170}).GetObject();
    auto& sliderGlowImage = sliderGlow.AddComponent<eng::Image>();
    sliderGlowImage.SetSprite(MenuArt::Current().Get("ui/highlight.svg", 0, 128));
    sliderGlowImage.SetColor({1, 1, 1, 0.55f});
    // The glow is larger decoration around the slider, so it is kept out of touch tests and cannot
    // take a drag meant for the handle.
    sliderGlowImage.SetRaycastTarget(false);
    sliderGlow.SetActive(false);
    SliderView& slider = strikers.BuildSliderView(canvas);
    PlayerStrikerController& striker = strikers.BuildPlayerStriker(nullptr, parts.recorder);
    eng::SceneObject& strikerObject = striker.StrikerView().GetObject();

    auto& player = eng::SceneObject::Create("PlayerController", scene).AddComponent<PlayerController>();
    player.SetPlayerType(PlayerType::Player);
    // One adapter serves both the player, which takes turns through it, and the slider step, which
    // moves the striker through it.
    auto strikerAdapter = std::make_shared<StrikerControllerAdapter>(eng::Ref<StrikerController>(&striker));
    player.SetStrikerController(strikerAdapter);
    player.SetItemDataProvider(ProjectItems());

    // The aiming drag on the striker's touch area, heard by the aim step beside the striker's own input.
    auto& aimInput = strikerObject.AddComponent<InteractiveObject>();

    // The striker's glow, and the hand that shows the pull back from it.
    auto hand = MenuArt::Current().Get("ui/hand.svg", 0, 128);
    // As a child of the striker the glow follows it wherever the slider step has placed it, with
    // no code to move it.
    auto& strikerGlow = eng::SceneObject::Create("StrikerGlow", &strikerObject);
    auto& glowRenderer = strikerGlow.AddComponent<eng::SpriteRenderer>();
    glowRenderer.SetSprite(MenuArt::Current().Get("ui/highlight.svg", 0, 128));
    glowRenderer.SetSize({1.3f, 1.3f});
    glowRenderer.SetColor({1, 1, 1, 0.6f});
    glowRenderer.SetSortingOrder(GlowSortingOrder);
    strikerGlow.SetActive(false);
    // Four nested objects, each with one job: AimHand stands on the striker and faces the target
    // piece, Root sweeps from side to side, Point slides back along local x, and Hand carries the
    // picture and is kept upright. Putting the picture on Point itself would make it tilt with the
    // sweep.
    auto& aimHint = eng::SceneObject::Create("AimHand", scene);
    auto& aimRoot = eng::SceneObject::Create("Root", &aimHint);
    auto& aimPoint = eng::SceneObject::Create("Point", &aimRoot);
    auto& aimHand = eng::SceneObject::Create("Hand", &aimPoint);
    auto& aimHandRenderer = aimHand.AddComponent<eng::SpriteRenderer>();
    // The pivot sits on the fingertip, so the finger and not the middle of the picture marks the
    // point that Direction() measures from.
    aimHandRenderer.SetSprite(PivotedAt(hand, Fingertip));
    aimHandRenderer.SetSize({1.1f, 1.1f});
    aimHandRenderer.SetSortingOrder(HandSortingOrder);
    aimHand.SetActive(false);
    auto& aimAnimator = aimHint.AddComponent<AimPointAnimator>();
    aimAnimator.SetParts(&aimPoint, &aimRoot, &aimHand);
    // Negative, so the point moves away from the target, as a real pull does. The angle of 45 and
    // the duration of 0.5 are the defaults, which makes a cycle 1 + 9 x 0.5 = 5.5 seconds.
    aimAnimator.SetOffsets(-1.1f);

    // The hand on the slider's handle.
    auto& sliderHand = Centered(canvas, "SliderHand", {0, 0}, {150, 150});
    // SliderStep sets only the position of this object, so the pivot is what brings the fingertip
    // onto the handle.
    sliderHand.SetPivot(Fingertip);
    auto& sliderHandImage = sliderHand.GetObject().AddComponent<eng::Image>();
    sliderHandImage.SetSprite(hand);
    sliderHandImage.SetPreserveAspect(true);
    sliderHandImage.SetRaycastTarget(false);
    sliderHand.GetObject().SetActive(false);

    // The three hint panels share one position and size, so no two should be visible together.
    // AimStep keeps to this by hiding the pull-back hint when a drag begins, just before it shows
    // the potting hint.
    auto& dragSliderText = Hint(canvas, "DragSliderHint", "Drag the slider to place your striker");
    auto& dragStriker = SwitchHint(canvas, "DragStrikerHint", "Pull back from the striker and let go to shoot",
                                   "No piece went in. Pull back and try again");
    // Any piece potted ends the lesson, so the hint asks for any piece and the final "Well played!" holds.
    auto& potPuck = Hint(canvas, "PotPuckHint", "Aim at a piece and let go to pot it");

    // The popups over everything.
    auto& popupCanvas = eng::SceneObject::Create("PopupCanvas", scene);
    popupCanvas.AddComponent<eng::Canvas>().SetSortOrder(10);
    auto& popupRoot = Element(popupCanvas, "Popups", {0, 0}, {1, 1}, {0, 0}, {0, 0}).GetObject();
    auto& popups = popupRoot.AddComponent<PopupController>();
    // The welcome popup's key stands for the whole set: if it is present, the templates are not
    // registered again. This must come before PlacedPopup, which instantiates from the catalogue.
    if (auto& catalog = eng::AssetCatalog::Current(); !catalog.HasTemplate(GamePopups::KeyOf("TutorialWelcomePopup")))
        GamePopups::RegisterTemplates(catalog);
    // The questions of the first match's fee, as the league screen asks them.
    GamePopups::AddTo(popups);
    popups.AddPopup(PopupController::ClassName<ConversionPopup>(), ConversionPopup::Key());
    if (auto& catalog = eng::AssetCatalog::Current(); !catalog.HasTemplate(ConversionPopup::Key()))
        ConversionPopup::RegisterTemplate(catalog);
    PopupView<>& welcomePopup = PlacedPopup(popupRoot, "TutorialWelcomePopup");
    PopupView<>& finalPopup = PlacedPopup(popupRoot, "TutorialFinalPopup");

    // The steps, in the order they run.
    auto& stepsObject = eng::SceneObject::Create("Steps", scene);
    auto& welcome = eng::SceneObject::Create("WelcomeStep", &stepsObject).AddComponent<WelcomeStep>();
    welcome.SetPlayerController(&player);
    // The same component goes to the aim step further down: the welcome step disables it and the
    // aim step enables it. Giving the two steps different components would leave the striker's
    // input off.
    welcome.SetStrikerInput(static_cast<eng::Component*>(striker.InputModule()));
    welcome.SetWelcomePopup(&welcomePopup);
    auto& sliderStep = eng::SceneObject::Create("SliderStep", &stepsObject).AddComponent<SliderStep>();
    // The step stores a bare pointer, and the local shared pointer ends with Build, so the adapter
    // needs another owner for as long as the step runs.
    sliderStep.SetStriker(strikerAdapter.get());
    sliderStep.SetSliderView(&slider);
    sliderStep.SetSliderInteractive(slider.Interactive());
    sliderStep.SetHand(&sliderHand.GetObject());
    sliderStep.SetGlow(&sliderGlow);
    sliderStep.SetDragSliderText(&dragSliderText);
    auto& aimStep = eng::SceneObject::Create("AimStep", &stepsObject).AddComponent<AimStep>();
    auto& finalStep = eng::SceneObject::Create("FinalStep", &stepsObject).AddComponent<FinalStep>();
    finalStep.SetFinalPopup(&finalPopup);

    auto& context = eng::SceneObject::Create("SceneContext", scene).AddComponent<eng::SceneContext>();
    auto& popupInstaller = context.GetObject().AddComponent<PopupControllerInstaller>();
    popupInstaller.SetPopupController(&popups);
    context.AddInstallerComponent(popupInstaller);
    // The installer gets the very objects built above, so code that resolves them from the
    // container works on the same board, striker line and slider as the steps.
    CarromGameBaseInstaller::Fields base;
    base.playerControllers = {eng::Ref<PlayerController>(&player)};
    base.playerSceneDataArray = {
        {PlayerType::Player, nullptr, eng::Ref<StrikerLine>(&line), eng::Ref<SliderView>(&slider)}};
    base.tableController = eng::Ref<TableController>(&table);
    base.physicsFrameRecorder = eng::Ref<PhysicsFrameRecorder>(parts.recorder);
    base.physicsFramePlayer = eng::Ref<PhysicsFramePlayer>(parts.player);
    base.strikerGameConfig = strikerConfig;
    context.AddInstaller<CarromGameBaseInstaller>(std::move(base));

    auto& purchases = eng::SceneObject::Create("Purchases", scene).AddComponent<InGamePurchaseController>();
    auto& root = eng::SceneObject::Create("SceneRoot", scene).AddComponent<TutorialSceneRoot>();
    root.SetPurchaseController(purchases);
    // The order matters: the welcome step prepares the turn and turns the striker's input off, the
    // slider step places the striker and locks the slider, and the aim step turns the input on
    // again.
    root.SetSteps({eng::Ref<TutorialStep>(&welcome), eng::Ref<TutorialStep>(&sliderStep),
                   eng::Ref<TutorialStep>(&aimStep), eng::Ref<TutorialStep>(&finalStep)});
    eng::Ref<PlayerController> playerRef(&player);
    eng::Ref<TableController> tableRef(&table);
    // `gameModel` is left empty here, so AimStep::Construct fills it from the container.
    // PocketedAPiece reads the pocketed pieces from that model, and without one no shot would end
    // the lesson.
    AimStep::Parts aimParts;
    aimParts.playerController = playerRef;
    aimParts.inputInteractive = eng::Ref<InteractiveObject>(&aimInput);
    aimParts.strikerInput = eng::Ref<eng::Component>(static_cast<eng::Component*>(striker.InputModule()));
    aimParts.sliderView = eng::Ref<SliderView>(&slider);
    aimParts.dragStrikerElement = eng::Ref<SwitchElement>(&dragStriker);
    aimParts.potPuckElement = eng::Ref<eng::SceneObject>(&potPuck);
    aimParts.aimPointAnimator = eng::Ref<AimPointAnimator>(&aimAnimator);
    aimParts.glow = eng::Ref<eng::SceneObject>(&strikerGlow);
    aimParts.tableController = tableRef;
    aimParts.physicsFramePlayer = eng::Ref<PhysicsFramePlayer>(parts.player);
    aimParts.aimController = eng::Ref<AimController>(&striker.AimController());
    aimStep.SetParts(std::move(aimParts));
    // The callback can run after Build has returned, so it captures weak references and the shared
    // template by value, never the local references. If the player or the table is gone it does
    // nothing.
    root.SetPrepare([playerRef, tableRef, arrangement](const ProfileData& profile) {
        PlayerController* side = playerRef.Get();
        TableController* board = tableRef.Get();
        if (!side || !board) return;
        auto* project = eng::Engine::Current().FindService<eng::ProjectContext>();
        // Skins are optional: without a project context or a registered skin service, the player
        // is initialized without them.
        if (auto skins = project ? project->GetContainer().TryGet<ISkinInfo>() : nullptr) side->SetSkinInfo(skins);
        // The profile arrives by reference, so the player is given its own copy and does not
        // depend on how long the caller's lasts.
        side->Initialize(std::make_shared<ProfileData>(profile));
        board->InitializePockets();
        board->SetupArrangement(*arrangement);
    });
}

}  // namespace carrom
