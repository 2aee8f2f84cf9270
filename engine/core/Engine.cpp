/*
 * Drives the game: a frame gathers events, advances the clocks, runs fixed steps, pending starts
 * and updates, draws if there is a platform, then destroys what was queued and loads scenes.
 * Components take part through the live list, which they join when enabled and leave when
 * disabled; a departure leaves a null hole until the end of the frame, so walks in progress keep
 * their indexes. Hooks run guarded: one that throws is logged and the rest go on.
 */
#include "engine/core/Engine.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "engine/core/Component.h"
#include "engine/core/Platform.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"

namespace eng {
namespace {

Engine* current = nullptr;

template <class F>
void Guarded(F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        EngineLog::Exception(e);
    } catch (...) {
        EngineLog::Error("unknown exception in an engine callback");
    }
}

}  // namespace

Engine::Engine(EngineOptions options) : _options(std::move(options)) {
    // Engines nest like a stack: the destructor puts the former one back, so they have to be
    // destroyed newest first.
    _previous = current;
    current = this;
    if (_options.backend != Backend::None) _platform = std::make_unique<Platform>(_options);
}

Engine::~Engine() {
    // The quit hooks run while scenes and services still stand; after a completed Run they were
    // already sent and this does nothing.
    Guarded([&] { ApplicationQuit(); });
    // Scenes go before services because component hooks may still need them: an AudioSource being
    // disabled stops its voices on the mixer.
    _scenes.UnloadAll();
    // Newest first; a service being destroyed is already gone from the lookup, and none can be made anew.
    _tearingDown = true;
    while (!_serviceOrder.empty()) {
        auto [slot, service] = std::move(_serviceOrder.back());
        _serviceOrder.pop_back();
        _services[slot].reset();
        service.reset();
    }
    _platform.reset();
    current = _previous;
}

size_t Engine::NextServiceSlot() {
    static std::atomic<size_t> next{0};
    return next++;
}

Engine& Engine::Current() {
    if (!current) throw std::logic_error("no engine is running");
    return *current;
}

bool Engine::HasCurrent() {
    return current != nullptr;
}

HookId Engine::AddHook(FramePhase phase, std::function<void()> hook) {
    HookId id = _nextHook++;
    _hooks[static_cast<int>(phase)].push_back({id, std::move(hook)});
    return id;
}

void Engine::RemoveHook(HookId id) {
    for (auto& list : _hooks) std::erase_if(list, [id](const Hook& h) { return h.id == id; });
}

HookId Engine::AddEventListener(std::function<void(const SDL_Event&)> listener) {
    HookId id = _nextHook++;
    _sdlListeners.push_back({id, std::move(listener)});
    return id;
}

void Engine::RemoveEventListener(HookId id) {
    std::erase_if(_sdlListeners, [id](const auto& h) { return h.first == id; });
}

void Engine::RunHooks(FramePhase phase) {
    // A hook may add or remove hooks; run the ones that stood when the phase began.
    auto hooks = _hooks[static_cast<int>(phase)];
    // A hook removed by an earlier one in this pass is still called once, from the copy.
    for (auto& hook : hooks) Guarded(hook.fn);
}

template <class F>
void Engine::ForEachLive(F&& f, bool requireStarted) {
    // The count is fixed first: a component enabled during the walk lands behind it and waits for
    // the next walk. One disabled meanwhile is a null slot and is skipped.
    size_t count = _live.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = _live[i];
        if (!c || (requireStarted && !c->_started)) continue;
        Guarded([&] { f(*c); });
    }
}

void Engine::RunFrame(double realDelta) {
    if (realDelta < 0) realDelta = 0;
    _time.realtimeSinceStartup += realDelta;

    if (_platform)
        _platform->PollEvents(*this, [&](const SDL_Event& e) {
            // Copied for each event, so a listener may add or remove others; the change holds from
            // the next event.
            auto listeners = _sdlListeners;
            for (auto& [id, fn] : listeners) Guarded([&] { fn(e); });
        });
    RunHooks(FramePhase::Events);
    _mainThread.Drain();

    // A long stall is cut to the maximum, and the first frame after a resume counts as zero;
    // realtimeSinceStartup above still took the full time.
    float delta = _resetDelta ? 0.0f : static_cast<float>(std::min(realDelta, double(Time::MaximumDeltaTime)));
    _resetDelta = false;
    _time.unscaledDeltaTime = delta;
    _time.unscaledTime += delta;
    _time.deltaTime = delta * _time.timeScale;
    _time.time += _time.deltaTime;
    _time.frameCount++;

    // Fixed steps by accumulator, in game time. The tolerance keeps 60 frames of 1/60 s at 50 steps.
    _fixedAccumulator += _time.deltaTime;
    const double step = _time.fixedDeltaTime;
    if (step > 0) {
        float frameDelta = _time.deltaTime;
        // With a step of 0.02 s and 0.05 s gathered, two steps run and 0.01 s stays for the next
        // frame. A remainder slightly below zero, left by the tolerance, is cleared after the
        // loop.
        while (_fixedAccumulator + step * 1e-4 >= step) {
            _fixedAccumulator -= step;
            _time.inFixedStep = true;
            _time.deltaTime = _time.fixedDeltaTime;
            ForEachLive([](Component& c) { c.OnFixedUpdate(); }, true);
            RunHooks(FramePhase::FixedStep);
            _time.inFixedStep = false;
            _time.deltaTime = frameDelta;
        }
        if (_fixedAccumulator < 0) _fixedAccumulator = 0;
    }

    // Taken out first, so that a component enabled by an OnStart waits for the next frame.
    auto starting = std::move(_pendingStart);
    _pendingStart.clear();
    for (auto& ref : starting) {
        Component* c = ref.Get();
        // One disabled before its start is passed over and queued again when re-enabled. That can
        // leave two entries for one component, and the started flag stops the second.
        if (!c || !c->_running || c->_started) continue;
        c->_started = true;
        Guarded([&] { c->OnStart(); });
    }

    ForEachLive([](Component& c) { c.OnUpdate(); }, true);
    RunHooks(FramePhase::Update);
    RunHooks(FramePhase::Tweens);
    RunHooks(FramePhase::Animators);
    ForEachLive([](Component& c) { c.OnLateUpdate(); }, true);
    RunHooks(FramePhase::LateUpdate);
    RunHooks(FramePhase::Layout);

    if (_platform) {
        _platform->BeginFrame();
        RunHooks(FramePhase::Render);
        if (!_screenshotFile.empty()) {
            std::string error = _platform->SaveScreenshot(_screenshotFile);
            _screenshot = error.empty() ? ScreenshotResult{ScreenshotStatus::Written, ""}
                                        : ScreenshotResult{ScreenshotStatus::Failed, std::move(error)};
            _screenshotFile.clear();
        }
        _platform->Present();
    }

    RunHooks(FramePhase::EndOfFrame);
    ProcessDestroyQueue();
    Guarded([&] { _scenes.ProcessLoads(); });
    // Loading may queue more destruction, so the queue is run again; compaction comes last, as it
    // moves entries that a walk would count on.
    ProcessDestroyQueue();
    CompactLive();
}

int Engine::Run(int64_t maxFrames) {
    using Clock = std::chrono::steady_clock;
    // Headless runs use virtual time so that they are fast and repeatable.
    const bool virtualTime = !_platform || _platform->IsHeadless();
    const double virtualInterval = 1.0 / 60.0;
    auto last = Clock::now();
    for (int64_t frame = 0; !_quitRequested && (maxFrames < 0 || frame < maxFrames); ++frame) {
        const double frameInterval = virtualTime ? virtualInterval : 1.0 / double(_platform->TargetFrameRate());
        double delta = frameInterval;
        if (!virtualTime) {
            auto now = Clock::now();
            delta = frame == 0 ? frameInterval : std::chrono::duration<double>(now - last).count();
            last = now;
        }
        RunFrame(delta);
        if (!virtualTime) {
            auto spent = Clock::now() - last;
            auto target = std::chrono::duration<double>(frameInterval);
            // Time is measured from the frame's start, so only the unused part is slept: 4 ms of
            // work at 50 frames a second leaves 16 ms.
            if (spent < target) std::this_thread::sleep_for(target - spent);
        }
    }
    ApplicationQuit();
    return 0;
}

void Engine::ApplicationFocus(bool focused) {
    ForEachLive([focused](Component& c) { c.OnApplicationFocus(focused); }, false);
}

void Engine::ApplicationPause(bool paused) {
    if (_paused == paused) return;
    _paused = paused;
    if (!paused) _resetDelta = true;
    ForEachLive([paused](Component& c) { c.OnApplicationPause(paused); }, false);
}

void Engine::ApplicationQuit() {
    if (_quitSent) return;
    _quitSent = true;
    ForEachLive([](Component& c) { c.OnApplicationQuit(); }, false);
}

void Engine::SimulateBackground(double seconds) {
    ApplicationFocus(false);
    ApplicationPause(true);
    // Only the real-time clock sees the absence; the resume that follows makes the next frame's
    // delta zero.
    _time.realtimeSinceStartup += seconds;
    ApplicationPause(false);
    ApplicationFocus(true);
}

void Engine::RequestScreenshot(std::filesystem::path file) {
    _screenshotFile = std::move(file);
    _screenshot = {ScreenshotStatus::Pending, ""};
}

void Engine::QueueDestroy(SceneObject& object) {
    _destroyObjects.emplace_back(&object);
}
void Engine::QueueDestroy(Component& component) {
    _destroyComponents.emplace_back(&component);
}

void Engine::ProcessDestroyQueue() {
    // Destroy hooks may destroy more; keep going until the queues are empty.
    for (int round = 0; round < 64 && (!_destroyObjects.empty() || !_destroyComponents.empty()); ++round) {
        // The hooks append to the member queues, so each round works on lists moved out of them.
        // When a parent and its child are both queued, the parent takes the child along and the
        // child's Ref then yields null.
        auto components = std::move(_destroyComponents);
        _destroyComponents.clear();
        for (auto& ref : components)
            if (Component* c = ref.Get()) DestroyComponentNow(*c);
        auto objects = std::move(_destroyObjects);
        _destroyObjects.clear();
        for (auto& ref : objects)
            if (SceneObject* o = ref.Get()) DestroyImmediate(*o);
    }
}

void Engine::DestroyImmediate(SceneObject& object) {
    if (!object.IsAlive()) return;
    object._destroyPending = true;
    // Disable hooks first (the subtree leaves the hierarchy), then destroy hooks, parents before children.
    std::vector<SceneObject*> subtree;
    auto collect = [&](auto& self, SceneObject& o) -> void {
        subtree.push_back(&o);
        for (auto& child : o._children) self(self, *child);
    };
    collect(collect, object);
    for (SceneObject* o : subtree) {
        // Cleared before the hooks, so IsActiveAndEnabled is already false inside OnDisabled.
        o->_activeInHierarchy = false;
        ++Component::_activityStamp;
        for (size_t i = 0; i < o->_components.size(); ++i) RunDisabled(*o->_components[i]);
    }
    for (SceneObject* o : subtree)
        for (size_t i = 0; i < o->_components.size(); ++i) RunDestroyed(*o->_components[i]);
    // Marked dead only after all hooks, so Refs into the subtree still resolve while they run.
    for (SceneObject* o : subtree) {
        for (auto& c : o->_components) c->MarkDead();
        o->MarkDead();
    }
    // Detach hands the object over and the reset frees it; the reference passed in dangles from
    // here on.
    auto owned = object.Detach();
    owned.reset();
}

void Engine::DestroyComponentNow(Component& c) {
    RunDisabled(c);
    RunDestroyed(c);
    c.MarkDead();
    SceneObject* object = c._object;  // the component is gone once it leaves the list
    std::erase_if(object->_components, [&](const std::unique_ptr<Component>& p) { return p.get() == &c; });
    ++object->_componentsVersion;
}

void Engine::RunCreated(Component& c) {
    if (c._created) return;
    // Set before the call, so a hook that leads back here, or throws, does not run twice.
    c._created = true;
    Guarded([&] { c.OnCreated(); });
}

void Engine::RunEnabled(Component& c) {
    if (c._running) return;
    c._running = true;
    // Registered before the hook, so a component that disables itself in OnEnabled is found and
    // taken out again.
    RegisterLive(c);
    if (!c._started) _pendingStart.emplace_back(&c);
    Guarded([&] { c.OnEnabled(); });
}

void Engine::RunDisabled(Component& c) {
    if (!c._running) return;
    c._running = false;
    UnregisterLive(c);
    Guarded([&] { c.OnDisabled(); });
}

void Engine::RunDestroyed(Component& c) {
    if (!c._created || c._destroyHookRan) return;
    c._destroyHookRan = true;
    Guarded([&] { c.OnDestroyed(); });
}

void Engine::RegisterLive(Component& c) {
    c._liveIndex = _live.size();
    _live.push_back(&c);
}

void Engine::UnregisterLive(Component& c) {
    if (c._liveIndex < _live.size() && _live[c._liveIndex] == &c) {
        _live[c._liveIndex] = nullptr;
        ++_liveHoles;
    }
    c._liveIndex = SIZE_MAX;
}

void Engine::CompactLive() {
    if (_liveHoles == 0) return;
    size_t out = 0;
    // The write position never passes the read position, so packing in place loses nothing and
    // keeps the order: A, null, B becomes A, B, with B's index now 1.
    for (Component* c : _live)
        if (c) {
            c->_liveIndex = out;
            _live[out++] = c;
        }
    _live.resize(out);
    _liveHoles = 0;
}

size_t Engine::LiveComponentCount() const {
    return _live.size() - _liveHoles;
}

}  // namespace eng
