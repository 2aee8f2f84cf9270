/*
 * Registers one manager per engine and turns reported contacts into randomly chosen sound events
 * on the frame recorder.
 */
#include "match/table/CollisionSoundManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody2D.h"
#include "framework/extras/ListExtension.h"
#include "match/table/PhysicsFrameRecorder.h"

namespace carrom {

CollisionSoundManager::Registry& CollisionSoundManager::CurrentRegistry() {
    return eng::Engine::Current().Service<Registry>();
}

CollisionSoundManager* CollisionSoundManager::Instance() {
    if (!eng::Engine::HasCurrent()) return nullptr;
    return CurrentRegistry().instance.Get();
}

void CollisionSoundManager::OnStart() {
    Registry& registry = CurrentRegistry();
    // The first manager to start keeps the registration; a later one destroys itself.
    if (registry.instance && registry.instance.Get() != this) {
        Destroy();
        return;
    }
    registry.instance = this;
}

void CollisionSoundManager::OnFixedUpdate() {
    _set.clear();
}

void CollisionSoundManager::OnDestroyed() {
    if (!eng::Engine::HasCurrent()) return;
    // A rejected duplicate passes through here too and must not clear the registration of the
    // first.
    if (auto* registry = eng::Engine::Current().FindService<Registry>(); registry && registry->instance.Get() == this)
        registry->instance.Reset();
}

void CollisionSoundManager::Add(eng::Rigidbody2D& rb1, eng::Rigidbody2D& rb2) {
    // Only the partner's mark silences a report. For A against B, Add(A, B) marks A and sounds,
    // then Add(B, A) finds A marked and returns. If C then hits A, Add(C, A) is silent but Add(A,
    // C) sounds, as C is unmarked.
    if (std::find(_set.begin(), _set.end(), rb2.GetInstanceId()) != _set.end()) return;
    if (std::find(_set.begin(), _set.end(), rb1.GetInstanceId()) == _set.end()) _set.push_back(rb1.GetInstanceId());
    if (_audioModels.empty() || !_physicsFrameRecorder) return;
    if (auto audioModel = ListExtension::GetRandom(_audioModels)) _physicsFrameRecorder->AddAudioEvent(*audioModel);
}

void CollisionSoundManager::SetPhysicsFrameRecorder(PhysicsFrameRecorder& recorder) {
    _physicsFrameRecorder = recorder;
}

}  // namespace carrom
