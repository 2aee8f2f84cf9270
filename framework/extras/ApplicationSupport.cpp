/*
 * Connects the engine's component callbacks to four handler lists and answers questions about the
 * application from stored values, the engine and SDL. The update, late update, pause and quit
 * callbacks each raise one ApplicationEvent, and the Add and Remove pairs work on the same four. A
 * token has to go back to the Remove of the event that gave it, as another list does not hold it
 * and ignores it. Routines run through RunRoutine, with this component as their lifetime owner.
 */
#include "framework/extras/ApplicationSupport.h"

#include <SDL.h>

#include <memory>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Folders.h"
#include "engine/core/Time.h"

namespace carrom {
namespace {

constexpr const char* ProjectVersion = "0.1.0";

// The routine is held by the frame of this coroutine, so a capturing lambda outlives its own coroutine.
eng::Task<> RunRoutine(std::shared_ptr<Routine> routine, eng::LifetimeOwner host) {
    co_await (*routine)(host);
}

}  // namespace

void ApplicationSupport::SetApplicationInfo(std::string productName, std::string version) {
    _productName = std::move(productName);
    _version = std::move(version);
}

std::string ApplicationSupport::ProductName() const {
    // Decided at each call: an empty name counts as not set and brings the window title back.
    if (!_productName.empty()) return _productName;
    return eng::Engine::Current().Options().title;
}

std::string ApplicationSupport::Version() const {
    // An empty version counts as not set too: after SetApplicationInfo("Game", "") this gives
    // "0.1.0".
    return _version.empty() ? ProjectVersion : _version;
}

std::string ApplicationSupport::PersistentDataPath() const {
    return eng::Engine::Current().Service<eng::Folders>().PersistentDir().string();
}

std::string ApplicationSupport::Platform() const {
    // Code that compares this must use SDL's own spelling, such as "Windows" or "Android".
    return SDL_GetPlatform();
}

void ApplicationSupport::OpenUrl(const std::string& url) {
    SDL_OpenURL(url.c_str());
}

void ApplicationSupport::Quit() {
    eng::Engine::Current().Quit();
}

SubscriptionToken ApplicationSupport::AddPauseEvent(std::function<void(bool)> handler) {
    return _pauseEvent.Add(std::move(handler));
}
void ApplicationSupport::RemovePauseEvent(SubscriptionToken token) {
    _pauseEvent.Remove(token);
}
SubscriptionToken ApplicationSupport::AddQuitEvent(std::function<void()> handler) {
    return _quitEvent.Add(std::move(handler));
}
void ApplicationSupport::RemoveQuitEvent(SubscriptionToken token) {
    _quitEvent.Remove(token);
}
SubscriptionToken ApplicationSupport::AddOnUpdate(TimeDelegate handler) {
    return _onUpdate.Add(std::move(handler));
}
void ApplicationSupport::RemoveOnUpdate(SubscriptionToken token) {
    _onUpdate.Remove(token);
}
SubscriptionToken ApplicationSupport::AddOnLateUpdate(TimeDelegate handler) {
    return _onLateUpdate.Add(std::move(handler));
}
void ApplicationSupport::RemoveOnLateUpdate(SubscriptionToken token) {
    _onLateUpdate.Remove(token);
}

void ApplicationSupport::OnUpdate() {
    // The delta is read once for the whole raise, so each handler of this update gets the same
    // value.
    _onUpdate.Raise(eng::Time::DeltaTime());
}

void ApplicationSupport::OnLateUpdate() {
    _onLateUpdate.Raise(eng::Time::DeltaTime());
}

void ApplicationSupport::OnApplicationPause(bool paused) {
    _pauseEvent.Raise(paused);
}

void ApplicationSupport::OnApplicationQuit() {
    _quitEvent.Raise();
}

eng::Task<> ApplicationSupport::StartRoutine(Routine routine) {
    // The parameter ends when this function returns, which can be before the routine is done. It
    // is therefore moved to the heap, and RunRoutine's frame keeps the shared pointer.
    return RunRoutine(std::make_shared<Routine>(std::move(routine)), eng::LifetimeOwner(this));
}

}  // namespace carrom
