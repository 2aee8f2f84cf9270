#include "engine/core/SceneManager.h"

#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"

namespace eng {

SceneManager::SceneManager() {
    _persistent = std::make_unique<Scene>("DontDestroyOnLoad");
    _persistent->_activated = true;
    auto first = std::make_unique<Scene>("");
    first->_activated = true;
    _scenes.push_back(std::move(first));
}

SceneManager::~SceneManager() = default;

void SceneManager::Register(std::string name, Builder builder) {
    _builders[std::move(name)] = std::move(builder);
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    auto op = std::make_shared<SceneLoadOperation>();
    op->_sceneName = name;
    op->_mode = mode;
    if (!IsRegistered(name)) {
        op->_error = "Scene '" + name + "' is not registered";
        op->_done = true;
        EngineLog::Error(op->_error);
        return op;
    }
    _loads.push_back(op);
    return op;
}

void SceneManager::LoadSceneImmediate(const std::string& name) {
    if (!IsRegistered(name)) throw std::invalid_argument("Scene '" + name + "' is not registered");
    Activate(Build(name), LoadSceneMode::Single);
}

std::unique_ptr<Scene> SceneManager::Build(const std::string& name) {
    auto scene = std::make_unique<Scene>(name);
    Scene* previous = _building;
    _building = scene.get();
    try {
        _builders.at(name)(*scene);
    } catch (...) {
        _building = previous;
        // Objects made before the failure are torn down quietly: they never became active.
        scene->_roots.clear();
        throw;
    }
    _building = previous;
    return scene;
}

void SceneManager::Activate(std::unique_ptr<Scene> scene, LoadSceneMode mode) {
    Engine& engine = Engine::Current();
    Scene& ref = *scene;
    if (mode == LoadSceneMode::Single) {
        // The new scene is already the active one while the old ones go, so objects created by
        // destroy hooks land somewhere that exists.
        auto old = std::move(_scenes);
        _scenes.clear();
        _scenes.push_back(std::move(scene));
        for (auto& s : old)
            while (!s->_roots.empty()) engine.DestroyImmediate(*s->_roots.back());
    } else {
        _scenes.push_back(std::move(scene));
    }
    try {
        // By index: a hook may register further hooks (a service made for the first time).
        for (size_t i = 0; i < _activationHooks.size(); ++i) {
            auto hook = _activationHooks[i];
            hook(ref);
        }
    } catch (...) {
        // Never leave a half-started scene as the active one: drop it, keeping an empty scene in its place.
        while (!ref._roots.empty()) engine.DestroyImmediate(*ref._roots.back());
        std::erase_if(_scenes, [&](const std::unique_ptr<Scene>& s) { return s.get() == &ref; });
        if (_scenes.empty()) {
            auto empty = std::make_unique<Scene>("");
            empty->_activated = true;
            _scenes.push_back(std::move(empty));
        }
        throw;
    }
    ref._activated = true;
    // Roots may be added by the activation itself; walk by index.
    for (size_t i = 0; i < ref._roots.size(); ++i) ref._roots[i]->RefreshActive();
}

void SceneManager::ProcessLoads() {
    // Loads requested this frame are built now; loads built in an earlier frame are activated now.
    auto loads = _loads;
    for (auto& op : loads) {
        if (op->_built) {
            try {
                Activate(std::move(op->_built), op->_mode);
                op->_progress = 1;
            } catch (const std::exception& e) {
                op->_error = e.what();
                EngineLog::Exception(e);
            }
            op->_done = true;
            std::erase(_loads, op);
        } else {
            try {
                op->_built = Build(op->_sceneName);
                op->_progress = 0.9f;
            } catch (const std::exception& e) {
                op->_error = e.what();
                op->_done = true;
                EngineLog::Exception(e);
                std::erase(_loads, op);
            }
        }
    }
}

void SceneManager::DontDestroyOnLoad(SceneObject& object) {
    if (object.Parent()) throw std::invalid_argument("only root objects can outlive their scene");
    if (object.GetScene() == _persistent.get()) return;
    auto self = object.Detach();
    auto setter = [](SceneObject& o, Scene* s, auto& rec) -> void {
        o._scene = s;
        for (auto& c : o._children) rec(*c, s, rec);
    };
    setter(object, _persistent.get(), setter);
    _persistent->_roots.push_back(std::move(self));
    object.RefreshActive();
}

void SceneManager::UnloadAll() {
    Engine& engine = Engine::Current();
    _loads.clear();
    for (auto& s : _scenes)
        while (!s->_roots.empty()) engine.DestroyImmediate(*s->_roots.back());
    while (!_persistent->_roots.empty()) engine.DestroyImmediate(*_persistent->_roots.back());
}

}  // namespace eng
