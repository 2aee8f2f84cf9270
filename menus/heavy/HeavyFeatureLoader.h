#pragma once
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/assets/AssetCatalog.h"
#include "engine/core/Ref.h"
#include "engine/di/Container.h"
#include "engine/di/IInjectable.h"
#include "engine/di/Resolver.h"
#include "engine/tasks/CompletionSource.h"
#include "menus/heavy/HeavyFeatureBase.h"

namespace carrom {

// Makes the main menu's large screens on their first open and keeps them: the first request shows the
// loading overlay, instantiates the screen's asset behind the loader's other children, injects it and
// hands over to the screen; every later request shows the overlay and asks the kept screen to refresh.
// Requests for a screen whose first load is still on its way join that load, so one screen is never
// made twice. A load that fails hides the overlay again (nobody else would) and fails the request.
class HeavyFeatureLoader final : public eng::Component, public eng::IInjectable {
public:
    // The extension of object-template assets in the catalogue.
    static constexpr const char* TemplateExtension = ".template";

    static HeavyFeatureLoader* Instance() { return instance; }

    void Construct(eng::Resolver& resolver) override { _diContainer = &resolver.GetContainer(); }
    void SetFolder(std::string folder) { folderOfHeavyFeatureAssets = std::move(folder); }
    void SetLoadingScreen(LoadingScreenController* screen) { loadingScreen = screen; }

    template <class T>
    static std::string AssetKey(const std::string& folder) {
        return folder + T::TypeName + TemplateExtension;
    }

    template <class T>
    eng::Task<> LoadAsync(eng::CancellationToken token = {}) {
        return LoadAsync(typeid(T), AssetKey<T>(folderOfHeavyFeatureAssets), T::TypeName, std::move(token));
    }

    // For a caller that knows a screen only by its name (one of another subsystem): made like any
    // screen on its first open, refreshed once it is kept.
    eng::Task<> LoadAsync(std::string typeName, eng::CancellationToken token = {});

    const std::vector<eng::Ref<HeavyFeatureBase>>& Features() const { return _heavyFeatures; }

protected:
    void OnCreated() override { instance = this; }
    void OnDestroyed() override {
        if (instance == this) instance = nullptr;
    }

private:
    eng::Task<> LoadAsync(std::type_index type, std::string key, std::string typeName, eng::CancellationToken token);
    eng::Task<> InstantiateAsync(std::type_index type, std::string key, std::string typeName,
                                 eng::CancellationToken token);
    HeavyFeatureBase* Find(std::type_index type) const;
    HeavyFeatureBase* Find(const std::string& typeName) const;

    inline static HeavyFeatureLoader* instance = nullptr;

    std::string folderOfHeavyFeatureAssets = "heavy/";
    std::vector<std::pair<std::string, eng::Ref<HeavyFeatureBase>>> _byName;
    eng::Ref<LoadingScreenController> loadingScreen;
    eng::Container* _diContainer = nullptr;
    std::vector<eng::Ref<HeavyFeatureBase>> _heavyFeatures;
    std::map<std::type_index, eng::CompletionSource<>> _loading;
    std::map<std::string, eng::CompletionSource<>> _loadingByName;
};

}  // namespace carrom
