#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"

namespace eng {

class SceneObject;

enum class LoadSceneMode { Single, Additive };

// The state of one scene load. Progress climbs 0 -> 0.9 when the scene is built and 1 when it is
// activated; it never goes down. A load that fails ends with `Failed()` and an error text.
class SceneLoadOperation {
public:
    const std::string& SceneName() const { return _sceneName; }
    float Progress() const { return _progress; }
    bool IsDone() const { return _done; }
    bool Failed() const { return !_error.empty(); }
    const std::string& Error() const { return _error; }

private:
    friend class SceneManager;
    std::string _sceneName;
    LoadSceneMode _mode = LoadSceneMode::Single;
    float _progress = 0;
    bool _done = false;
    std::string _error;
    std::unique_ptr<Scene> _built;
};

// Scenes are built by code: a builder function registered under the scene's name creates its objects.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;
    // Runs after a scene is built and before its objects are activated (the container injects here).
    using ActivationHook = std::function<void(Scene&)>;

    SceneManager();
    ~SceneManager();

    void Register(std::string name, Builder builder);
    bool IsRegistered(const std::string& name) const { return _builders.contains(name); }

    // Frame N: requested. End of frame N: built (progress 0.9). End of frame N+1: in single mode the old
    // scenes are destroyed (persistent objects survive), then the new one is activated (progress 1).
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(const std::string& name,
                                                       LoadSceneMode mode = LoadSceneMode::Single);
    // Builds and activates at once; for tests and start-up.
    void LoadSceneImmediate(const std::string& name);

    Scene& ActiveScene() const { return *_scenes.front(); }
    Scene& PersistentScene() const { return *_persistent; }
    std::span<const std::unique_ptr<Scene>> LoadedScenes() const { return _scenes; }
    // The scene new objects go to when no parent is given.
    Scene& CreationScene() const { return _building ? *_building : ActiveScene(); }
    // Moves a root object into the persistent scene, which single-mode loads leave alone.
    void DontDestroyOnLoad(SceneObject& object);

    void AddActivationHook(ActivationHook hook) { _activationHooks.push_back(std::move(hook)); }

    // Called by the frame loop at the end of each frame.
    void ProcessLoads();
    // Destroys every scene's objects, the persistent ones too (engine shutdown).
    void UnloadAll();

private:
    std::unique_ptr<Scene> Build(const std::string& name);
    void Activate(std::unique_ptr<Scene> scene, LoadSceneMode mode);

    std::map<std::string, Builder> _builders;
    std::vector<std::unique_ptr<Scene>> _scenes;  // front is the active scene
    std::unique_ptr<Scene> _persistent;
    Scene* _building = nullptr;
    std::vector<std::shared_ptr<SceneLoadOperation>> _loads;
    std::vector<ActivationHook> _activationHooks;
};

}  // namespace eng
