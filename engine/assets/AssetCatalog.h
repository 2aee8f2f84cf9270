#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/assets/AssetHandle.h"
#include "engine/assets/AssetLoadOperation.h"
#include "engine/assets/AssetLoader.h"
#include "engine/assets/Template.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/log/Log.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/CompletionSource.h"
#include "engine/tasks/LifetimeOwner.h"
#include "engine/tasks/Task.h"

namespace eng {

class SceneObject;

// The keyed asset catalogue of one run (a per-engine service). A key names a file of the assets folder
// by its path there ("art/board.svg", "config/leagues.json", "sounds/click.wav"), or an alias
// registered for such a path, or a template registered by code. Loadable: Texture and Sprite (PNG,
// SVG), AudioClip, Font and FontFile, JsonDoc, std::string (text), Template, and any default-
// constructible type with a Fields visitor (a configuration document).
//
// Loads are asynchronous: begun at once, done at the catalogue's loading step (the update phase) of
// the next frame, in the order they were begun. A load that fails gives no asset and logs one warning;
// nothing raises. Each successful load holds one reference on its asset, shared while any other load
// of the same key and type holds one, and freed by the catalogue when the last is released.
class AssetCatalog {
public:
    explicit AssetCatalog(Engine& engine);
    ~AssetCatalog();
    AssetCatalog(const AssetCatalog&) = delete;
    AssetCatalog& operator=(const AssetCatalog&) = delete;

    static AssetCatalog& Current();

    // The folder "assets" beside the executable, unless set.
    const std::filesystem::path& Root();
    void SetRoot(std::filesystem::path root) { _root = std::move(root); }
    static std::filesystem::path DefaultRoot();

    // Keys are unique (std::invalid_argument).
    void RegisterFile(std::string key, std::filesystem::path relativePath);
    void RegisterTemplate(std::string key, Template::Builder builder);
    bool HasTemplate(std::string_view key) const { return _templates.find(key) != _templates.end(); }

    // The raw load: it never logs; the caller reads the outcome once Completion() has ended.
    template <class T>
    std::shared_ptr<AssetLoadOperation<T>> BeginLoad(std::string key);

    // Ends at the loading step of a later frame with the asset's handle, or with none when the load
    // failed (one warning in the engine log) or when `token` was cancelled by then (the load's reference
    // is given back). The token does not end the wait early and never raises.
    template <class T>
    Task<std::optional<AssetHandle<T>>> LoadAsync(std::string key, CancellationToken token = {}) {
        return FinishLoadAsync(BeginLoad<T>(std::move(key)), std::move(token));
    }
    // The same at once, for the few assets read on the spot.
    template <class T>
    std::optional<AssetHandle<T>> Load(std::string_view key);

    // An instance of a template under `parent` at the loading step of the next frame (see
    // Template::Instantiate). An unknown key fails the task with AssetLoadError. When the parent is
    // destroyed meanwhile nothing is made and the task never ends: its awaiters are dropped, never
    // resumed into an object that is gone.
    Task<Ref<SceneObject>> InstantiateAsync(std::string key, SceneObject* parent = nullptr,
                                            bool worldPositionStays = false);
    // The same at once; throws AssetLoadError for an unknown key.
    SceneObject& Instantiate(std::string_view key, SceneObject* parent = nullptr, bool worldPositionStays = false);
    // Destroys an instance this catalogue made (at the end of the frame). Anything else: a warning, false.
    bool ReleaseInstance(const Ref<SceneObject>& instance);

    // References held on the asset of this key and type; 0 when it is not loaded.
    template <class T>
    int ReferenceCount(std::string_view key);
    // Assets loaded and referenced, of every type.
    size_t LoadedCount() const { return _cache->entries.size(); }
    // Loads and instantiations waiting for their loading step.
    size_t PendingCount() const { return _steps.size(); }

private:
    using CacheKey = std::pair<std::type_index, std::string>;
    struct Entry {
        std::shared_ptr<void> asset;
        int references = 0;
    };
    struct Cache {
        std::map<CacheKey, Entry> entries;
        void Release(const CacheKey& key);
    };
    struct Step {
        int64_t frame = 0;
        LifetimeOwner owner;
        CompletionSource<> source;
        std::function<void()> work;
    };

    template <class T>
    static Task<std::optional<AssetHandle<T>>> FinishLoadAsync(std::shared_ptr<AssetLoadOperation<T>> operation,
                                                               CancellationToken token);
    template <class T>
    AssetHandle<T> Acquire(const std::string& key, std::string& error);
    template <class T, class Make>
    AssetHandle<T> Hold(CacheKey cacheKey, const std::string& key, Make&& make, std::string& error);
    template <class T>
    std::optional<CacheKey> CacheKeyOf(std::string_view key, std::filesystem::path* file, std::string& error);
    // The file a key names; empty with the reason when it names none.
    std::optional<std::filesystem::path> ResolveFile(std::string_view key, std::string& error);
    static void WarnFailed(std::string_view key, const std::type_info& type, std::string_view error);

    // Runs `work` and resumes the awaiter at the loading step of the next frame; a step whose owner is
    // gone by then is dropped with its awaiter.
    Task<> Schedule(LifetimeOwner owner, std::function<void()> work = {});
    void RunSteps();

    Engine& _engine;
    HookId _hook = 0;
    std::filesystem::path _root;
    std::map<std::string, std::filesystem::path, std::less<>> _files;
    std::map<std::string, std::shared_ptr<Template>, std::less<>> _templates;
    std::shared_ptr<Cache> _cache = std::make_shared<Cache>();
    std::vector<Step> _steps;
    std::vector<Ref<SceneObject>> _instances;
};

template <class T>
std::shared_ptr<AssetLoadOperation<T>> AssetCatalog::BeginLoad(std::string key) {
    auto operation = std::make_shared<AssetLoadOperation<T>>(std::move(key));
    Task<> completion = Schedule({}, [this, operation] {
        std::string error;
        operation->_handle = Acquire<T>(operation->_key, error);
        if (!operation->_handle) operation->_error = error.empty() ? "unknown failure" : error;
        operation->_done = true;
    });
    operation->_completion = completion.Core();
    return operation;
}

template <class T>
Task<std::optional<AssetHandle<T>>> AssetCatalog::FinishLoadAsync(std::shared_ptr<AssetLoadOperation<T>> operation,
                                                                  CancellationToken token) {
    co_await operation->Completion();
    if (operation->Failed()) {
        WarnFailed(operation->Key(), typeid(T), operation->Error());
        co_return std::nullopt;
    }
    if (token.IsCancellationRequested()) {
        operation->Release();
        co_return std::nullopt;
    }
    co_return std::optional<AssetHandle<T>>(operation->Handle());
}

template <class T>
std::optional<AssetHandle<T>> AssetCatalog::Load(std::string_view key) {
    std::string error;
    AssetHandle<T> handle = Acquire<T>(std::string(key), error);
    if (!handle) {
        WarnFailed(key, typeid(T), error);
        return std::nullopt;
    }
    return handle;
}

template <class T>
std::optional<AssetCatalog::CacheKey> AssetCatalog::CacheKeyOf(std::string_view key, std::filesystem::path* file,
                                                               std::string& error) {
    if constexpr (std::is_same_v<T, Template>) {
        if (!HasTemplate(key)) {
            error = "no template is registered under this key";
            return std::nullopt;
        }
        return CacheKey(std::type_index(typeid(T)), std::string(key));
    } else {
        auto path = ResolveFile(key, error);
        if (!path) return std::nullopt;
        if (file) *file = *path;
        return CacheKey(std::type_index(typeid(T)), path->string());
    }
}

template <class T>
AssetHandle<T> AssetCatalog::Acquire(const std::string& key, std::string& error) {
    std::filesystem::path file;
    auto cacheKey = CacheKeyOf<T>(key, &file, error);
    if (!cacheKey) return {};
    if constexpr (std::is_same_v<T, Template>) {
        auto found = _templates.find(key);
        return Hold<T>(
            std::move(*cacheKey), key, [&] { return found->second; }, error);
    } else {
        return Hold<T>(
            std::move(*cacheKey), key,
            [&] {
                return AssetLoader<T>::Load(AssetFile{key, file});
            },
            error);
    }
}

template <class T, class Make>
AssetHandle<T> AssetCatalog::Hold(CacheKey cacheKey, const std::string& key, Make&& make, std::string& error) {
    auto& entries = _cache->entries;
    auto it = entries.find(cacheKey);
    std::shared_ptr<T> asset;
    if (it != entries.end()) {
        asset = std::static_pointer_cast<T>(it->second.asset);
    } else {
        try {
            asset = make();
        } catch (const std::exception& e) {
            error = e.what();
            return {};
        }
        if (!asset) {
            error = "the file cannot be made into this kind of asset";
            return {};
        }
        it = entries.emplace(cacheKey, Entry{asset, 0}).first;
    }
    ++it->second.references;
    std::weak_ptr<Cache> cache = _cache;
    return AssetHandle<T>(key, std::move(asset), [cache, cacheKey] {
        if (auto alive = cache.lock()) alive->Release(cacheKey);
    });
}

template <class T>
int AssetCatalog::ReferenceCount(std::string_view key) {
    std::string error;
    auto cacheKey = CacheKeyOf<T>(key, nullptr, error);
    if (!cacheKey) return 0;
    auto it = _cache->entries.find(*cacheKey);
    return it == _cache->entries.end() ? 0 : it->second.references;
}

}  // namespace eng
