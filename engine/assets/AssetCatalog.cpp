/*
 * Resolves keys to files or templates, counts references on cached assets and defers asynchronous
 * work to a later frame. Schedule queues a step stamped with the current frame, and the update
 * hook runs the steps of earlier frames. Loads put their work into the step, while an asynchronous
 * instantiation uses an empty step as a delay and builds the object on resuming. Instances are
 * remembered so that ReleaseInstance can tell them from other objects.
 */
#include "engine/assets/AssetCatalog.h"

#include <SDL.h>

#include <algorithm>
#include <stdexcept>
#include <system_error>

#include "engine/core/SceneObject.h"

namespace eng {

namespace fs = std::filesystem;

AssetCatalog::AssetCatalog(Engine& engine) : _engine(engine) {
    _hook = engine.AddHook(FramePhase::Update, [this] { RunSteps(); });
}

AssetCatalog::~AssetCatalog() {
    _engine.RemoveHook(_hook);
    // Steps still waiting go with their completion sources: their awaiters are dropped.
}

AssetCatalog& AssetCatalog::Current() {
    return Engine::Current().Service<AssetCatalog>();
}

fs::path AssetCatalog::DefaultRoot() {
    // SDL hands over the string, so it is freed once copied. Failing that, the executable's link
    // under /proc is tried, then the working directory.
    if (char* base = SDL_GetBasePath()) {
        fs::path folder(base);
        SDL_free(base);
        return folder / "assets";
    }
    std::error_code ec;
    fs::path executable = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) return executable.parent_path() / "assets";
    return fs::current_path(ec) / "assets";
}

const fs::path& AssetCatalog::Root() {
    if (_root.empty()) _root = DefaultRoot();
    return _root;
}

void AssetCatalog::RegisterFile(std::string key, fs::path relativePath) {
    if (_files.contains(key)) throw std::invalid_argument("the asset key \"" + key + "\" is already registered");
    _files.emplace(std::move(key), std::move(relativePath));
}

void AssetCatalog::RegisterTemplate(std::string key, Template::Builder builder) {
    if (HasTemplate(key)) throw std::invalid_argument("the template \"" + key + "\" is already registered");
    // The template copies the key first, because the next line moves it into the map.
    auto made = std::make_shared<Template>(key, std::move(builder));
    _templates.emplace(std::move(key), std::move(made));
}

std::optional<fs::path> AssetCatalog::ResolveFile(std::string_view key, std::string& error) {
    if (key.empty()) {
        error = "the key is empty";
        return std::nullopt;
    }
    auto alias = _files.find(key);
    fs::path relative = alias != _files.end() ? alias->second : fs::path(std::string(key));
    // Keys come from data: none may reach outside the assets folder.
    bool inside = !relative.has_root_name() && !relative.has_root_directory();
    // Checked part by part: "art/../x.png" is refused although it would stay inside, while
    // "a..b.png" passes. Registered aliases go through the same test.
    for (const auto& part : relative)
        if (part == "..") inside = false;
    if (!inside) {
        error = "an asset key is a path inside the assets folder";
        return std::nullopt;
    }
    // Normalising makes "art/./a.svg" and "art/a.svg" one path, and so one cache entry.
    fs::path path = (Root() / relative).lexically_normal();
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        error = "there is no such asset";
        return std::nullopt;
    }
    return path;
}

void AssetCatalog::WarnFailed(std::string_view key, const std::type_info& type, std::string_view error) {
    EngineLog::Warning("The asset \"" + std::string(key) + "\" (" + TypeName(type) +
                       ") could not be loaded: " + std::string(error) + ".");
}

void AssetCatalog::Cache::Release(const CacheKey& key) {
    auto it = entries.find(key);
    if (it == entries.end()) return;
    // From 2 references to 1 the entry stays; from 1 to 0 it goes, and with it the cache's share
    // of the asset.
    if (--it->second.references <= 0) entries.erase(it);
}

Task<> AssetCatalog::Schedule(LifetimeOwner owner, std::function<void()> work) {
    Step step;
    step.frame = _engine.Time().frameCount;
    step.owner = std::move(owner);
    step.work = std::move(work);
    Task<> task = step.source.Task();
    _steps.push_back(std::move(step));
    return task;
}

void AssetCatalog::RunSteps() {
    if (_steps.empty()) return;
    const int64_t frame = _engine.Time().frameCount;
    // _steps is split before anything runs, since work and awaiters may call Schedule and append
    // to it. A step made in frame 10 is due from frame 11.
    std::vector<Step> due;
    std::vector<Step> later;
    for (auto& step : _steps) (step.frame < frame ? due : later).push_back(std::move(step));
    _steps = std::move(later);
    std::vector<Step> dropped;
    for (auto& step : due) {
        if (!step.owner.IsAlive()) {
            dropped.push_back(std::move(step));
            continue;
        }
        if (step.work) {
            try {
                step.work();
            } catch (const std::exception& e) {
                // A step whose work threw still completes its task below, so its awaiter is not
                // left waiting.
                EngineLog::Exception(e);
            }
        }
        // Awaiters resume here; what they begin now waits for the next frame's step.
        step.source.TrySetResult();
    }
}

Task<Ref<SceneObject>> AssetCatalog::InstantiateAsync(std::string key, SceneObject* parent, bool worldPositionStays) {
    // A named owner: g++ 12 destroys temporaries of a conditional inside co_await twice.
    LifetimeOwner owner = parent ? LifetimeOwner(parent) : LifetimeOwner();
    // If the parent is destroyed during the wait, the step is dropped and the coroutine does not
    // resume, so the raw pointer is not used after that.
    co_await Schedule(owner);
    co_return Ref<SceneObject>(Instantiate(key, parent, worldPositionStays));
}

SceneObject& AssetCatalog::Instantiate(std::string_view key, SceneObject* parent, bool worldPositionStays) {
    auto found = _templates.find(key);
    if (found == _templates.end())
        throw AssetLoadError("No template is registered under the key \"" + std::string(key) + "\".");
    SceneObject& instance = found->second->Instantiate(parent, worldPositionStays);
    // Instances destroyed by other means leave empty references; clearing them here keeps the list
    // from growing with each one.
    std::erase_if(_instances, [](const Ref<SceneObject>& r) { return !r; });
    _instances.emplace_back(&instance);
    return instance;
}

bool AssetCatalog::ReleaseInstance(const Ref<SceneObject>& instance) {
    if (!instance) return false;
    auto it = std::find(_instances.begin(), _instances.end(), instance);
    if (it == _instances.end()) {
        EngineLog::Warning("The object '" + instance->Name() + "' is not an instance made by the asset catalogue.");
        return false;
    }
    // Removed from the list first: destruction comes at the end of the frame, and a second release
    // before then warns and returns false.
    _instances.erase(it);
    instance->Destroy();
    return true;
}

}  // namespace eng
