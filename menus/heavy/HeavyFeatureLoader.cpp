/*
 * Opens large screens by type or by name, making a screen on its first request and refreshing it
 * on later ones. A name whose screen is kept is passed on to the path by type; otherwise the name
 * path makes the screen itself. Both show the overlay first and let later requests wait on a
 * completion source while a load is under way. The screen's own preparation is started but not
 * awaited, so a finished request means that the screen exists, not that its content is ready.
 */
#include "menus/heavy/HeavyFeatureLoader.h"

#include <stdexcept>

#include "engine/log/Log.h"

namespace carrom {

namespace {

// A screen's own preparation is not awaited by the request: its failure goes to the log.
eng::Task<> Logged(eng::Task<> task) {
    // Cancellation is caught ahead of the general case, so it ends quietly and leaves no entry in
    // the log.
    try {
        co_await std::move(task);
    } catch (const eng::OperationCanceledException&) {
    } catch (const std::exception& error) {
        eng::EngineLog::Exception(error);
    }
}

}  // namespace

// Compares the object's most derived type, so asking for a base class does not find a screen of a
// subclass. Refs to destroyed screens are skipped, and such a screen counts as not yet made.
HeavyFeatureBase* HeavyFeatureLoader::Find(std::type_index type) const {
    for (const auto& feature : _heavyFeatures)
        if (auto* f = feature.Get(); f && std::type_index(typeid(*f)) == type) return f;
    return nullptr;
}

HeavyFeatureBase* HeavyFeatureLoader::Find(const std::string& typeName) const {
    for (const auto& [name, feature] : _byName)
        if (name == typeName && feature) return feature.Get();
    return nullptr;
}

eng::Task<> HeavyFeatureLoader::LoadAsync(std::string typeName, eng::CancellationToken token) {
    if (auto* kept = Find(typeName)) {
        auto load = LoadAsync(std::type_index(typeid(*kept)), folderOfHeavyFeatureAssets + typeName + TemplateExtension,
                              typeName, token);
        co_await std::move(load);
        co_return;
    }
    // The loader may be destroyed while this coroutine is suspended. This Ref tells afterwards
    // whether its members may still be touched, and the local copy of the overlay's Ref lets a
    // failure hide the overlay even then.
    eng::Ref<HeavyFeatureLoader> self(this);
    eng::Ref<LoadingScreenController> overlay = loadingScreen;
    if (auto* o = overlay.Get()) o->Show();
    // A first load by this name already on its way answers this request too.
    if (auto pending = _loadingByName.find(typeName); pending != _loadingByName.end()) {
        // Preparation runs with the token of the request that began the load; the token of a
        // joining request is not consulted.
        co_await pending->second.Task();
        co_return;
    }
    // The map gets a copy that shares its state with this one, so completing the local copy wakes
    // the waiters even after the entry is erased.
    eng::CompletionSource<> done;
    _loadingByName.emplace(typeName, done);
    // The entry goes before the waiters are told, so a retry from one of them starts a new load
    // and does not join the failed one.
    auto fail = [&](std::exception_ptr error) {
        if (self) _loadingByName.erase(typeName);
        if (auto* o = overlay.Get()) o->Hide();
        done.TrySetException(error);
    };
    // With the default folder, the name "Shop" gives "heavy/Shop.template".
    std::string key = folderOfHeavyFeatureAssets + typeName + TemplateExtension;
    eng::Ref<eng::SceneObject> made;
    try {
        made = co_await eng::AssetCatalog::Current().InstantiateAsync(key, &GetObject());
    } catch (...) {
        fail(std::current_exception());
        throw;
    }
    // A destroyed loader, a missing object and a template without a HeavyFeatureBase all end in
    // the same error below.
    auto* feature = self && made ? made->GetComponent<HeavyFeatureBase>() : nullptr;
    if (!feature) {
        auto error = std::make_exception_ptr(std::runtime_error("Check heavyFeature in " + typeName));
        fail(error);
        std::rethrow_exception(error);
    }
    _loadingByName.erase(typeName);
    // Index 0 puts the screen behind the overlay, which goes on covering it while it prepares.
    made->SetSiblingIndex(0);
    // Injection comes before InitiateContext, so the screen has its dependencies when it starts
    // preparing.
    if (_diContainer) _diContainer->InjectGameObject(*made);
    _heavyFeatures.emplace_back(feature);
    _byName.emplace_back(typeName, eng::Ref<HeavyFeatureBase>(feature));
    if (auto* o = overlay.Get()) eng::Forget(Logged(feature->InitiateContext(*o, token)));
    done.TrySetResult();
}

eng::Task<> HeavyFeatureLoader::LoadAsync(std::type_index type, std::string key, std::string typeName,
                                          eng::CancellationToken token) {
    eng::Ref<LoadingScreenController> overlay = loadingScreen;
    if (auto* o = overlay.Get()) o->Show();
    if (auto* kept = Find(type)) {
        if (auto* o = overlay.Get()) eng::Forget(Logged(kept->RefreshContext(*o, token)));
        co_return;
    }
    // A first load already on its way: this request is answered by it.
    if (auto pending = _loading.find(type); pending != _loading.end()) {
        co_await pending->second.Task();
        co_return;
    }
    eng::CompletionSource<> done;
    _loading.emplace(type, done);
    try {
        co_await InstantiateAsync(type, key, typeName, token);
    } catch (...) {
        _loading.erase(type);
        if (auto* o = overlay.Get()) o->Hide();
        done.TrySetException(std::current_exception());
        throw;
    }
    _loading.erase(type);
    done.TrySetResult();
}

eng::Task<> HeavyFeatureLoader::InstantiateAsync(std::type_index type, std::string key, std::string typeName,
                                                 eng::CancellationToken token) {
    eng::Ref<HeavyFeatureLoader> self(this);
    // The token does not stop the instantiation: a screen begun is made and kept.
    eng::Ref<eng::SceneObject> made = co_await eng::AssetCatalog::Current().InstantiateAsync(key, &GetObject());
    if (!self || !made) throw std::runtime_error("Check heavyFeature in " + typeName);
    eng::SceneObject& object = *made.Get();
    object.SetSiblingIndex(0);
    if (_diContainer) _diContainer->InjectGameObject(object);
    auto* feature = object.GetComponent<HeavyFeatureBase>();
    // The type must match exactly because Find compares exact types: a screen kept under another
    // type would not be found again, and the next request would make a second one.
    if (!feature || std::type_index(typeid(*feature)) != type)
        throw std::runtime_error("Check heavyFeature in " + typeName);
    if (auto* overlay = loadingScreen.Get()) eng::Forget(Logged(feature->InitiateContext(*overlay, token)));
    _heavyFeatures.emplace_back(feature);
    // A request cancelled during the load still leaves a kept screen, only inactive; the next
    // request refreshes it without loading again.
    if (token.IsCancellationRequested()) object.SetActive(false);
}

}  // namespace carrom
