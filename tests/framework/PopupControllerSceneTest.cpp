/*
 * Plays one long session on a headless main menu and checks popups, the back key, taps, the fail
 * message and sound together. The fixture's constructor sets up the project installers, the sound
 * objects and the popup templates, then loads the "Main" scene, whose builder fills in the
 * controller and the scene context that the test uses. Input goes in through the engine's router
 * and key state, and results come back through tasks that complete as frames are pumped. The steps
 * share one engine and one popup cache, so their order matters: later steps reuse popups that
 * earlier ones made.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"
#include "engine/di/ProjectContext.h"
#include "engine/di/SceneContext.h"
#include "engine/input/PointerRouter.h"
#include "engine/render/Camera.h"
#include "engine/tasks/CancellationToken.h"
#include "framework/assets/AssetsInstaller.h"
#include "framework/core/CoreInstaller.h"
#include "framework/sound/AudioModel.h"
#include "framework/sound/AudioPoolChannel.h"
#include "framework/sound/MusicChannel.h"
#include "framework/sound/SoundController.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/PopupControllerInstaller.h"
#include "framework/ui/ShowFailPopupMessage.h"
#include "tests/framework/PopupRig.h"

namespace {

using carrom::PopupResult;
using popuptest::Element;
using popuptest::InfoPopup;
using popuptest::Label;
using popuptest::QuestionPopup;
using popuptest::QuitPopup;

// The main menu binds the back-button listener for its whole life.
class MenuInstaller final : public eng::Installer {
public:
    // NonLazy has the listener made without waiting for someone to ask for it, so the back key
    // works from the start; IDisposable is bound too, so that the container can dispose of it.
    void InstallBindings(eng::Container& container) override {
        container.BindInterfacesAndSelfTo<carrom::BackButtonListener, eng::IDisposable>().AsSingle().NonLazy();
    }
};

// Makes a square wave at 8000 samples a second that flips between -2000 and 2000 after `period`
// samples, so a full cycle takes twice that. With period 10 a cycle is 20 samples, which gives 400
// Hz, and 0.2 seconds make 1600 samples. The period must be above zero because it is a divisor.
std::shared_ptr<eng::AudioClip> Tone(const std::string& name, double seconds, int period) {
    std::vector<int16_t> samples(size_t(seconds * 8000));
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = (i / size_t(period)) % 2 ? 2000 : -2000;
    return eng::AudioClip::FromSamples(name, samples, 8000);
}

// A main menu as its scene builder would make it, run headless: a project context with the framework's
// installers, sound channels that outlive the scene, and the "Main" scene with its canvas, popup
// controller, popup templates and back-button listener.
class MainMenuDemo : public ::testing::Test {
protected:
    static eng::EngineOptions Headless() {
        eng::EngineOptions options;
        options.backend = eng::Backend::Headless;
        return options;
    }

    // Installers, sound and templates have to be in place before the scene loads, since the load
    // runs BuildMainMenu and creates the scene context. The registered builder captures this
    // fixture, which owns the engine and so lives as long as the builder can be called.
    MainMenuDemo() : engine(Headless()) {
        std::filesystem::create_directories(OutputFolder());
        auto& project = engine.Service<eng::ProjectContext>();
        project.AddInstaller<carrom::CoreInstaller>();
        project.AddInstaller<carrom::AssetsInstaller>();
        BuildSound();
        RegisterTemplates();
        engine.Scenes().Register("Main", [this](eng::Scene& scene) { BuildMainMenu(scene); });
        engine.Scenes().LoadSceneImmediate("Main");
        pump.Frames(2);
    }

    static std::filesystem::path OutputFolder() {
        return std::filesystem::path(CARROM_BINARY_DIR) / "test-output" / "framework";
    }
    // Removes the picture left by an earlier run first, so that finding the file afterwards proves
    // this run wrote it. Only its existence is checked, not its pixels. The call also runs one
    // frame, which counts towards animations under way.
    void Screenshot(const std::string& name) {
        auto file = OutputFolder() / ("main-menu-" + name + ".png");
        std::filesystem::remove(file);
        engine.RequestScreenshot(file);
        pump.Frame();
        EXPECT_TRUE(std::filesystem::exists(file)) << file;
    }

    void BuildSound() {
        auto& mixer = engine.Service<eng::AudioMixer>();
        // The groups form a tree: Master holds Main, and Main holds Music and Effects. A group
        // must exist before its children because they take its address.
        auto& master = mixer.AddGroup("Master");
        auto& main = mixer.AddGroup("Main", &master);
        auto& music = mixer.AddGroup("Music", &main);
        auto& effects = mixer.AddGroup("Effects", &main);
        mixer.Expose("VolumeMaster", master);
        mixer.Expose("VolumeMainChannel", main);
        mixer.Expose("VolumeMusicChannel", music);

        auto& root = eng::SceneObject::Create("SoundController");
        // Marked before "Main" is loaded, so the scene load leaves the sound objects alone. Their
        // pointers in the fixture stay valid for the whole test.
        engine.Scenes().DontDestroyOnLoad(root);
        sound = &root.AddComponent<carrom::SoundController>();
        auto& poolObject = eng::SceneObject::Create("Effects", &root);
        auto& pattern = poolObject.AddComponent<eng::AudioSource>();
        pattern.SetOutput(&effects);
        // This source is only the template for the channel's playing sources, so it is kept
        // disabled.
        pattern.SetEnabled(false);
        effectsChannel = &poolObject.AddComponent<carrom::AudioPoolChannel>();
        effectsChannel->SetOutput(&effects);
        effectsChannel->SetAudioSourceTemplate(&pattern);
        auto& musicObject = eng::SceneObject::Create("Music", &root);
        musicSource = &musicObject.AddComponent<eng::AudioSource>();
        musicSource->SetOutput(&music);
        // Looping is a setting of the source, not of the model or the channel, and it holds across
        // changes of clip.
        musicSource->SetLoop(true);
        auto& musicChannel = musicObject.AddComponent<carrom::MusicChannel>();
        musicChannel.SetOutput(&music);
        musicChannel.SetAudioSource(musicSource);
        sound->AddChannel(*effectsChannel);
        sound->AddChannel(musicChannel);
        // The static SoundManager::Play calls in the test reach this controller, so it has to be
        // set up before the first of them.
        carrom::SoundManager::Setup(sound);
    }

    void RegisterTemplates() {
        auto& catalog = eng::AssetCatalog::Current();
        // The keys given here must match the ones BuildMainMenu passes to AddPopup, since the
        // controller goes from class name to key and from key to template.
        auto add = [&](const std::string& key, auto build) { catalog.RegisterTemplate(key, build); };
        add("popups/question", [](eng::SceneObject* parent) -> eng::SceneObject& {
            return popuptest::BuildPopup<QuestionPopup>(parent, "QuestionPopup",
                                                        {.title = "Rematch?", .description = "Play one more match?"});
        });
        add("popups/info", [](eng::SceneObject* parent) -> eng::SceneObject& {
            // Without buttons this popup closes only by the back key or a tap outside. Its panel
            // is 400 high and sits at -330, so its top edge is at -130 and the question's title
            // and description stay in view when both are open.
            return popuptest::BuildPopup<InfoPopup>(parent, "InfoPopup",
                                                    {.title = "League rules",
                                                     .description = "Pot all your pieces first.\nTap outside to close.",
                                                     .resultButtons = false,
                                                     .closeButton = false,
                                                     .closeOnTapOutside = true,
                                                     .panelSize = {760, 400},
                                                     .panelOffset = {0, -330}});
        });
        add("popups/quit", [](eng::SceneObject* parent) -> eng::SceneObject& {
            return popuptest::BuildPopup<QuitPopup>(
                parent, "QuitPopup", {.title = "Quit game?", .description = "See you at the table soon."});
        });
        add("popups/fail", [](eng::SceneObject* parent) -> eng::SceneObject& {
            return popuptest::BuildPopup<carrom::FailPopup>(
                parent, "FailPopup",
                {.title = "Oops!",
                 .description = "Something went wrong.\nPlease try again later.",
                 .resultButtons = false,
                 .panelSize = {760, 440}});
        });
    }

    // Runs inside the scene load and leaves the controller and the scene context in the fixture's
    // fields. The order of its last part matters: the controller gets its entries, the installer
    // gets the controller, and the context gets the installer.
    void BuildMainMenu(eng::Scene& scene) {
        auto& cameraObject = scene.CreateObject("Main Camera");
        cameraObject.SetTag("MainCamera");
        cameraObject.AddComponent<eng::Camera>().SetBackgroundColor({0.09f, 0.2f, 0.16f, 1});

        auto& canvasObject = scene.CreateObject("Canvas");
        canvasObject.AddComponent<eng::Canvas>();
        auto& background = Element("Background", canvasObject, {0, 0}, {1, 1}, {0, 0}, {0, 0});
        background.GetObject().AddComponent<eng::Image>().SetColor({0.12f, 0.36f, 0.26f, 1});
        auto& board = Element("Board", canvasObject, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 120}, {820, 820});
        auto& boardImage = board.GetObject().AddComponent<eng::Image>();
        boardImage.SetSprite(popuptest::PanelSprite());
        boardImage.SetType(eng::ImageType::Sliced);
        boardImage.SetColor({0.93f, 0.8f, 0.58f, 1});
        Label(canvasObject, "Title", "CARROM", 120, {1, 0.93f, 0.7f, 1}, {0, 760}, {1000, 160});
        Label(canvasObject, "Subtitle", "Main menu", 56, {0.85f, 0.95f, 0.88f, 1}, {0, -720}, {1000, 100});

        auto& popups = Element("Popups", canvasObject, {0, 0}, {1, 1}, {0, 0}, {0, 0});
        controller = &popups.GetObject().AddComponent<carrom::PopupController>();
        // The first argument is the exact class name, which the controller uses to find the key
        // for a popup type.
        controller->AddPopup("QuestionPopup", "popups/question");
        controller->AddPopup("InfoPopup", "popups/info");
        controller->AddPopup("QuitPopup", "popups/quit");
        controller->AddPopup("FailPopup", "popups/fail");
        auto& installer = popups.GetObject().AddComponent<carrom::PopupControllerInstaller>();
        installer.SetPopupController(controller);

        auto& context = scene.CreateObject("SceneContext").AddComponent<eng::SceneContext>();
        context.AddInstallerComponent(installer);
        context.AddInstaller<MenuInstaller>();
        sceneContext = &context;
    }

    // Takes the centre of the named element's rectangle in its own space, moves it to world space
    // and projects it with the canvas view. A rectangle at -110, -50 that is 220 by 100 gives the
    // local point 0, 0. The name must exist in the popup.
    eng::Vec2 ScreenPointOf(carrom::PopupView<>& popup, const std::string& name) {
        auto& rt = eng::RectTransform::Of(*popuptest::FindDeep(popup.GetObject(), name));
        eng::Rect r = rt.GetRect();
        eng::Vec3 world = rt.GetTransform().TransformPoint({r.x + r.width / 2, r.y + r.height / 2, 0});
        return eng::Canvas::Of(rt.GetObject())->View().WorldToScreen(world);
    }
    // Sends the click through the pointer router, so what lies under the point decides who
    // receives it. The effect shows after frames have run, hence the pump call after each tap.
    void Tap(eng::Vec2 screen) { engine.Service<eng::PointerRouter>().InjectClick(screen); }
    // The key is down for exactly one frame, so one call counts as one press and the next call can
    // press it again.
    void PressBack() {
        engine.Service<eng::InputState>().InjectKeyDown(eng::Key::Back);
        pump.Frame();
        engine.Service<eng::InputState>().InjectKeyUp(eng::Key::Back);
    }
    template <class TPopup>
    TPopup* Cached() const {
        // The cast also accepts subclasses, and the first match in cache order wins. An entry
        // whose object is null fails the cast and is passed over.
        for (const auto& popup : controller->PopupViewCache())
            if (auto* typed = dynamic_cast<TPopup*>(popup.Get())) return typed;
        return nullptr;
    }
    std::vector<carrom::IBackButtonActor*> Stack() {
        return sceneContext->GetContainer().Get<carrom::BackButtonListener>()->Actors();
    }

    // The engine must be declared before the pump, which is built from it and is destroyed first.
    // The pointers below own nothing; their objects belong to the engine's scenes.
    eng::Engine engine;
    eng::FramePump pump{engine};
    carrom::SoundController* sound = nullptr;
    carrom::AudioPoolChannel* effectsChannel = nullptr;
    eng::AudioSource* musicSource = nullptr;
    carrom::PopupController* controller = nullptr;
    eng::SceneContext* sceneContext = nullptr;
};

TEST_F(MainMenuDemo, PopupsBackKeyTapsOutsideAndSound) {
    ASSERT_EQ(engine.Scenes().ActiveScene().Name(), "Main");
    // The installer must hand out the component that stands in the scene, not a second controller
    // made by the container.
    ASSERT_EQ(sceneContext->GetContainer().Get<carrom::PopupController>().get(), controller);
    Screenshot("01-idle");

    // A popup shown by its class, answered with its Yes button.
    auto rematch = controller->ShowPopUpWithResultAsync<QuestionPopup>(eng::CancellationToken::None());
    // Half a second covers the making of the popup and its fade of 0.25 s, so it is ready for
    // taps. The same wait is enough for a close.
    pump.Seconds(0.5);
    auto* question = Cached<QuestionPopup>();
    ASSERT_NE(question, nullptr);
    EXPECT_TRUE(question->IsReady());
    Screenshot("02-question");
    Tap(ScreenPointOf(*question, "Yes"));
    pump.Seconds(0.5);
    ASSERT_TRUE(rematch.IsCompleted());
    EXPECT_EQ(rematch.GetResult(), PopupResult::Yes);
    // Closing only deactivates the popup. It stays in the cache, which is why this pointer can be
    // used again when the question is asked a second time.
    EXPECT_FALSE(question->IsActive());
    Screenshot("03-answered-yes");

    // Two popups: the back key closes the newest first.
    auto asked = controller->ShowPopUpWithResultAsync<QuestionPopup>(eng::CancellationToken::None());
    auto rules = controller->ShowPopUpWithResultAsync<InfoPopup>(eng::CancellationToken::None());
    pump.Seconds(0.5);
    auto* info = Cached<InfoPopup>();
    ASSERT_NE(info, nullptr);
    // Both open popups are registered with the back-button listener, which hands the key to the
    // one added last.
    EXPECT_EQ(Stack().size(), 2u);
    Screenshot("04-two-popups");
    PressBack();
    pump.Seconds(0.5);
    ASSERT_TRUE(rules.IsCompleted());
    EXPECT_EQ(rules.GetResult(), PopupResult::Cancel);
    // One press closes one popup: the question below neither gets an answer nor goes away.
    EXPECT_FALSE(asked.IsCompleted());
    EXPECT_TRUE(question->IsActive());
    Screenshot("05-back-closed-newest");
    Tap(ScreenPointOf(*question, "No"));
    pump.Seconds(0.5);
    ASSERT_TRUE(asked.IsCompleted());
    EXPECT_EQ(asked.GetResult(), PopupResult::No);

    // A window closed by a tap outside its panel; a tap on the panel leaves it open.
    auto read = controller->ShowPopUpWithResultAsync<InfoPopup>(eng::CancellationToken::None());
    pump.Seconds(0.5);
    // The tap hits the panel itself, as labels do not take pointer hits, and the panel is on the
    // list of objects that do not close the window.
    Tap(ScreenPointOf(*info, "Panel"));
    pump.Seconds(0.5);
    EXPECT_FALSE(read.IsCompleted());
    Screenshot("06-info");
    // A fixed screen point off the panel, where the tap lands on the full-screen backdrop. Moving
    // or enlarging the info panel may call for another point.
    Tap({270, 900});
    pump.Seconds(0.5);
    ASSERT_TRUE(read.IsCompleted());
    EXPECT_EQ(read.GetResult(), PopupResult::Cancel);
    EXPECT_FALSE(info->IsActive());
    // Closed popups must leave the listener's list, because the next step needs it empty for the
    // back key to bring up the quit question.
    EXPECT_TRUE(Stack().empty());

    // On the main menu with nothing open, the back key asks to quit; a second press closes the question.
    PressBack();
    pump.Seconds(0.5);
    auto* quit = Cached<QuitPopup>();
    ASSERT_NE(quit, nullptr);
    EXPECT_TRUE(quit->IsReady());
    Screenshot("07-quit-question");
    // The quit question is now on the list itself, so this press cancels it instead of asking
    // again, and cancelling must not request a quit.
    PressBack();
    pump.Seconds(0.5);
    EXPECT_FALSE(quit->IsActive());
    EXPECT_EQ(quit->Result(), PopupResult::Cancel);
    EXPECT_FALSE(engine.QuitRequested());

    // A failure somewhere posts the fail message; the scene's controller shows the fail popup.
    auto& bus = *sceneContext->GetContainer().Get<carrom::IEventBus>();
    // Nobody holds a task for this popup; the message on the scene's bus is all that links the
    // failure to it.
    bus.Post(carrom::ShowFailPopupMessage{});
    pump.Seconds(0.5);
    auto* fail = Cached<carrom::FailPopup>();
    ASSERT_NE(fail, nullptr);
    EXPECT_TRUE(fail->IsReady());
    Screenshot("08-fail");
    Tap(ScreenPointOf(*fail, "Close"));
    pump.Seconds(0.5);
    EXPECT_FALSE(fail->IsActive());
    Screenshot("09-all-closed");

    // Sound: an effect on its channel, then a change of music with its fade out and in.
    carrom::AudioModel click(Tone("click", 0.2, 10), "Effects");
    carrom::AudioModel menuMusic(Tone("menu", 20, 40), "Music", 0.8f);
    carrom::AudioModel matchMusic(Tone("match", 20, 30), "Music", 0.6f);
    carrom::SoundManager::Play(click, 1);
    std::vector<eng::AudioSource*> sources;
    // The flag includes inactive objects, so the search sees the pooled sources in whatever state
    // they are.
    effectsChannel->GetObject().GetComponentsInChildren(sources, true);
    int clicking = 0;
    // Adds one for a source that is playing this very clip. No frame has run since Play, so this
    // also shows that an effect starts at once, unlike music.
    for (auto* source : sources) clicking += source->IsPlaying() && source->Clip() == click.Clip();
    EXPECT_EQ(clicking, 1);

    carrom::SoundManager::Play(menuMusic, 1);
    pump.Seconds(0.3);
    EXPECT_EQ(musicSource->Clip(), menuMusic.Clip());
    EXPECT_FLOAT_EQ(musicSource->Volume(), 0.8f);
    carrom::SoundManager::Play(matchMusic, 1);
    // The checks fall at 0.1 s, 0.25 s and 0.45 s after the change: in the fade out, in the fade
    // in, and after both.
    pump.Seconds(0.1);
    EXPECT_EQ(musicSource->Clip(), menuMusic.Clip()) << "the old music fades out first";
    EXPECT_LT(musicSource->Volume(), 0.8f);
    pump.Seconds(0.15);
    EXPECT_EQ(musicSource->Clip(), matchMusic.Clip());
    EXPECT_LT(musicSource->Volume(), 0.6f) << "and the new one fades in";
    pump.Seconds(0.2);
    EXPECT_FLOAT_EQ(musicSource->Volume(), 0.6f);
    EXPECT_TRUE(musicSource->IsPlaying());
}

}  // namespace
