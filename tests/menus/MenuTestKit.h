#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/AssetCatalog.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/di/Container.h"
#include "engine/di/ProjectContext.h"
#include "engine/di/SceneContext.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "foundation/game/UserSaveFile.h"
#include "framework/assets/AssetsInstaller.h"
#include "framework/core/CoreInstaller.h"
#include "framework/core/IEventBus.h"
#include "framework/ui/BackButtonListener.h"
#include "framework/ui/PopupController.h"
#include "framework/ui/PopupControllerInstaller.h"
#include "menus/look/MenuLook.h"
#include "menus/popups/GamePopups.h"
#include "menus/skins/SkinArt.h"
#include "menus/skins/SkinInfo.h"
#include "menus/widgets/ProgressLine.h"
#include "tests/support/Picture.h"
#include "tests/support/UiDriver.h"

namespace carrom::testing {

namespace fs = std::filesystem;

inline fs::path SourceAssets() {
    return fs::path(CARROM_SOURCE_DIR) / "assets";
}

// A data folder of the test's own, removed afterwards.
struct TestDataFolder {
    TestDataFolder() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path = fs::temp_directory_path() / ("carrom_menus_" + std::to_string(::getpid()) + "_" +
                                            (info ? std::string(info->test_suite_name()) + "_" + info->name() : "x"));
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TestDataFolder() { fs::remove_all(path); }
    fs::path path;
};

// The services the menus take from the project: the player save and the sprite catalogue.
class MenuProjectInstaller final : public eng::Installer {
public:
    MenuProjectInstaller(std::shared_ptr<UserSaveFile> save, std::shared_ptr<SkinInfo> skins)
        : _save(std::move(save)), _skins(std::move(skins)) {}
    void InstallBindings(eng::Container& container) override {
        container.Bind<UserSaveFile>().FromInstance(_save);
        container.Bind<SkinInfo>().FromInstance(_skins);
    }

private:
    std::shared_ptr<UserSaveFile> _save;
    std::shared_ptr<SkinInfo> _skins;
};

// A scene of the menus binds its back-button listener for its whole life.
class MenuSceneInstaller final : public eng::Installer {
public:
    void InstallBindings(eng::Container& container) override {
        container.BindInterfacesAndSelfTo<BackButtonListener, eng::IDisposable>().AsSingle().NonLazy();
    }
};

// A menu scene run headless and played through the UI driver: the project's framework installers with
// the player save (in a fresh data folder) and the shipped sprite catalogue, the game's popup templates,
// and one scene with a camera, a canvas the test fills, the popup controller with every game popup
// listed, and the back-button listener.
class MenuScreen {
public:
    using Build = std::function<void(MenuScreen&, eng::Scene&, eng::SceneObject& canvas)>;

    explicit MenuScreen(Build build, std::string sceneName = "Main", eng::Backend backend = eng::Backend::Headless)
        : engine(Options(folder.path, backend)), driver(engine), _build(std::move(build)) {
        engine.Service<eng::AssetCatalog>().SetRoot(SourceAssets());
        save = std::make_shared<UserSaveFile>();
        skins = SkinArt::Load(SourceAssets() / "art");
        auto& project = engine.Service<eng::ProjectContext>();
        project.AddInstaller<CoreInstaller>();
        project.AddInstaller<AssetsInstaller>();
        project.AddInstaller<MenuProjectInstaller>(save, skins);
        GamePopups::RegisterTemplates(engine.Service<eng::AssetCatalog>());
        project.Run();
        engine.Scenes().Register(sceneName, [this](eng::Scene& scene) { BuildScene(scene); });
        engine.Scenes().LoadSceneImmediate(sceneName);
        driver.Frames(2);
    }

    static eng::EngineOptions Options(const fs::path& dataDir, eng::Backend backend) {
        eng::EngineOptions options;
        options.backend = backend;
        options.dataDir = dataDir;
        options.seed = 5;
        options.hasSeed = true;
        return options;
    }

    eng::Container& SceneContainer() { return context->GetContainer(); }
    IEventBus& Bus() { return *SceneContainer().Get<IEventBus>(); }
    std::vector<IBackButtonActor*> BackStack() { return SceneContainer().Get<BackButtonListener>()->Actors(); }
    template <class TPopup>
    TPopup* Cached() const {
        for (const auto& popup : popups->PopupViewCache())
            if (auto* typed = dynamic_cast<TPopup*>(popup.Get())) return typed;
        return nullptr;
    }

    TestDataFolder folder;
    eng::Engine engine;
    UiDriver driver;
    std::shared_ptr<UserSaveFile> save;
    std::shared_ptr<SkinInfo> skins;
    eng::SceneObject* canvas = nullptr;
    PopupController* popups = nullptr;
    eng::SceneContext* context = nullptr;

private:
    void BuildScene(eng::Scene& scene) {
        auto& camera = eng::SceneObject::Create("Main Camera", scene);
        camera.SetTag(std::string(eng::Camera::MainCameraTag));
        camera.AddComponent<eng::Camera>().SetBackgroundColor(menu_look::ScreenBackground);
        canvas = &eng::SceneObject::Create("Canvas", scene);
        canvas->AddComponent<eng::Canvas>();
        if (_build) _build(*this, scene, *canvas);
        auto& popupObject = menu_look::Element(*canvas, "Popups", {0, 0}, {1, 1}, {0, 0}, {0, 0}).GetObject();
        popups = &popupObject.AddComponent<PopupController>();
        GamePopups::AddTo(*popups);
        auto& installer = popupObject.AddComponent<PopupControllerInstaller>();
        installer.SetPopupController(popups);
        context = &eng::SceneObject::Create("SceneContext", scene).AddComponent<eng::SceneContext>();
        context->AddInstallerComponent(installer);
        context->AddInstaller<MenuSceneInstaller>();
    }

    Build _build;
};

// The shipped assets linked into `folder` (laid out afresh), with copies of the configuration documents;
// each pair of `replacements` changes the first place of its first text in the document `document`.
inline fs::path AssetsWithConfig(const fs::path& folder, const std::string& document,
                                 const std::vector<std::pair<std::string, std::string>>& replacements) {
    const fs::path shipped = eng::AssetCatalog::DefaultRoot();
    const fs::path assets = folder / "assets";
    fs::remove_all(assets);
    fs::create_directories(assets / "config");
    for (const auto& entry : fs::directory_iterator(shipped))
        if (entry.path().filename() != "config")
            fs::create_directory_symlink(entry.path(), assets / entry.path().filename());
    for (const auto& entry : fs::directory_iterator(shipped / "config"))
        fs::copy_file(entry.path(), assets / "config" / entry.path().filename());
    std::ifstream in(assets / "config" / document);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    for (const auto& [from, to] : replacements) {
        auto at = text.find(from);
        if (at == std::string::npos) throw std::runtime_error("not in " + document + ": " + from);
        text.replace(at, from.size(), to);
    }
    std::ofstream(assets / "config" / document) << text;
    return assets;
}

inline fs::path AssetsWithGlobalConfig(const fs::path& folder,
                                       const std::vector<std::pair<std::string, std::string>>& replacements) {
    return AssetsWithConfig(folder, "GlobalConfig.json", replacements);
}

// Typing into the focused field: the backspaces, then the text, one frame each, as a keyboard sends them.
inline void Type(UiDriver& driver, int backspaces, const std::string& text) {
    for (int i = 0; i < backspaces; ++i) {
        SDL_Event down{};
        down.type = SDL_KEYDOWN;
        down.key.keysym.sym = SDLK_BACKSPACE;
        down.key.keysym.scancode = SDL_SCANCODE_BACKSPACE;
        SDL_PushEvent(&down);
        driver.Frame();
        SDL_Event up = down;
        up.type = SDL_KEYUP;
        SDL_PushEvent(&up);
        driver.Frame();
    }
    if (!text.empty()) {
        SDL_Event typed{};
        typed.type = SDL_TEXTINPUT;
        std::strncpy(typed.text.text, text.c_str(), sizeof typed.text.text - 1);
        SDL_PushEvent(&typed);
        driver.Frame();
    }
}

// Colours of the art's palette, as the screenshots show them.
inline constexpr Rgb Ivory = Rgb::Hex(0xf4ead2);
inline constexpr Rgb CoinYellow = Rgb::Hex(0xf5c542);
inline constexpr Rgb GemBlue = Rgb::Hex(0x3ec1d3);
inline constexpr Rgb StrikerBlue = Rgb::Hex(0x3f6d9a);
inline constexpr Rgb Night = Rgb::Hex(0x14213d);
inline constexpr Rgb DarkBrown = Rgb::Hex(0x1b120c);

// A segment line as letters, left to right: L the striker's level, P the power's bonus, U an upgrade's
// new segment, . hidden.
inline std::string Segments(eng::SceneObject& line) {
    std::string shown;
    for (const auto& child : line.Children()) {
        auto* segment = child->GetComponent<eng::Image>();
        if (!segment) continue;
        if (!child->ActiveSelf()) {
            shown += '.';
            continue;
        }
        eng::Color c = segment->GetColor();
        c.a = 1;
        shown += c == ProgressLine::Level     ? 'L'
                 : c == ProgressLine::PowerUp ? 'P'
                 : c == ProgressLine::Upgrade ? 'U'
                                              : '?';
    }
    return shown;
}

inline std::string Line(int level, int bonus, int upgrade, int of = 24) {
    return std::string(level, 'L') + std::string(bonus, 'P') + std::string(upgrade, 'U') +
           std::string(of - level - bonus - upgrade, '.');
}

}  // namespace carrom::testing
