/*
 * Forwards the actor calls to the scene object and its transform, and collects disposables in a
 * container that OnDestroyed disposes, so they are released however the object ends.
 */
#include "framework/core/MonoActor.h"

#include "engine/core/SceneObject.h"

namespace carrom {

eng::Transform& MonoActor::Transform() {
    return GetTransform();
}

bool MonoActor::IsActive() const {
    return GetObject().ActiveInHierarchy();
}

void MonoActor::SetActive(bool value) {
    GetObject().SetActive(value);
}

void MonoActor::Destroy() {
    // Once the actor is no longer alive the call does nothing, so a late Destroy does not touch
    // its object.
    if (IsAlive()) GetObject().Destroy();
}

void MonoActor::AddDisposable(std::shared_ptr<eng::IDisposable> disposable) {
    _disposableContainer.Add(std::move(disposable));
}

void MonoActor::RemoveDisposable(const std::shared_ptr<eng::IDisposable>& disposable) {
    _disposableContainer.Remove(disposable);
}

void MonoActor::SetParent(eng::Transform* parent, bool worldPositionStays) {
    GetTransform().SetParent(parent, worldPositionStays);
}

void MonoActor::OnDestroyed() {
    _disposableContainer.Dispose();
}

}  // namespace carrom
