/*
 * Sets up a running game around the main menu's chest slots, so that a test can play it by taps
 * and by moving time. The constructor prepares the engine services, loads the user save, runs the
 * project installers and picks up the chest engine they bound. Chests can be added from then on,
 * but the popup and purchase pointers stay null until OpenMenu loads the scene and BuildScene
 * fills them. The save, configuration and advertisement objects are shared between the test and
 * the container, so a change on one side is seen on the other.
 */
#pragma once
#include <memory>
#include <string>

#include "chests/ChestEngine.h"
#include "chests/ChestsTemplates.h"
#include "engine/core/Clock.h"
#include "engine/core/ManualClock.h"
#include "engine/di/ProjectContext.h"
#include "engine/di/SceneContext.h"
#include "foundation/game/ChestsSaveFile.h"
#include "menus/items/ItemDataProvider.h"
#include "menus/items/UpgradeEngine.h"
#include "menus/skins/SkinArt.h"
#include "store/purchase/InGamePurchaseController.h"
#include "store/purchase/InGamePurchaseInstaller.h"
#include "tests/chests/ChestsTestKit.h"
#include "tests/menus/MenuTestKit.h"

namespace carrom::testing {

// What the chest screens take from the project: the configuration, the chest save and engine, the
// advertisements, the item rules and the sprite catalogue, as the composition root binds them.
class ChestsProjectInstaller final : public eng::Installer {
public:
    ChestsProjectInstaller(std::shared_ptr<UserSaveFile> save, std::shared_ptr<RemoteGlobalConfig> config,
                           std::shared_ptr<FakeAds> ads)
        : _save(std::move(save)), _config(std::move(config)), _ads(std::move(ads)) {}
    void InstallBindings(eng::Container& container) override {
        container.Bind<UserSaveFile>().FromInstance(_save);
        container.Bind<RemoteGlobalConfig>().FromInstance(_config);
        // Bound under the interface, while the test keeps its own pointer to the same fake and can
        // switch its videos on in the middle of a run.
        container.Bind<IAdsService>().FromInstance(_ads);
        container.Bind<ChestsSaveFile>()
            .FromFactory([](eng::Resolver&) {
                // The chest file is read from disk inside the factory, so the engine that receives
                // it starts from what an earlier run left there.
                auto file = std::make_shared<ChestsSaveFile>();
                file->Load();
                return file;
            })
            .AsSingle();
        container.Bind<ChestEngine>().AsSingle().NonLazy();
        // Built by hand because the upgrade engine takes it as an argument; both bindings then
        // share this one provider.
        auto items = std::make_shared<ItemDataProvider>(_config, _save);
        container.Bind<ItemDataProvider>().FromInstance(items);
        container.Bind<UpgradeEngine>().FromInstance(std::make_shared<UpgradeEngine>(_save, _config, items));
        container.Bind<SkinInfo>().FromInstance(SkinArt::Load(SourceAssets() / "art"));
    }

private:
    std::shared_ptr<UserSaveFile> _save;
    std::shared_ptr<RemoteGlobalConfig> _config;
    std::shared_ptr<FakeAds> _ads;
};

// The main menu's chest slots on a headless screen with a clock the test moves, played through the UI
// driver; the chest popups are listed with the scene's popup controller.
class ChestScreen {
public:
    explicit ChestScreen(std::shared_ptr<RemoteGlobalConfig> config, std::shared_ptr<FakeAds> ads,
                         const fs::path& dataDir, eng::Backend backend = eng::Backend::Headless,
                         bool withPurchases = false, std::shared_ptr<UserSaveFile> userSave = {})
        : engine(MenuScreen::Options(dataDir, backend)), driver(engine), _withPurchases(withPurchases) {
        engine.Service<eng::Clock>().SetSource(clock);
        engine.Service<eng::AssetCatalog>().SetRoot(SourceAssets());
        // A save passed in is moved from here, which leaves userSave null; everything below has to
        // use the member instead.
        save = userSave ? std::move(userSave) : std::make_shared<UserSaveFile>();
        save->Load();
        auto& project = engine.Service<eng::ProjectContext>();
        project.AddInstaller<CoreInstaller>();
        project.AddInstaller<AssetsInstaller>();
        // The installer copies these pointers for its bindings, so the save must exist and be
        // loaded before this point.
        project.AddInstaller<ChestsProjectInstaller>(save, config, ads);
        GamePopups::RegisterTemplates(engine.Service<eng::AssetCatalog>());
        RegisterChestsTemplates();
        project.Run();
        // The container can be asked only after Run has let the installers make their bindings.
        chestEngine = project.GetContainer().Get<ChestEngine>();
    }

    // Opens the main menu with its four slots, as they stand in the chest file now.
    void OpenMenu() {
        engine.Scenes().Register("Main", [this](eng::Scene& scene) { BuildScene(scene); });
        // Loading calls BuildScene at once or within the frames that follow. A test may call
        // OpenMenu again, which builds new objects and overwrites the popup pointers, so pointers
        // taken from an earlier menu must not be kept.
        engine.Scenes().LoadSceneImmediate("Main");
        driver.Frames(3);
    }

    // Declared ahead of the engine, so it exists when the constructor hands it over as the time
    // source, and the field outlives the engine on destruction.
    std::shared_ptr<eng::ManualClock> clock = std::make_shared<eng::ManualClock>();
    eng::Engine engine;
    UiDriver driver;
    std::shared_ptr<UserSaveFile> save;
    std::shared_ptr<ChestEngine> chestEngine;
    // Not owned: it points at a component of the loaded scene.
    PopupController* popups = nullptr;
    // With the scene's purchase controller (coin and gem purchases ask through it).
    InGamePurchaseController* purchases = nullptr;

private:
    bool _withPurchases;

    void BuildScene(eng::Scene& scene) {
        auto& camera = eng::SceneObject::Create("Main Camera", scene);
        camera.SetTag(std::string(eng::Camera::MainCameraTag));
        camera.AddComponent<eng::Camera>().SetBackgroundColor(menu_look::ScreenBackground);
        auto& canvas = eng::SceneObject::Create("Canvas", scene);
        canvas.AddComponent<eng::Canvas>();
        auto& home = BuildHomeChests(canvas);
        eng::RectTransform::Of(home).SetAnchoredPosition({0, -200});
        auto& popupObject = menu_look::Element(canvas, "Popups", {0, 0}, {1, 1}, {0, 0}, {0, 0}).GetObject();
        popups = &popupObject.AddComponent<PopupController>();
        GamePopups::AddTo(*popups);
        AddChestPopups(*popups);
        auto& installer = popupObject.AddComponent<PopupControllerInstaller>();
        // The controller is handed over before the context receives the installer, so that the
        // binding has something to bind. The purchase installer below follows the same order.
        installer.SetPopupController(popups);
        auto& context = eng::SceneObject::Create("SceneContext", scene).AddComponent<eng::SceneContext>();
        context.AddInstallerComponent(installer);
        if (_withPurchases) {
            purchases = &eng::SceneObject::Create("Purchases", scene).AddComponent<InGamePurchaseController>();
            auto& purchaseInstaller = context.GetObject().AddComponent<InGamePurchaseInstaller>();
            purchaseInstaller.SetPurchaseController(purchases);
            context.AddInstallerComponent(purchaseInstaller);
        }
        context.AddInstaller<MenuSceneInstaller>();
    }
};

}  // namespace carrom::testing
