#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/MainThreadQueue.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

union SDL_Event;

namespace eng {

class Component;
class SceneObject;
class Platform;

enum class Backend {
    None,      // no SDL at all: logic tests
    Headless,  // SDL's offscreen video driver, software rendering, no audio device
    Window,    // a real window
};

struct EngineOptions {
    Backend backend = Backend::None;
    int width = 540;  // a portrait phone, half of the 1080 x 1920 reference
    int height = 960;
    std::string title = "Carrom";
    uint64_t seed = 0;
    bool hasSeed = false;
    std::filesystem::path dataDir;  // empty: the platform's default
};

// Where engine pieces (tasks, tweens, animators, physics, layout, rendering) join the frame. Phases run
// in this order each frame; fixed-step hooks run once per fixed step after the components' fixed updates.
enum class FramePhase {
    Events,     // after platform events were polled
    FixedStep,  // per fixed step, after OnFixedUpdate
    Update,     // after OnUpdate: task delays, waits and watches
    Tweens,
    Animators,
    LateUpdate,  // after OnLateUpdate: late waits
    Layout,
    Render,
    EndOfFrame,  // before deferred destruction and scene activation
    Count
};

using HookId = uint64_t;

// The frame loop and the home of everything that lives for one run. One engine is current at a time.
//   events -> main-thread queue -> time -> fixed steps (0..n) -> start -> update -> tasks -> tweens ->
//   animators -> late update -> layout -> render -> end of frame (destroy queue, scene activation)
class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();

    const EngineOptions& Options() const { return _options; }
    SceneManager& Scenes() { return _scenes; }
    MainThreadQueue& MainThread() { return _mainThread; }
    const FrameTime& Time() const { return _time; }
    FrameTime& MutableTime() { return _time; }
    Platform* GetPlatform() const { return _platform.get(); }

    // One whole frame, `realDelta` seconds after the previous one.
    void RunFrame(double realDelta);
    // The real-time loop: runs until Quit() or the window closes, or `maxFrames` frames (<0: no limit).
    int Run(int64_t maxFrames = -1);
    void Quit() { _quitRequested = true; }
    bool QuitRequested() const { return _quitRequested; }

    HookId AddHook(FramePhase phase, std::function<void()> hook);
    void RemoveHook(HookId id);
    // Every SDL event polled by the platform reaches these listeners first.
    HookId AddEventListener(std::function<void(const SDL_Event&)> listener);
    void RemoveEventListener(HookId id);

    // Application lifecycle. Going to the background: focus lost, then pause(true); back: pause(false),
    // then focus gained. The frame after a resume has a zero delta, so absence never counts as game time.
    void ApplicationFocus(bool focused);
    void ApplicationPause(bool paused);
    void ApplicationQuit();
    // For tests: the application is away for `seconds` of real time and comes back.
    void SimulateBackground(double seconds);
    bool IsPaused() const { return _paused; }

    // The last rendered frame as PNG, written after the next render.
    void RequestScreenshot(std::filesystem::path file);
    bool ScreenshotPending() const { return !_screenshotFile.empty(); }
    // What became of the last request: still waiting for a frame, written, or failed (with why).
    enum class ScreenshotStatus { None, Pending, Written, Failed };
    struct ScreenshotResult {
        ScreenshotStatus status = ScreenshotStatus::None;
        std::string error;
    };
    const ScreenshotResult& LastScreenshot() const { return _screenshot; }

    // Deferred destruction queue, processed at the end of the frame.
    void QueueDestroy(SceneObject& object);
    void QueueDestroy(Component& component);
    // Destroys at once, with the hooks. Not for use while the frame loop iterates components.
    void DestroyImmediate(SceneObject& object);

    size_t LiveComponentCount() const;

    // Per-engine singletons of engine pieces (the task scheduler, the tween runner, the physics world...),
    // made on first use and destroyed with the engine, newest first, after every scene is gone.
    // Looked up in frame loops (the clock, the random source, the physics world): a slot per type,
    // not a hash of the type's name.
    template <class T>
    T& Service() {
        const size_t slot = ServiceSlot<T>();
        if (slot < _services.size() && _services[slot]) return *static_cast<T*>(_services[slot].get());
        if (_tearingDown) throw std::logic_error("the engine is shutting down; no new engine services");
        auto service = std::make_shared<T>(*this);
        T& ref = *service;
        // The service's own construction may have made others, and grown the slots.
        if (_services.size() <= slot) _services.resize(slot + 1);
        _services[slot] = service;
        _serviceOrder.emplace_back(slot, std::move(service));
        return ref;
    }
    template <class T>
    T* FindService() const {
        const size_t slot = ServiceSlot<T>();
        return slot < _services.size() ? static_cast<T*>(_services[slot].get()) : nullptr;
    }

private:
    // Every service type's own index, the same in every engine of the process.
    static size_t NextServiceSlot();
    template <class T>
    static size_t ServiceSlot() {
        static const size_t slot = NextServiceSlot();
        return slot;
    }

    friend class SceneObject;
    friend class Component;

    struct Hook {
        HookId id;
        std::function<void()> fn;
    };

    void RunHooks(FramePhase phase);
    void ProcessDestroyQueue();
    void RegisterLive(Component& c);
    void UnregisterLive(Component& c);
    void CompactLive();
    template <class F>
    void ForEachLive(F&& f, bool requireStarted);

    // Component lifecycle driven by SceneObject.
    void RunCreated(Component& c);
    void RunEnabled(Component& c);
    void RunDisabled(Component& c);
    void RunDestroyed(Component& c);
    void DestroyComponentNow(Component& c);

    EngineOptions _options;
    std::unique_ptr<Platform> _platform;
    MainThreadQueue _mainThread;
    FrameTime _time;
    double _fixedAccumulator = 0;
    bool _resetDelta = false;
    bool _paused = false;
    bool _quitRequested = false;
    bool _quitSent = false;
    std::vector<Hook> _hooks[static_cast<int>(FramePhase::Count)];
    std::vector<std::pair<HookId, std::function<void(const SDL_Event&)>>> _sdlListeners;
    HookId _nextHook = 1;
    std::vector<Component*> _live;
    size_t _liveHoles = 0;
    std::vector<Ref<Component>> _pendingStart;
    std::vector<Ref<SceneObject>> _destroyObjects;
    std::vector<Ref<Component>> _destroyComponents;
    std::filesystem::path _screenshotFile;
    ScreenshotResult _screenshot;
    std::vector<std::shared_ptr<void>> _services;  // by service slot
    std::vector<std::pair<size_t, std::shared_ptr<void>>> _serviceOrder;
    bool _tearingDown = false;
    SceneManager _scenes;  // last: scenes are torn down while the rest still stands
    Engine* _previous = nullptr;
};

}  // namespace eng
